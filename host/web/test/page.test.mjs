// The page in headless Chromium, played with scripted keys and a fixed clock,
// against the replay tool's pages for the same keys and clock.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {pathToFileURL} from 'node:url';
import {describe, test} from 'node:test';
import {Enter, consoleProblems, engine, insertText, launch, mostTonesAtOnce, openPage, playGame, replay,
        serve, setUp, spokenLines, toScript, typeChunk, versionsShown, waitForPicture, webDir, writeBuild}
    from './harness.mjs';
import {decodeIndexedPng} from '../indexed_png.mjs';

let server, browser;
setUp(launch, (s, b) => {
  server = s;
  browser = b;
});

function playAgainstReplay(url, clock, chunks) {
  return playGame(browser, url, clock, chunks);
}

describe('whole games against the replay', () => {
  test('a game that reaches the goal, then a new game from the button', async () => {
    const page = await playAgainstReplay(server.url, ['10:00:00.50'], [['19', Enter]]);
    const first = replay(toScript(['10:00:00.50'], [['19', Enter]]));
    try {
      await page.click('#new-game');
      const shown = await waitForPicture(page, first.picture('wait-0001.png'), first.waits[0].cursor, 'text');
      assert.equal(shown.count, 0, `the new game's goal question: ${shown.count} pixels differ`);
      assert.equal(await page.$eval('#new-game', (b) => b.hidden), true, 'the button goes away');
    } finally {
      first.remove();
      await page.close();
    }
  });

  test('a losing combination, then no credit; an Enter pressed twice keeps the last screen, a later key starts a new game', async () => {
    const page = await playAgainstReplay(server.url, ['21:02:24.00'], [['40', Enter], ['n', Enter, Enter]]);
    try {
      const reference = replay(toScript(['21:02:24.00'], [['40', Enter], ['n', Enter]]));
      try {
        await new Promise((resolve) => setTimeout(resolve, 1000));
        assert.equal(await page.$eval('#new-game', (b) => b.hidden), false, 'the second Enter started a new game');
        assert.equal(await page.evaluate(() => document.activeElement.id), 'new-game',
                     'the button has the focus a moment after the end');
        const still = await waitForPicture(page, reference.picture('end.png'), null, reference.end.mode);
        assert.equal(still.count, 0, `the last screen changed: ${still.count} pixels differ`);
      } finally {
        reference.remove();
      }
      await page.keyboard.press('x');
      await page.waitForSelector('#new-game', {hidden: true, timeout: 5000});
      await page.waitForFunction(() => document.activeElement.id === 'keys');
      const log = await page.$$eval('#log p', (ps) => ps.map((p) => p.textContent));
      assert.ok(!log.some((l) => /\? x$/.test(l)), 'the key that started the new game was typed into it');
    } finally {
      await page.close();
    }
  });

  test('credit, repayment in the repayment window, and the end', async () => {
    const page = await playAgainstReplay(server.url, ['00:00:00.00'],
        [['40', Enter], ['j', Enter], ['100', Enter, 'z'], ['30', Enter], ['n', Enter]]);
    await page.close();
  });

  test('jail', async () => {
    const page = await playAgainstReplay(server.url, ['00:00:00.00'],
        [['40', Enter], ['j', Enter], ['101', Enter]]);
    await page.close();
  });
});

// The goal question answered with 19 by `steps`: the game must reach the goal
// as the replay does; `check` looks at the page afterwards. `open` opens the
// page at the server `url`.
async function answersNineteen(steps, check = async () => {},
                               {open = (url) => openPage(browser, url), url = server.url} = {}) {
  const page = await open(`${url}?clock=10:00:00.50`);
  const reference = replay(toScript(['10:00:00.50'], [['19', Enter]]));
  try {
    await page.waitForFunction(() => document.getElementById('page').width > 0);
    await steps(page);
    const end = await waitForPicture(page, reference.picture('end.png'), null, reference.end.mode);
    assert.equal(end.count, 0, `end.png: ${end.count} pixels differ, the first at ${end.first}`);
    await check(page);
    assert.deepEqual(page.errors, []);
  } finally {
    reference.remove();
    await page.close();
  }
}

