// node scale_icon.mjs IN OUT FACTOR: the indexed PNG IN with each pixel
// repeated FACTOR times across and down, for icon sizes beyond what the icon
// tool draws.
import {decodeIndexedPng, writeIndexedPng} from './indexed_png.mjs';

const [input, output, factorText] = process.argv.slice(2);
const factor = Number(factorText);
if (!input || !output || !Number.isInteger(factor) || factor < 1) {
  console.error('usage: node scale_icon.mjs IN OUT FACTOR');
  process.exit(2);
}
const picture = decodeIndexedPng(input);
const width = picture.width * factor, height = picture.height * factor;
const indices = new Uint8Array(width * height);
for (let y = 0; y < height; ++y) {
  for (let x = 0; x < width; ++x) {
    indices[y * width + x] = picture.indices[Math.floor(y / factor) * picture.width + Math.floor(x / factor)];
  }
}
writeIndexedPng(output, {width, height, indices, palette: picture.palette});
