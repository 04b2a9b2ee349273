// The repayment window in the page with a key typed into it, as a player
// who presses something while the hint stands: from the hint drawn to the
// next page drawn, in frames of 60 Hz.
//   node host/web/bench/window_with_key.mjs BUILD_WEB_DIR SECONDS... (none: no key)
import path from 'node:path';
import {launch, serve, typeChunk, Enter} from '../test/harness.mjs';
import {recordDraws, roundFigures} from './figures.mjs';

const dir = path.resolve(process.argv[2] || 'build-web');
const delays = process.argv.slice(3);
const server = await serve(dir);
const browser = await launch();
for (const delay of delays.length ? delays : ['none']) {
  const page = await browser.newPage();
  await page.evaluateOnNewDocument(recordDraws);
  await page.goto(`${server.url}?clock=10:00:00.50`);
  await page.waitForFunction(() => window.draws.length > 0 && performance.now() - window.draws.at(-1).t > 300);
  await page.evaluate(() => { window.draws.length = 0; });
  await typeChunk(page, ['40', Enter]);
  // The hint is on the page once row 3's words reach the reader's regions.
  await page.waitForFunction(() => document.body.innerText.includes('Falls Sie einen Kredit') ||
                                   [...document.querySelectorAll('[aria-live]')].some((e) => e.textContent.includes('Falls Sie')),
                             {polling: 10, timeout: 20000});
  if (delay !== 'none') {
    await new Promise((resolve) => setTimeout(resolve, Number(delay) * 1000));
    await typeChunk(page, ['x']);
  }
  await page.waitForFunction(() => [...document.querySelectorAll('[aria-live]')].some((e) => e.textContent.includes('weitermachen')),
                             {polling: 50, timeout: 20000});
  await new Promise((resolve) => setTimeout(resolve, 300));
  const round = await page.evaluate(() => window.draws);
  console.log(`key at ${delay}: ${roundFigures(round)}`);
  await page.close();
}
await browser.close();
server.close();
