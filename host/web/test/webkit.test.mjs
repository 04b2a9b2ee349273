// The page in WebKit (MiniBrowser through WebKitWebDriver): both outputs load,
// take a goal and a continue answer, and reach the replay's end.
import assert from 'node:assert/strict';
import path from 'node:path';
import {pathToFileURL} from 'node:url';
import {describe, test} from 'node:test';
import {Enter, replay, setUp, toScript, waitForPicture, webDir} from './harness.mjs';
import {kWebDriverKeys, launchWebKit} from './webdriver.mjs';

let server, browser;
setUp(launchWebKit, (s, b) => {
  server = s;
  browser = b;
});

// What the other engines' tests record from the first script on: drawn
// pages and their times, and script errors. Here it starts once the page has
// loaded, before the game has drawn its first page.
function instrument() {
  window.drawTimes = [];
  window.pageErrors = [];
  window.addEventListener('error', (e) => window.pageErrors.push(String(e.message)));
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function(...args) {
    window.drawTimes.push(performance.now());
    return put.apply(this, args);
  };
}

async function playAgainstReplay(url, clock, chunks) {
  const reference = replay(toScript(clock, chunks));
  try {
    await browser.goto(`${url}?clock=${clock.join(',')}`);
    await browser.evaluate(instrument);
    for (const wait of reference.waits) {
      const name = `wait-${String(wait.n).padStart(4, '0')}.png`;
      const shown = await waitForPicture(browser, reference.picture(name), wait.cursor, wait.mode);
      assert.equal(shown.count, 0, `${name}: ${shown.count} pixels differ, the first at ${shown.first}`);
      const text = chunks[wait.n - 1].map((t) => (typeof t === 'string' ? t : kWebDriverKeys[t.key])).join('');
      await browser.type('keys', text);
    }
    const end = await waitForPicture(browser, reference.picture('end.png'), null, reference.end.mode);
    assert.equal(end.count, 0, `end.png: ${end.count} pixels differ, the first at ${end.first}`);
    await browser.waitFor(() => !document.getElementById('new-game').hidden);
    assert.deepEqual(await browser.evaluate(() => window.pageErrors), []);
  } finally {
    reference.remove();
  }
}

describe('WebKit', () => {
  test('the served page: a goal, a losing combination, no credit, the end', async () => {
    await playAgainstReplay(server.url, ['21:02:24.00'], [['40', Enter], ['n', Enter]]);
  });

  test('the single HTML file from file://: the same game', async () => {
    const url = pathToFileURL(path.join(webDir, 'spielautomat.html')).href;
    await playAgainstReplay(url, ['21:02:24.00'], [['40', Enter], ['n', Enter]]);
  });
});
