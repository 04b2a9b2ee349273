// node pack_wasm.mjs SCRIPT OUT
// Rewrites Emscripten's single-file script so that the WebAssembly inside it
// is gzipped before it is base64'd, and the loader unpacks it with the
// browser's DecompressionStream. Gzip leaves the base64 of the bare WebAssembly
// 30 % larger than the WebAssembly gzipped; the base64 of the gzipped bytes
// gzips back to about their own size.
import fs from 'node:fs';
import zlib from 'node:zlib';

const [scriptFile, outFile] = process.argv.slice(2);
let script = fs.readFileSync(scriptFile, 'utf8');

// Each piece replaced must be found once, or Emscripten's loader has changed
// and this needs looking at again.
const replaceOnce = (pattern, replacement) => {
  const found = script.match(new RegExp(pattern.source, pattern.flags + "g")) || [];
  if (found.length !== 1) {
    console.error(`${scriptFile}: ${found.length} matches of ${pattern} (Emscripten's loader has changed)`);
    process.exit(1);
  }
  script = script.replace(pattern, replacement);
};

const prefix = 'data:application/octet-stream;base64,';
replaceOnce(new RegExp(`wasmBinaryFile="${prefix}([A-Za-z0-9+/=]+)"`), (_, base64) => {
  const packed = zlib.gzipSync(Buffer.from(base64, 'base64'), {level: zlib.constants.Z_BEST_COMPRESSION});
  return `wasmBinaryFile="${prefix}${packed.toString('base64')}"`;
});
// The loader would fetch the data: URL, which the page's policy (connect-src)
// refuses with an error on the console, before it decodes it itself: it goes
// straight to the decoding here, and then to the unpacking.
replaceOnce(/function getBinaryPromise\(\)\{.*?\}(?=function createWasm\(\))/s,
            'function getBinaryPromise(){return new Response(new Blob([getBinary(wasmBinaryFile)]).stream()' +
            '.pipeThrough(new DecompressionStream("gzip"))).arrayBuffer()}');
fs.writeFileSync(outFile, script);
