// What the browser test needs around the page: a local web server, a headless
// browser, the replay tool's pages for the same keys, and the page's pixels.
import assert from 'node:assert/strict';
import {spawnSync} from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';
import {readIndexedPng} from '../indexed_png.mjs';
import {after, before} from 'node:test';

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
};

// Serves `dir` on 127.0.0.1 at a free port; every request is recorded. The
// files named in `missing` are not found. With `lastModified` (a Date) each
// file says it was last changed then, as static servers tell from the file's
// time, and browsers then keep it in their HTTP cache for a while.
// `site.delay(name)` (settable) tells how many milliseconds the answer for a
// file waits.
export async function serve(dir, {missing = [], lastModified} = {}) {
  const requests = [];
  const site = {delay: () => 0};
  const server = http.createServer(async (req, res) => {
    requests.push(req.url);
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const file = path.join(dir, name === '/' ? 'index.html' : name);
    if (!file.startsWith(dir) || !fs.existsSync(file) || !fs.statSync(file).isFile() ||
        missing.includes(path.basename(file))) {
      res.writeHead(404).end();
      return;
    }
    const wait = site.delay(path.basename(file));
    if (wait > 0) await new Promise((resolve) => setTimeout(resolve, wait));
    res.writeHead(200, {'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream',
                        ...(lastModified ? {'Last-Modified': lastModified.toUTCString()} : {})});
    fs.createReadStream(file).pipe(res);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return Object.assign(site, {
    url: `http://127.0.0.1:${server.address().port}/`,
    requests,
    close: () => new Promise((resolve) => server.close(resolve)),
  });
}

// The built page: SPIEL_WEB_DIR, or build-web/ of the tree.
export const webDir = path.resolve(process.env.SPIEL_WEB_DIR || '../../../build-web');

// Serves the built page and starts a browser (`start()`) before a test file's
// tests, hands both to `use(server, browser)`, and stops them after.
export function setUp(start, use) {
  let server, browser;
  before(async () => {
    server = await serve(webDir);
    browser = await start();
    use(server, browser);
  });
  after(async () => {
    await browser?.close();
    await server?.close();
  });
}

// The files of the served page, as the build writes them.
const kServedFiles = ['index.html', 'spielautomat.js', 'spielautomat.wasm', 'manifest.webmanifest', 'icon-192.png',
                      'icon-512.png'];

// Writes the built page into `dir` as the build `mark` (a word): each of the
// page, its script and its WebAssembly carries the mark, and the worker is
// written for these files as the build writes it. versionsShown() tells the
// marks a page loaded.
export function writeBuild(dir, mark) {
  for (const name of kServedFiles) {
    let bytes = fs.readFileSync(path.join(webDir, name));
    if (name === 'index.html') {
      bytes = Buffer.from(bytes.toString('utf8').replace('<meta charset="utf-8">',
                                                         `<meta charset="utf-8">\n<meta name="build" content="${mark}">`));
    } else if (name === 'spielautomat.js') {
      bytes = Buffer.concat([bytes, Buffer.from(`\nwindow.spielBuild = '${mark}';\n`)]);
    } else if (name === 'spielautomat.wasm') {
      // A custom section at the end, which the engine skips.
      const sectionName = Buffer.from('build'), payload = Buffer.from(`spielbuild=${mark};`);
      const size = 1 + sectionName.length + payload.length;
      assert.ok(size < 128, 'a one-byte section size');
      bytes = Buffer.concat([bytes, Buffer.from([0, size, sectionName.length]), sectionName, payload]);
    }
    fs.writeFileSync(path.join(dir, name), bytes);
  }
  const web = path.resolve('..');
  const run = spawnSync('cmake', [`-DTEMPLATE=${path.join(web, 'service_worker.js.in')}`, `-DDIR=${dir}`,
                                  `-DFILES=${kServedFiles.join(';')}`, `-DOUT=${path.join(dir, 'service_worker.js')}`,
                                  '-P', path.join(web, 'service_worker.cmake')]);
  if (run.status !== 0) throw new Error(`the worker was not written: ${run.stderr}`);
}

// The marks of the page, script and WebAssembly a page runs (writeBuild),
// the WebAssembly as the page's origin gives it now.
export async function versionsShown() {
  const wasm = new Uint8Array(await (await fetch('spielautomat.wasm')).arrayBuffer());
  const tail = new TextDecoder().decode(wasm.slice(-40));
  return {page: document.querySelector('meta[name="build"]')?.content, script: window.spielBuild,
          wasm: /spielbuild=(\w+);/.exec(tail)?.[1]};
}

// The engine comes from SPIEL_BROWSER: chromium (the default) or firefox,
// which puppeteer drives over WebDriver BiDi.
export const engine = process.env.SPIEL_BROWSER || 'chromium';

export async function launch() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), `web-${engine}-`));
  const options = engine === 'firefox' ? {
    browser: 'firefox',
    protocol: 'webDriverBiDi',
    executablePath: process.env.FIREFOX || '/usr/bin/firefox-esr',
    headless: true,
    userDataDir: profile,
    extraPrefsFirefox: {'media.volume_scale': '0.0'},
  } : {
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    userDataDir: profile,
    args: [...(process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : []),
           '--autoplay-policy=user-gesture-required', '--mute-audio'],
  };
  const browser = await puppeteer.launch(options);
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    fs.rmSync(profile, {recursive: true, force: true});
  };
  return browser;
}

