// Figures of the page in WebKit (MiniBrowser through WebKitWebDriver), as
// measure.mjs takes them in Chromium and Firefox:
//   node host/web/bench/webkit_measure.mjs BUILD_WEB_DIR
// the web process's CPU while the game waits at a question (and an empty
// page's, for comparison), the presents per second of a round and the
// repayment window's length in frames.
import path from 'node:path';
import {serve} from '../test/harness.mjs';
import {kWebDriverKeys, launchWebKit} from '../test/webdriver.mjs';
import {busiestProcess, processNanos, recordDraws, roundFigures} from './figures.mjs';

const dir = path.resolve(process.argv[2] || 'build-web');
const server = await serve(dir);
const browser = await launchWebKit();
const seconds = 10;
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

const webProcess = () => busiestProcess(browser.pid, (f) => browser.evaluate(f));

async function idleShares(label) {
  const pid = await webProcess();
  await sleep(5000);
  const shares = [];
  for (let i = 0; i < 3; ++i) {
    const before = processNanos(pid);
    await sleep(seconds * 1000);
    shares.push(((processNanos(pid) - before) / (seconds * 1e9) * 100).toFixed(3));
  }
  console.log(`CPU ${label}, three times ${seconds} s: the web process ${shares.join(', ')} % of a core`);
}

try {
  await browser.goto('about:blank');
  await idleShares('of an empty page');
  await browser.goto(`${server.url}?clock=10:00:00.50`);
  // Once loaded the page waits at the goal question; the record starts now.
  await browser.evaluate(recordDraws);
  await idleShares('while waiting at a question');
  await browser.evaluate(() => { window.drawnBefore = window.draws.length; });
  await browser.type('keys', `40${kWebDriverKeys.Enter}`);
  // Up to the continue question: the repayment window draws nothing for
  // about 4 s, then the question is drawn and the page rests.
  await browser.waitFor(() => {
    const d = window.draws;
    for (let i = window.drawnBefore + 1; i < d.length; ++i) {
      if (d[i].t - d[i - 1].t > 3000) return performance.now() - d.at(-1).t > 300;
    }
    return false;
  }, 30);
  const draws = await browser.evaluate(() => window.draws.slice(window.drawnBefore));
  // From Enter (the answer and the line end drawn) to the continue question.
  console.log(roundFigures(draws.slice(3)));
} finally {
  await browser.close();
  await server.close();
}
