// The page in WebKit (MiniBrowser through WebKitWebDriver): both outputs load,
// take a goal and a continue answer, and reach the replay's end; after a new
// build the next game is the new version.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {pathToFileURL} from 'node:url';
import {describe, test} from 'node:test';
import {Enter, replay, serve, setUp, toScript, versionsShown, waitForPicture, webDir, writeBuild} from './harness.mjs';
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
    // On a busy machine the driver can answer the navigation while the
    // document before it still stands: the probes go into the game's page.
    await browser.waitFor(() => document.readyState === 'complete' && location.search.startsWith('?clock='));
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

  // As in page.test.mjs: the old page to the end of its game, then the new one.
  test('after a new build the next game is the new version, never a mix', async () => {
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'web-builds-'));
    const site = await serve(dir, {lastModified: new Date(Date.now() - 24 * 3600 * 1000)});
    try {
      const url = `${site.url}?clock=10:00:00.50`;
      const all = (mark) => ({page: mark, script: mark, wasm: mark});
      const controlled = () => browser.waitFor(() => !!navigator.serviceWorker.controller);
      writeBuild(dir, 'A');
      await browser.goto(url);
      await controlled();
      assert.deepEqual(await browser.evaluate(versionsShown), all('A'), 'the first visit');
      writeBuild(dir, 'B');
      // The new worker fetches its files slowly, after the first key.
      site.delay = (name) => (name === 'spielautomat.wasm' ? 1500 : 0);
      await browser.goto(url);
      await controlled();
      await browser.evaluate(instrument);
      await browser.waitFor(() => document.querySelectorAll('#log p').length > 0);
      await browser.type('keys', '1');
      site.delay = () => 0;
      assert.deepEqual(await browser.evaluate(versionsShown), all('A'), 'the visit after the new build');
      await browser.waitFor(() => !document.getElementById('update').hidden);
      await browser.type('keys', '9\uE007');
      await browser.waitFor(() => !document.getElementById('new-game').hidden);
      assert.deepEqual(await browser.evaluate(versionsShown), all('A'), 'the same game, at its end');
      assert.deepEqual(await browser.evaluate(() => window.pageErrors), []);
      await browser.click('new-game');
      await browser.waitFor(() => document.querySelector('meta[name="build"]')?.content === 'B' &&
                                  document.querySelectorAll('#log p').length > 0);
      assert.deepEqual(await browser.evaluate(versionsShown), all('B'), 'the next game');
      assert.deepEqual(await browser.evaluate(async () => (await caches.keys()).length), 1, 'the worker keeps one build');
      // Another build, and a visit that takes no key: the new version at once.
      writeBuild(dir, 'C');
      await browser.goto(url);
      await browser.waitFor(() => document.querySelector('meta[name="build"]')?.content === 'C' &&
                                  document.querySelectorAll('#log p').length > 0);
      assert.deepEqual(await browser.evaluate(versionsShown), all('C'), 'a visit without a key');
    } finally {
      await site.close();
      fs.rmSync(dir, {recursive: true, force: true});
    }
  });
});