describe('keys', () => {
  // One line typed at the goal question, then the game ends at once: the
  // canvas at the next wait must be the replay's.
  async function typedAtGoalQuestion(tokens) {
    const chunks = [tokens];
    const reference = replay(toScript(['10:00:00.50'], chunks), {exhausted: true});
    const page = await openPage(browser, `${server.url}?clock=10:00:00.50`);
    try {
      const first = reference.waits[0];
      let shown = await waitForPicture(page, reference.picture('wait-0001.png'), first.cursor, first.mode);
      assert.equal(shown.count, 0, 'the goal question');
      await typeChunk(page, tokens);
      const second = reference.waits[1];
      assert.ok(second, 'the typed keys leave the game waiting');
      shown = await waitForPicture(page, reference.picture('wait-0002.png'), second.cursor, second.mode);
      assert.equal(shown.count, 0, `after the keys: ${shown.count} pixels differ, the first at ${shown.first}`);
      return {page, reference};
    } catch (e) {
      await page.close();
      reference.remove();
      throw e;
    }
  }

  test('ä is typed, € is refused with a beep', async () => {
    const {page, reference} = await typedAtGoalQuestion([{key: 'End'}, 'ä', '€', 'ö']);
    try {
      const beeps = await page.evaluate(() => window.beepsHeard);
      assert.equal(beeps, 1, `got ${beeps} beeps for €, expected 1`);
      assert.equal(reference.waits[1].beeps, 0, 'the replay never saw the €');
      assert.match(reference.waits[1].rows[0], /\? äö *$/, 'the replay shows the typed umlauts');
      // The field holds the typed line after its kept character, for a screen
      // reader; where a mouse points, all of it stands selected, so the field
      // has no caret to blink while the game waits.
      const selection = await page.$eval('#keys', (k) => [k.value, k.selectionStart, k.selectionEnd]);
      assert.deepEqual(selection, [' äö', 0, 3], 'the typed line, selected, after the keys');
    } finally {
      reference.remove();
      await page.close();
    }
  });

  // A paste of characters code page 437 lacks: each is refused with a beep,
  // but one tone sounds at a time, at most one more waits, and the page goes
  // on answering. The longest task the paste caused is reported.
  test('a paste of 100,000 refused characters gives one tone at a time', async (t) => {
    const {page, reference} = await typedAtGoalQuestion([{key: 'End'}]);
    try {
      await page.evaluate(() => {
        window.longestTask = 0;
        new PerformanceObserver((list) => {
          for (const e of list.getEntries()) window.longestTask = Math.max(window.longestTask, e.duration);
        }).observe({type: 'longtask'});
        // The page's handlers of the paste run between these (on the field itself).
        window.inputTook = 0;
        for (const type of ['beforeinput', 'input']) {
          window.addEventListener(type, () => { window.inputStarted = performance.now(); }, true);
          window.addEventListener(type, () => { window.inputTook += performance.now() - window.inputStarted; });
        }
      });
      await insertText(page, '\u20ac'.repeat(100000));
      await page.waitForFunction(() => window.inputTook > 0);
      await new Promise((resolve) => setTimeout(resolve, 600));  // the tones that were let through end
      const {beeps, tones, longest, input} = await page.evaluate(() => ({
        beeps: window.beepsHeard, tones: window.tones, longest: window.longestTask, input: window.inputTook}));
      t.diagnostic(`the paste's handlers took ${input.toFixed(1)} ms; longest task over 50 ms: ` +
                   (longest > 0 ? `${longest.toFixed(1)} ms` : 'none'));
      assert.ok(beeps >= 1, 'the refused characters beep');
      assert.ok(beeps <= 2, `got ${beeps} tones for the paste, expected at most 2`);
      assert.equal(mostTonesAtOnce(tones), 1, `tones at once: ${JSON.stringify(tones)}`);
      assert.deepEqual(page.errors, []);
    } finally {
      reference.remove();
      await page.close();
    }
  });

  test('named keys edit the line as in the replay', async () => {
    const {page, reference} = await typedAtGoalQuestion([
      '1234', {key: 'ArrowLeft'}, {key: 'ArrowLeft'}, {key: 'Backspace'}, {key: 'Home'}, '9',
      {key: 'End'}, {key: 'ArrowLeft'}, {key: 'Delete'}, {key: 'Insert'}, {key: 'Home'}, '7',
      {key: 'ArrowRight'}, {key: 'Tab'}, {key: 'F1'}, {key: 'ArrowUp'}, {key: 'End', ctrl: true},
      {key: 'ArrowLeft', ctrl: true}, {key: 'Home', ctrl: true}, 'x', {key: 'Escape'}, '5',
    ]);
    reference.remove();
    await page.close();
  });

  test('a pasted line with its line end answers the question', async () => {
    await answersNineteen((page) => insertText(page, '19\n'));
  });

  test('PC keys the line editor refuses beep, keys the PC lacks do nothing', async () => {
    // Each key, its modifiers and the beeps it gives. End first: the page sounds only after a key.
    // WebDriver BiDi has no PrintScreen key.
    const presses = [['End', [], 0], ['PageUp', [], 1], ['ArrowUp', ['Control'], 1], ['F1', ['Shift'], 1],
                     ['x', ['Alt'], 1], ...(engine === 'firefox' ? [] : [['PrintScreen', [], 0]])];
    const heard = [];
    await answersNineteen(async (page) => {
      for (const [key, modifiers] of presses) {
        const before = await page.evaluate(() => window.beepsHeard);
        for (const m of modifiers) await page.keyboard.down(m);
        await page.keyboard.press(key);
        for (const m of [...modifiers].reverse()) await page.keyboard.up(m);
        await new Promise((resolve) => setTimeout(resolve, 400));  // one tone after the other
        heard.push(`${[...modifiers, key].join('+')}: ${(await page.evaluate(() => window.beepsHeard)) - before}`);
      }
      await insertText(page, '19\n');
    });
    const expected = presses.map(([key, modifiers, beeps]) => `${[...modifiers, key].join('+')}: ${beeps}`);
    assert.deepEqual(heard, expected, `got ${heard.join(', ')}; expected ${expected.join(', ')}`);
  });

  // The continue question answered with "n" from an input method: the game
  // must stop as it does for the typed n and Enter.
  function answeredByComposition(compose) {
    const type = (page, chunk) => (chunk[0] === 'n' ? compose(page) : typeChunk(page, chunk));
    return playGame(browser, server.url, ['21:02:24.00'], [['40', Enter], ['n', Enter]], {type});
  }

  test('an Enter during a composition comes after the composed text (DevTools input)', {
    skip: engine !== 'chromium' && 'the DevTools protocol is Chromium\'s',
  }, async () => {
    const page = await answeredByComposition(async (page) => {
      const cdp = await page.createCDPSession();
      // The composition stays open; Chromium then sends the Enter as a key
      // inside it, and never ends it.
      await cdp.send('Input.imeSetComposition', {text: 'n', selectionStart: 1, selectionEnd: 1});
      await page.keyboard.press('Enter');
    });
    await page.close();
  });

  // The events an on-screen keyboard sends, in the order some send them: the
  // composed letter, its Enter, then the composition's end.
  function composeEvents(steps) {
    const keys = document.getElementById('keys');
    keys.focus();
    for (const [type, data, inputType = 'insertCompositionText', isComposing = true] of steps) {
      if (type === 'keydown') {
        keys.dispatchEvent(new KeyboardEvent('keydown', {key: data, bubbles: true, cancelable: true,
                                                         isComposing: true}));
      } else if (type === 'input') {
        keys.value = ' ' + data;
        keys.dispatchEvent(new InputEvent('input', {data, inputType, isComposing, bubbles: true}));
      } else if (type === 'hide') {
        Object.defineProperty(document, 'hidden', {value: true, configurable: true});
        document.dispatchEvent(new Event('visibilitychange'));
        delete document.hidden;
      } else {
        keys.dispatchEvent(new CompositionEvent(type, {data, bubbles: true}));
      }
    }
  }

  test('an Enter during a composition comes after the composed text (composition events)', async () => {
    const page = await answeredByComposition((page) => page.evaluate(composeEvents, [
      ['compositionstart', ''], ['compositionupdate', 'n'], ['input', 'n'], ['keydown', 'Enter'],
      ['compositionend', 'n'],
    ]));
    await page.close();
  });

  // Some engines end a composition committed by Enter with one more input
  // event, its text inserted after compositionend; by then the Enter has
  // given the text to the game, which must not get it again. The goal typed
  // twice would stand typed ahead at the continue question.
  test('a composition whose Enter comes first gives its text once', async () => {
    const type = (page, chunk) => (chunk[0] !== '40' ? typeChunk(page, chunk) : page.evaluate(composeEvents, [
      ['compositionstart', ''], ['compositionupdate', '40'], ['input', '40'], ['keydown', 'Enter'],
      ['compositionend', '40'], ['input', '40', 'insertFromComposition', false],
    ]));
    const page = await playGame(browser, server.url, ['12:00:00.00'], [['40', Enter], ['n', Enter]], {type});
    await page.close();
  });

  test('a composition open when the page is hidden types its text; a cancelled one types nothing', async () => {
    const page = await answeredByComposition(async (page) => {
      await page.evaluate(composeEvents, [
        ['compositionstart', ''], ['compositionupdate', 'x'], ['input', 'x'], ['compositionupdate', ''],
        ['compositionend', ''],
        ['compositionstart', ''], ['compositionupdate', 'n'], ['input', 'n'], ['hide'], ['compositionend', ''],
      ]);
      await page.keyboard.press('Enter');
    });
    await page.close();
  });

  test('Ctrl+C ends the game with the interrupt message', async () => {
    const page = await playAgainstReplay(server.url, ['10:00:00.50'], [['4', {key: 'c', ctrl: true}], ['x']]);
    await page.close();
  });

  test('the named keys leave the page where it is', async () => {
    const page = await openPage(browser, `${server.url}?clock=10:00:00.50`);
    try {
      await page.waitForFunction(() => document.getElementById('page').width > 0);
      const prevented = await page.evaluate(() => {
        const names = ['Backspace', 'Tab', 'ArrowLeft', 'ArrowUp', 'F1', 'F3', 'F10', 'Enter', 'Home'];
        return names.filter((key) => {
          const e = new KeyboardEvent('keydown', {key, bubbles: true, cancelable: true});
          document.getElementById('keys').dispatchEvent(e);
          return !e.defaultPrevented;
        });
      });
      assert.deepEqual(prevented, [], 'these keys kept their browser action');
      const reload = await page.evaluate(() => {
        const e = new KeyboardEvent('keydown', {key: 'F5', bubbles: true, cancelable: true});
        document.getElementById('keys').dispatchEvent(e);
        return e.defaultPrevented;
      });
      assert.equal(reload, false, 'F5 still reloads');
    } finally {
      await page.close();
    }
  });
});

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