// Every console error and warning of every page opened, for the last test.
export const consoleProblems = [];

// A new tab (`viewport` as puppeteer's setViewport takes it) whose beeps are
// counted in window.beepsHeard, with the audio times each tone starts and
// stops in window.tones, and whose drawn pages are counted in
// window.pagesDrawn with the time of each in window.drawTimes.
export async function openPage(browser, url, viewport = {width: 640, height: 480}) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  await page.evaluateOnNewDocument((firefox) => {
    window.beepsHeard = 0;
    const Context = window.AudioContext;
    if (firefox) {
      // Headless Firefox without a sound device never resumes a context, and
      // its clock stands still. A device stands in: it resumes at once, its
      // clock runs with the page's, and a tone ends when it is stopped.
      const resume = Context.prototype.resume;
      Context.prototype.resume = function() {
        resume.call(this).catch(() => {});
        return Promise.resolve();
      };
      const started = performance.now();
      Object.defineProperty(Context.prototype, 'currentTime', {get: () => (performance.now() - started) / 1000});
      const stop = AudioScheduledSourceNode.prototype.stop;
      AudioScheduledSourceNode.prototype.stop = function(when = 0) {
        stop.call(this, when);
        setTimeout(() => this.onended?.(new Event('ended')), Math.max(0, when - this.context.currentTime) * 1000);
      };
    }
    const create = Context.prototype.createBufferSource;
    window.tones = [];
    Context.prototype.createBufferSource = function() {
      ++window.beepsHeard;
      const node = create.call(this);
      const tone = {start: 0, stop: Infinity};
      window.tones.push(tone);
      const start = node.start, stop = node.stop;
      node.start = function(when = 0, ...rest) {
        tone.start = when;
        return start.call(this, when, ...rest);
      };
      node.stop = function(when = 0) {
        tone.stop = when;
        return stop.call(this, when);
      };
      return node;
    };
    // What a screen reader is given, in order: the lines of the polite log
    // and of the urgent region, each with the time it came.
    window.spoken = [];
    document.addEventListener('DOMContentLoaded', () => {
      for (const id of ['log', 'urgent']) {
        const region = document.getElementById(id);
        if (!region) continue;
        new MutationObserver((changes) => {
          for (const change of changes) {
            for (const node of change.addedNodes) {
              window.spoken.push({at: performance.now(), urgent: id === 'urgent', text: node.textContent});
            }
          }
        }).observe(region, {childList: true});
      }
    });
    window.pagesDrawn = 0;
    window.drawTimes = [];
    const put = CanvasRenderingContext2D.prototype.putImageData;
    CanvasRenderingContext2D.prototype.putImageData = function(...args) {
      ++window.pagesDrawn;
      window.drawTimes.push(performance.now());
      return put.apply(this, args);
    };
  }, engine === 'firefox');
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  // The console must stay clean too: a policy violation, a failed request or
  // a warning of the page counts as an error.
  page.on('console', (m) => {
    if (m.type() === 'error' || m.type() === 'warning' || m.type() === 'warn') {
      const problem = `console ${m.type()}: ${m.text()}`;
      errors.push(problem);
      consoleProblems.push(`${url}: ${problem}`);
    }
  });
  page.errors = errors;
  await page.goto(url);
  return page;
}

// The lines a screen reader was given so far, in order.
export const spokenLines = (page) => page.evaluate(() => window.spoken.map((s) => s.text));

// --- scripts: chunks of keys, each a list of tokens ------------------------
// A token is text ('40', 'ä') or a named key ({key: 'Enter'}, {key: 'c', ctrl: true}).
export const Enter = {key: 'Enter'};
const kScriptKeys = {
  Enter: '\\r', Backspace: '\\b', Tab: '\\t', Escape: '\\e',
  ArrowLeft: '\\k{Left}', ArrowRight: '\\k{Right}', ArrowUp: '\\k{Up}', ArrowDown: '\\k{Down}',
  Home: '\\k{Home}', End: '\\k{End}', Insert: '\\k{Ins}', Delete: '\\k{Del}',
};
// Code page 437's bytes 0x80..0xFF, the characters a script writes as \xHH.
const kCp437High = 'ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00a0';

