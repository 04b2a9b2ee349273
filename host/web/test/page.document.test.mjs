// The page as a document: its console, the screen reader's log, its requests
// and storage, the rules' layout, the single file from file://, and resizing.
import assert from 'node:assert/strict';
import path from 'node:path';
import {pathToFileURL} from 'node:url';
import {describe, test} from 'node:test';
import {Enter, openPage, spokenLines, typeChunk, webDir} from './harness.mjs';
import {answersNineteen, browser, noPageLoggedAProblem, playAgainstReplay, server} from './page_session.mjs';

describe('the page', () => {
  test('a malformed ?clock= is named in the console and the game starts all the same', async () => {
    const page = await browser.newPage();
    try {
      const said = [];
      page.on('console', (m) => said.push(m.text()));
      await page.goto(`${server.url}?clock=25:00:00.00`);
      await page.waitForFunction(() => document.getElementById('page').width > 0);
      assert.ok(said.some((t) => t.startsWith('?clock= must be HH:MM:SS.CC')), `console: ${JSON.stringify(said)}`);
    } finally {
      await page.close();
    }
  });

  test('the screen reader log holds the goal question, and after a round the balance line', async () => {
    const page = await openPage(browser, `${server.url}?clock=10:00:00.50`);
    try {
      const log = () => spokenLines(page);
      await page.waitForFunction(() => document.querySelectorAll('#log p').length > 0);
      assert.deepEqual(await log(), ['Welchen Schwierigkeitsgrad möchten Sie (40 DM , 70 DM oder 100 DM)?']);
      await typeChunk(page, ['40', Enter]);
      await page.waitForFunction(() => document.getElementById('log').textContent.includes('weitermachen'),
                                 {timeout: 10000});
      const lines = await log();
      assert.ok(lines.some((l) => /^Sie haben .* DM\.$/.test(l)),
                `no balance line in ${JSON.stringify(lines)}`);
      assert.equal(lines.filter((l) => l.startsWith('Welchen')).length, 1,
                   `the question is read once: ${JSON.stringify(lines)}`);
      assert.equal(lines[1], '40', `then its answer alone: ${JSON.stringify(lines)}`);
      const hint = lines.findIndex((l) => l.startsWith('Falls Sie einen Kredit'));
      assert.ok(hint >= 0 && hint < lines.findIndex((l) => l.startsWith('Möchten Sie weitermachen')),
                `the repayment hint is read while it shows: ${JSON.stringify(lines)}`);
      assert.equal(new Set(lines).size, lines.length, `no line is read twice: ${JSON.stringify(lines)}`);
      const words = lines.find((l) => l.startsWith('Die Fenster zeigen: '));
      assert.ok(words && lines.indexOf(words) < hint, `the reels in words before the hint: ${JSON.stringify(lines)}`);
      assert.equal(await page.$eval('#screen', (c) => c.getAttribute('aria-label')), `Bildschirm des Spielautomaten. ${words}`);
    } finally {
      await page.close();
    }
  });

  test("no request leaves the page's origin, nothing is stored", async () => {
    const page = await openPage(browser, `${server.url}?clock=10:00:00.50`);
    try {
      const outside = [];
      page.on('request', (r) => {
        if (!r.url().startsWith(server.url) && !r.url().startsWith('data:')) outside.push(r.url());
      });
      // Loaded again once started: a reload that stops the WebAssembly's
      // compiling makes Firefox warn.
      await page.waitForFunction(() => document.getElementById('page').width > 0);
      await page.reload();
      await page.waitForFunction(() => document.getElementById('page').width > 0);
      await typeChunk(page, ['19', Enter]);
      await page.waitForSelector('#new-game:not([hidden])', {timeout: 10000});
      assert.deepEqual(outside, []);
      const stored = await page.evaluate(() => [document.cookie, localStorage.length, sessionStorage.length]);
      assert.deepEqual(stored, ['', 0, 0]);
    } finally {
      await page.close();
    }
  });

  test('the rules: closed below the picture on a small screen, beside it and open on a wide one', async () => {
    // The boxes as the page lays them out in its next frame, so that a layout
    // still settling (the picture's observer, the toggle event) has settled.
    const boxes = (page) => page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => {
      const rules = document.getElementById('rules');
      const r = rules.getBoundingClientRect(), s = document.getElementById('screen').getBoundingClientRect();
      resolve({open: rules.open, summary: rules.querySelector('summary').textContent,
               pictures: rules.querySelectorAll('li.loss img').length, focus: document.activeElement.id,
               rules: [r.left, r.top, r.right, r.bottom].map(Math.round),
               screen: [s.left, s.top, s.right, s.bottom].map(Math.round)});
    })));
    // Half a CSS pixel of rounding between two boxes that touch is no overlap.
    const overlap = (a, b) => a[0] < b[2] - 0.5 && b[0] < a[2] - 0.5 && a[1] < b[3] - 0.5 && b[1] < a[3] - 0.5;
    for (const [width, height, open, beside] of [[400, 700, false, false], [1600, 900, true, true]]) {
      const page = await openPage(browser, `${server.url}?clock=10:00:00.50`, {width, height});
      try {
        await page.waitForFunction(() => document.getElementById('page').width > 0);
        const got = await boxes(page);
        const seen = `${width}x${height}: rules ${got.rules}, picture ${got.screen}`;
        assert.equal(got.summary, 'Spielregeln');
        assert.equal(got.open, open, `${seen}: open`);
        assert.equal(overlap(got.rules, got.screen), false, `${seen}: the rules lie over the picture`);
        assert.equal(got.rules[0] >= got.screen[2], beside, `${seen}: beside the picture`);
        assert.equal(got.pictures, 9, 'three losing rows of three symbols');
        if (!open) {
          await page.click('#rules summary');
          await page.waitForFunction(() => document.getElementById('rules').open, {timeout: 5000});
          await page.waitForFunction(() => document.activeElement.id === 'keys', {timeout: 5000})
              .catch(() => assert.fail('the keys do not go back to the game'));
          const after = await boxes(page);
          assert.equal(overlap(after.rules, after.screen), false,
                       `rules ${after.rules}, picture ${after.screen}: the open rules lie over the picture`);
        }
      } finally {
        await page.close();
      }
    }
  });

  test('the single HTML file plays from file://', async () => {
    const url = pathToFileURL(path.join(webDir, 'spielautomat.html')).href;
    const page = await playAgainstReplay(url, ['21:02:24.00'], [['40', Enter], ['n', Enter]]);
    await page.close();
  });

  test('resizing, hiding and a fullscreen toggle lose no key', async () => {
    await answersNineteen(async (page) => {
      await typeChunk(page, ['1']);
      await page.setViewport({width: 1000, height: 400});
      await typeChunk(page, [{key: 'Enter', alt: true}]);
      await page.click('#fullscreen');
      // Another tab in front hides the page for a while.
      const other = await browser.newPage();
      await other.bringToFront();
      await page.waitForFunction(() => document.visibilityState === 'hidden', {timeout: 5000});
      await other.close();
      await page.bringToFront();
      await page.waitForFunction(() => document.visibilityState === 'visible', {timeout: 5000});
      await page.setViewport({width: 333, height: 777, deviceScaleFactor: 2});
      await typeChunk(page, ['9', Enter]);
    }, async (page) => {
      const screen = await page.$eval('#screen', (c) => [c.width, c.height]);
      // A window that narrow has the touch layout: the picture at full width.
      assert.deepEqual(screen, [666, 500], 'the canvas follows its box, in device pixels');
    });
  });
});

noPageLoggedAProblem();