describe('installable and offline', () => {
  test('the manifest: German names, standalone, the icons at their sizes', async () => {
    const manifest = await (await fetch(`${server.url}manifest.webmanifest`)).json();
    assert.deepEqual([manifest.name, manifest.short_name, manifest.lang, manifest.display, manifest.start_url],
                     ['Spielautomat', 'Spielautomat', 'de', 'standalone', './']);
    assert.deepEqual(manifest.icons.map((i) => [i.src, i.sizes]),
                     [['icon-192.png', '192x192'], ['icon-512.png', '512x512']]);
    for (const icon of manifest.icons) {
      const {width, height} = decodeIndexedPng(path.join(webDir, icon.src));
      assert.equal(`${width}x${height}`, icon.sizes, `${icon.src} is ${width}x${height}`);
    }
    const single = fs.readFileSync(path.join(webDir, 'spielautomat.html'), 'utf8');
    assert.ok(!single.includes('<link rel="manifest"'), 'the single file names no manifest');
  });

  // A page in a browser context of its own, so that no other test's worker
  // controls it; the context goes with the page.
  async function ownPage(url) {
    const context = await browser.createBrowserContext();
    const page = await openPage(context, url);
    const close = page.close.bind(page);
    page.close = async () => {
      await close();
      await context.close();
    };
    return page;
  }

  const workerActive = (page) => page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    return !!navigator.serviceWorker.controller ||
        new Promise((resolve) => navigator.serviceWorker.addEventListener('controllerchange', () => resolve(true)));
  });

  test('after one visit the page loads and plays without a network', {
    skip: engine !== 'chromium' && 'the network is switched off through the DevTools protocol',
  }, async (t) => {
    await answersNineteen(async (page) => {
      assert.equal(await workerActive(page), true, 'the worker controls the page');
      await page.setOfflineMode(true);
      await page.reload();
      const reference = replay(toScript(['10:00:00.50'], [['19', Enter]]));
      try {
        const first = reference.waits[0];
        const shown = await waitForPicture(page, reference.picture('wait-0001.png'), first.cursor, first.mode);
        assert.equal(shown.count, 0, `offline, the goal question: ${shown.count} pixels differ`);
      } finally {
        reference.remove();
      }
      const drawn = await page.evaluate(() => window.drawTimes[0]);
      t.diagnostic(`offline: the first page drawn ${drawn.toFixed(1)} ms after the navigation`);
      await typeChunk(page, ['19', Enter]);
    }, undefined, {open: ownPage});
  });

  // A returning visitor after a new build: a page that had a key before the
  // new worker was ready plays from the old worker's files until its game
  // ends, says that a new version is there, and the next game is the new
  // page; a page that had none yet takes the new version at once. No page
  // mixes the builds' files, and the worker keeps one build. The server says
  // its files are a day old, so the browser's HTTP cache would still hand out
  // the old ones.
  test('after a new build the next game is the new version, never a mix', async () => {
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'web-builds-'));
    const site = await serve(dir, {lastModified: new Date(Date.now() - 24 * 3600 * 1000)});
    const context = await browser.createBrowserContext();
    try {
      const url = `${site.url}?clock=10:00:00.50`;
      const all = (mark) => ({page: mark, script: mark, wasm: mark});
      const asked = (page) => page.waitForFunction(() => document.querySelectorAll('#log p').length > 0);
      writeBuild(dir, 'A');
      let page = await openPage(context, url);
      assert.equal(await workerActive(page), true, 'the worker controls the page');
      assert.deepEqual(await page.evaluate(versionsShown), all('A'), 'the first visit');
      await page.close();
      writeBuild(dir, 'B');
      // The new worker fetches its files slowly, after the first key.
      site.delay = (name) => (name === 'spielautomat.wasm' ? 1500 : 0);
      page = await openPage(context, url);
      await asked(page);
      await typeChunk(page, ['1']);
      site.delay = () => 0;
      assert.deepEqual(await page.evaluate(versionsShown), all('A'), 'the visit after the new build');
      await page.waitForSelector('#update:not([hidden])', {timeout: 10000});
      await typeChunk(page, ['9', Enter]);
      await page.waitForSelector('#new-game:not([hidden])', {timeout: 15000});
      assert.deepEqual(await page.evaluate(versionsShown), all('A'), 'the same game, at its end');
      await Promise.all([page.waitForNavigation(), page.click('#new-game')]);
      await asked(page);
      assert.deepEqual(await page.evaluate(versionsShown), all('B'), 'the next game');
      assert.equal(await page.$eval('#update', (u) => u.hidden), true, 'no new version is waiting');
      const kept = () => page.evaluate(async () => {
        const names = await caches.keys();
        const script = await (await (await caches.open(names[0])).match('spielautomat.js')).text();
        return {count: names.length, mark: /spielBuild = '(\w+)'/.exec(script)?.[1]};
      });
      assert.deepEqual(await kept(), {count: 1, mark: 'B'}, 'the worker keeps the new build alone');
      // Another build, and a visit that takes no key: the new version at once.
      writeBuild(dir, 'C');
      await page.reload();
      await page.waitForFunction(() => document.querySelector('meta[name="build"]').content === 'C', {timeout: 10000});
      await asked(page);
      assert.deepEqual(await page.evaluate(versionsShown), all('C'), 'a visit without a key');
      assert.deepEqual(await kept(), {count: 1, mark: 'C'});
      assert.deepEqual(page.errors, []);
      await page.close();
    } finally {
      await context.close();
      await site.close();
      fs.rmSync(dir, {recursive: true, force: true});
    }
  });

  test('a cache that lost its files: the page plays from the network', async () => {
    await answersNineteen(async (page) => {
      assert.equal(await workerActive(page), true, 'the worker controls the page');
      await page.evaluate(async () => {
        for (const name of await caches.keys()) await caches.delete(name);
      });
      await page.reload();
      await page.waitForFunction(() => document.getElementById('page').width > 0);
      await typeChunk(page, ['19', Enter]);
    }, undefined, {open: ownPage});
  });

  test('a worker that fails to install leaves the page playing from the network', async () => {
    const lacking = await serve(webDir, {missing: ['icon-512.png']});
    try {
      await answersNineteen(async (page) => {
        // The worker asked for the files; then its install failed, and it is gone.
        const deadline = Date.now() + 10000;
        while (!lacking.requests.includes('/icon-512.png')) {
          assert.ok(Date.now() < deadline, 'the worker never asked for the icons');
          await new Promise((resolve) => setTimeout(resolve, 50));
        }
        await page.waitForFunction(async () => {
          const registration = await navigator.serviceWorker.getRegistration();
          return !registration || !(registration.installing || registration.waiting || registration.active);
        }, {timeout: 10000});
        await page.reload();
        await page.waitForFunction(() => document.getElementById('page').width > 0);
        assert.equal(await page.evaluate(() => !!navigator.serviceWorker.controller), false);
        await typeChunk(page, ['19', Enter]);
      }, undefined, {open: ownPage, url: lacking.url});
    } finally {
      await lacking.close();
    }
  });
});

test('no page logged an error or a warning', () => {
  assert.deepEqual(consoleProblems, []);
});