function scriptKey(token) {
  if (token.ctrl && token.key === 'c') return '\\c';
  if (token.ctrl) {
    const name = {ArrowLeft: 'CtrlLeft', ArrowRight: 'CtrlRight', End: 'CtrlEnd', Home: 'CtrlHome'}[token.key];
    if (name) return `\\k{${name}}`;
  }
  if (/^F([1-9]|10)$/.test(token.key)) return `\\k{${token.key}}`;
  const s = kScriptKeys[token.key];
  if (!s) throw new Error(`no script form for ${JSON.stringify(token)}`);
  return s;
}

// Text as the page types it (host/pc_keyboard.cpp): a line break is Enter (CR LF
// one), a tab Tab, a printable character of code page 437 its byte. Every
// other character is refused with a beep and never reaches the queue, so the
// script has no key for it.
function scriptText(text) {
  let out = '';
  let afterCr = false;
  for (const ch of text) {
    const code = ch.codePointAt(0);
    const high = kCp437High.indexOf(ch);
    if (ch === '\n' && afterCr) {
      // the LF of CR LF
    } else if (ch === '\r' || ch === '\n') out += '\\r';
    else if (ch === '\t') out += '\\t';
    else if (ch === '\\') out += '\\\\';
    else if (code >= 0x20 && code < 0x7f) out += ch;
    else if (high >= 0) out += '\\x' + (0x80 + high).toString(16).padStart(2, '0');
    afterCr = ch === '\r';
  }
  return out;
}

export function toScript(clock, chunks) {
  let text = clock.map((c) => `clock ${c}\n`).join('');
  for (const chunk of chunks) {
    text += 'keys ' + chunk.map((t) => (typeof t === 'string' ? scriptText(t) : scriptKey(t))).join('') + '\n';
  }
  return text;
}

// Types one chunk: ASCII text key by key, other text as inserted text (as
// an on-screen keyboard or a layout's dead keys give it), named keys with
// their modifiers.
export async function typeChunk(page, chunk) {
  for (const token of chunk) {
    if (typeof token === 'string') {
      if (/^[\x20-\x7e]*$/.test(token)) await page.keyboard.type(token);
      else await insertText(page, token);
      continue;
    }
    const modifiers = [token.ctrl && 'Control', token.alt && 'Alt', token.shift && 'Shift'].filter(Boolean);
    for (const m of modifiers) await page.keyboard.down(m);
    await page.keyboard.press(token.key);
    for (const m of modifiers.reverse()) await page.keyboard.up(m);
  }
}

// Types one chunk on the game keypad, each key a tap on its button.
export async function tapChunk(page, chunk) {
  for (const token of chunk) {
    for (const key of typeof token === 'string' ? [...token] : [token.key]) {
      await page.tap(`#keypad button[data-key="${key}"]`);
    }
  }
}

// Inserts text into the focused field in one input event, as a paste or an
// on-screen keyboard does. Firefox's driver inserts one character at a time,
// so there the editing command stands in.
export async function insertText(page, text) {
  if (engine === 'chromium' || [...text].length === 1) {
    await page.keyboard.sendCharacter(text);
  } else {
    await page.evaluate((t) => document.execCommand('insertText', false, t), text);
  }
}

// Plays the chunks on the page and on the replay tool; the page must show the
// replay's picture at every wait and at the end. `type` types a chunk;
// `during(page, n)` runs after the n-th chunk was typed.
export async function playGame(browser, url, clock, chunks,
                               {type = typeChunk, viewport, during = async () => {}} = {}) {
  const reference = replay(toScript(clock, chunks));
  const page = await openPage(browser, `${url}?clock=${clock.join(',')}`, viewport);
  try {
    assert.ok(reference.end, 'the replay reaches the end of the game');
    assert.equal(reference.waits.length, chunks.length, 'one chunk of keys for each wait of the replay');
    for (const wait of reference.waits) {
      const name = `wait-${String(wait.n).padStart(4, '0')}.png`;
      const shown = await waitForPicture(page, reference.picture(name), wait.cursor, wait.mode);
      assert.equal(shown.count, 0, `${name}: ${shown.count} pixels differ, the first at ${shown.first}`);
      await type(page, chunks[wait.n - 1]);
      await during(page, wait.n);
    }
    const end = await waitForPicture(page, reference.picture('end.png'), null, reference.end.mode);
    assert.equal(end.count, 0, `end.png: ${end.count} pixels differ, the first at ${end.first}`);
    await page.waitForSelector('#new-game:not([hidden])', {timeout: 5000});
    assert.deepEqual(page.errors, []);
    return page;
  } catch (e) {
    await page.close();
    throw e;
  } finally {
    reference.remove();
  }
}

