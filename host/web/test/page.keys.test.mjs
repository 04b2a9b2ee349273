// The page's keys, against the replay tool's pages for the same keys: typed,
// pasted, composed, refused, and the keys the page leaves to the browser.
import assert from 'node:assert/strict';
import {describe, test} from 'node:test';
import {Enter, engine, insertText, mostTonesAtOnce, openPage, playGame, replay, toScript, typeChunk,
        waitForPicture} from './harness.mjs';
import {answersNineteen, browser, noPageLoggedAProblem, playAgainstReplay, server} from './page_session.mjs';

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

noPageLoggedAProblem();
