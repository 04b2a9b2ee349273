// Figures of the page in headless Chromium (or Firefox with
// SPIEL_BROWSER=firefox), measured in one run:
//   node host/web/bench/measure.mjs BUILD_WEB_DIR
// bytes to transfer (gzip -9), navigation to the first prompt drawn, the
// browser's CPU while the game waits at a question, the pages drawn per second
// of a round, the repayment window's length in frames and the renderer's CPU
// during it; in Chromium also the length of the spin and of the repayment
// window with the CPU throttled 4x, as on a cheap phone, against the same
// unthrottled.
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import {engine, launch, serve, typeChunk, Enter} from '../test/harness.mjs';
import {busiestProcess, processNanos, processTree, recordDraws, roundFigures} from './figures.mjs';

const dir = path.resolve(process.argv[2] || 'build-web');
const gz = (name) => zlib.gzipSync(fs.readFileSync(path.join(dir, name)), {level: 9}).length;
const kb = (bytes) => (bytes / 1024).toFixed(1);
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

const page3 = gz('index.html') + gz('spielautomat.js') + gz('spielautomat.wasm');
const offline = gz('manifest.webmanifest') + gz('service_worker.js');
console.log(`bytes (gzip -9): index.html + spielautomat.js + spielautomat.wasm ${kb(page3)} KB, ` +
            `with manifest.webmanifest + service_worker.js ${kb(page3 + offline)} KB; ` +
            `spielautomat.html ${kb(gz('spielautomat.html'))} KB`);
console.log(`engine: ${engine}`);

const server = await serve(dir);
const browser = await launch();

const waiting = (page) => page.waitForFunction(
    () => window.draws.length > 0 && performance.now() - window.draws.at(-1).t > 300, {polling: 50});

// Navigation to the goal question drawn: the last page drawn before the game waits.
const starts = [];
for (let i = 0; i < 10; ++i) {
  const page = await browser.newPage();
  await page.evaluateOnNewDocument(recordDraws);
  await page.goto(`${server.url}?clock=10:00:00.50`);
  await waiting(page);
  starts.push(await page.evaluate(() => window.draws.at(-1).t));
  await page.close();
}
console.log(`navigation to the first prompt drawn: median ${median(starts).toFixed(1)} ms ` +
            `(of 10; from ${Math.min(...starts).toFixed(1)} to ${Math.max(...starts).toFixed(1)})`);