// --- the replay's pages -----------------------------------------------------
// Status 3 (the keys ran out) is expected with `exhausted`.
export function replay(script, {exhausted = false} = {}) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'web-replay-'));
  fs.writeFileSync(path.join(dir, 'game.script'), script);
  const tool = process.env.SPIEL_REPLAY;
  if (!tool) throw new Error('SPIEL_REPLAY names the replay tool');
  const run = spawnSync(tool, [path.join(dir, 'game.script'), path.join(dir, 'out')]);
  if (run.status !== (exhausted ? 3 : 0)) {
    fs.rmSync(dir, {recursive: true, force: true});
    throw new Error(`the replay failed (${run.status}): ${run.stderr}`);
  }
  const waits = fs.readFileSync(path.join(dir, 'out', 'transcript.jsonl'), 'utf8').trim().split('\n')
      .map((line) => JSON.parse(line));
  return {
    waits: waits.filter((w) => w.n !== undefined),
    end: waits.find((w) => w.end),
    picture: (name) => readIndexedPng(path.join(dir, 'out', name)),
    remove: () => fs.rmSync(dir, {recursive: true, force: true}),
  };
}

// The page as the game drew it, before scaling: width, height, RGBA.
export async function pagePixels(page) {
  const got = await page.evaluate(() => {
    const canvas = document.getElementById('page');
    if (!canvas.width) return null;
    // The page's own context attributes: a read before the page's first
    // drawing would otherwise make the context, and Chromium then warns
    // about the repeated reads.
    const data = canvas.getContext('2d', {willReadFrequently: true}).getImageData(0, 0, canvas.width, canvas.height).data;
    let text = '';
    for (let i = 0; i < data.length; i += 0x8000) text += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
    return {width: canvas.width, height: canvas.height, base64: btoa(text)};
  });
  if (!got) return null;
  return {width: got.width, height: got.height, rgba: Buffer.from(got.base64, 'base64')};
}

// Pixels that differ, outside the cell at `cursor` ([row, column], 1-based).
export function differences(reference, got, cursor, cellHeight) {
  if (!got || got.width !== reference.width || got.height !== reference.height) {
    return {count: Infinity, first: got ? `size ${got.width}x${got.height}` : 'nothing drawn'};
  }
  let count = 0, first = null;
  for (let y = 0; y < reference.height; ++y) {
    for (let x = 0; x < reference.width; ++x) {
      if (cursor && Math.floor(x / 8) === cursor[1] - 1 && Math.floor(y / cellHeight) === cursor[0] - 1) continue;
      const i = y * reference.width + x;
      if (got.rgba[i * 4] !== reference.rgb[i * 3] || got.rgba[i * 4 + 1] !== reference.rgb[i * 3 + 1] ||
          got.rgba[i * 4 + 2] !== reference.rgb[i * 3 + 2]) {
        if (!first) first = `(${x}, ${y})`;
        ++count;
      }
    }
  }
  return {count, first};
}

// Waits until the page shows `reference` (apart from the cursor cell) and
// has drawn nothing for a while: the game waits for a key. A pause of the
// game can show the same picture, but it keeps presenting frames.
export async function waitForPicture(page, reference, cursor, mode, seconds = 15) {
  const cellHeight = mode === 1 ? 8 : 14;
  const deadline = Date.now() + seconds * 1000;
  let last;
  do {
    // The game waits for a key (or a new game), and what it drew last has been put on the screen.
    const quiet = await page.evaluate(() => document.getElementById('screen').getAttribute('aria-busy') === 'false' &&
                                            performance.now() - (window.drawTimes.at(-1) || 0) > 150);
    last = differences(reference, await pagePixels(page), cursor, cellHeight);
    if (last.count === 0 && quiet) return last;
    await new Promise((resolve) => setTimeout(resolve, 50));
  } while (Date.now() < deadline);
  return last;
}

// The most tones sounding at one moment, from their start and stop times.
export function mostTonesAtOnce(tones) {
  const edges = tones.flatMap((t) => [[t.start, 1], [t.stop, -1]]).sort((a, b) => a[0] - b[0] || a[1] - b[1]);
  let now = 0, most = 0;
  for (const [, step] of edges) most = Math.max(most, (now += step));
  return most;
}