// CPU time by process type (renderer, gpu-process, browser, ...).
function cpuNanos(pids) {
  const out = {};
  for (const pid of pids) {
    const ns = processNanos(pid);
    try {
      const cmd = fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8');
      const type = /--type=([a-z-]+)/.exec(cmd)?.[1] || 'browser';
      out[type] = (out[type] || 0) + ns;
    } catch {}
  }
  return out;
}
const rendererOf = (page) => busiestProcess(browser.process().pid, (f) => page.evaluate(f));
const seconds = 10;
// Shares of a core over `seconds` after `settle` ms, by process type, and of `renderer` alone.
async function idleShares(settle, renderer) {
  await new Promise((resolve) => setTimeout(resolve, settle));
  const pids = processTree(browser.process().pid);
  const before = cpuNanos(pids), ownBefore = processNanos(renderer);
  await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
  const after = cpuNanos(pids), ownAfter = processNanos(renderer);
  const percent = (ns) => (ns / (seconds * 1e9) * 100).toFixed(3);
  return (type) => percent(type === 'own' ? ownAfter - ownBefore : (after[type] || 0) - (before[type] || 0));
}
{
  // What an empty tab costs, for comparison, in the same three windows after
  // its start: V8's memory reducer collects garbage once in every renderer,
  // about 30 s after the page last came to rest, whatever the page.
  const blank = await browser.newPage();
  await blank.goto('about:blank');
  const renderer = await rendererOf(blank);
  const shares = [];
  for (let i = 0; i < 3; ++i) shares.push(await idleShares(i === 0 ? 5000 : 0, renderer));
  console.log(`CPU of an empty tab, three times ${seconds} s: its renderer ` +
              `${shares.map((share) => share('own')).join(', ')} % of a core`);
  await blank.close();
}
{
  const page = await browser.newPage();
  await page.evaluateOnNewDocument(recordDraws);
  await page.goto(`${server.url}?clock=10:00:00.50`);
  await typeChunk(page, ['4']);  // a key: the sound is allowed now, as for a player
  await waiting(page);
  // V8 compiles the WebAssembly once more, optimised, in the background after the start.
  // Three windows of 10 s one after the other: right after the start V8
  // still optimises and collects garbage now and then, later nothing runs.
  const shares = [];
  const renderer = await rendererOf(page);
  for (let i = 0; i < 3; ++i) shares.push(await idleShares(i === 0 ? 5000 : 0, renderer));
  const all = (type) => shares.map((share) => share(type)).join(', ');
  console.log(`CPU while waiting at a question, three times ${seconds} s: the page's renderer ` +
              `${all('own')} % of a core; all renderers ${all('renderer')} %; GPU process ` +
              `${all('gpu-process')} %; browser ${all('browser')} %`);

  // One round: Enter at the goal question, up to the continue question. The
  // page draws only changed pages, so the repayment window (the hint printed
  // again where it stands) is the one long pause between two draws.
  const drawnBefore = await page.evaluate(() => window.draws.length);
  await typeChunk(page, [{key: 'Backspace'}, '40', Enter]);
  await page.waitForFunction((n) => window.draws.length > n + 5, {polling: 50}, drawnBefore);
  // The pause has begun once nothing was drawn for 150 ms; then the
  // renderer's CPU over 3 s of it, with nothing polling the page meanwhile.
  await page.waitForFunction(() => performance.now() - window.draws.at(-1).t > 150, {polling: 20});
  const pauseBefore = processNanos(renderer);
  const measuredSeconds = 3;
  await new Promise((resolve) => setTimeout(resolve, measuredSeconds * 1000));
  const pauseShare = (processNanos(renderer) - pauseBefore) / (measuredSeconds * 1e9) * 100;
  // The continue question drawn after the pause.
  await page.waitForFunction((n) => {
    const d = window.draws;
    for (let i = n + 1; i < d.length; ++i) if (d[i].t - d[i - 1].t > 3000) return performance.now() - d.at(-1).t > 300;
    return false;
  }, {polling: 50}, drawnBefore);
  // From Enter (the answer and the line end drawn) to the continue question.
  const round = (await page.evaluate(() => window.draws)).slice(drawnBefore + 3);
  console.log(roundFigures(round));
  console.log(`CPU of the page's renderer during ${measuredSeconds} s of the repayment window: ` +
              `${pauseShare.toFixed(3)} % of a core`);
  await page.close();
}
// One round from the goal question in a tab of its own, the CPU throttled
// `rate` times: Enter, the spin and scoring up to the repayment hint, then the
// repayment window up to the next page, the longest time one picture stands.
async function throttledRound(rate) {
  const page = await browser.newPage();
  const cdp = await page.createCDPSession();
  await cdp.send('Emulation.setCPUThrottlingRate', {rate});
  await page.evaluateOnNewDocument(recordDraws);
  await page.evaluateOnNewDocument(() => window.addEventListener('keydown', (e) => {
    if (e.key === 'Enter') window.enterAt = performance.now();
  }, true));
  await page.goto(`${server.url}?clock=10:00:00.50`);
  await typeChunk(page, ['4']);
  await waiting(page);
  const drawnBefore = await page.evaluate(() => window.draws.length);
  await typeChunk(page, [{key: 'Backspace'}, '40', Enter]);
  // The repayment window draws nothing new for about 4 s.
  await page.waitForFunction(() => window.enterAt !== undefined && window.draws.at(-1).t > window.enterAt &&
                                   performance.now() - window.draws.at(-1).t > 6000,
                             {polling: 100, timeout: 120000});
  const enterAt = await page.evaluate(() => window.enterAt);
  const drawn = (await page.evaluate(() => window.draws)).slice(drawnBefore).filter((d) => d.t > enterAt);
  let start = 0, span = 0;
  for (let i = 0; i < drawn.length;) {
    let next = i + 1;
    while (next < drawn.length && drawn[next].h === drawn[i].h) ++next;
    if (next < drawn.length && drawn[next].t - drawn[i].t > span) [start, span] = [i, drawn[next].t - drawn[i].t];
    i = next;
  }
  await page.close();
  return {spin: (drawn[start].t - enterAt) / 1000, window: span / 1000, pages: start};
}
if (engine === 'chromium') {
  const percent = (a, b) => `${a >= b ? '+' : ''}${((a / b - 1) * 100).toFixed(1)} %`;
  const fast = await throttledRound(1), slow = await throttledRound(4);
  for (const [name, r] of [['unthrottled', fast], ['CPU throttled 4x', slow]]) {
    console.log(`round, ${name}: Enter to the repayment hint ${r.spin.toFixed(3)} s (${r.pages} pages drawn); ` +
                `repayment window ${r.window.toFixed(3)} s = ${(r.window * 60).toFixed(1)} frames of 60 Hz`);
  }
  console.log(`throttled against unthrottled: spin ${percent(slow.spin, fast.spin)}, ` +
              `repayment window ${percent(slow.window, fast.window)}`);
}
await browser.close();
await server.close();
