// The page on touch screens in Chromium's device emulation: the layout, and
// games played on the game keypad alone against the replay.
import assert from 'node:assert/strict';
import {describe, test} from 'node:test';
import {Enter, launch, openPage, playGame, replay, setUp, tapChunk, toScript,
        waitForPicture} from './harness.mjs';

let server, browser;
setUp(launch, (s, b) => {
  server = s;
  browser = b;
});

const kPhone = {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true};
const kPhoneLandscape = {width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
                         isLandscape: true};
const kTablet = {width: 820, height: 1180, deviceScaleFactor: 2, isMobile: true, hasTouch: true};

// The boxes of the picture, the answer row, the keypad and its buttons.
function measure(page) {
  return page.evaluate(() => {
    const box = (e) => {
      const r = e.getBoundingClientRect();
      return {left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height};
    };
    const answer = document.getElementById('answer');
    return {
      screen: box(document.getElementById('screen')),
      answer: box(answer),
      answerFont: parseFloat(getComputedStyle(answer).fontSize),
      keypad: box(document.getElementById('keypad')),
      buttons: [...document.querySelectorAll('button')].filter((b) => b.offsetParent !== null)
          .map((b) => ({key: b.dataset.key || b.id, ...box(b)})),
      scrollHeight: document.scrollingElement.scrollHeight,
      height: innerHeight,
    };
  });
}

function overlaps(a, b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

describe('the touch layout', () => {
  const layouts = [
    // name, viewport, the picture's box, whether the keypad is beside it
    ['phone, portrait', kPhone, {left: 0, top: 0, width: 390, height: 292.5}, false],
    ['phone, landscape', kPhoneLandscape, {left: 0, top: 0, width: 520, height: 390}, true],
    ['tablet, portrait', kTablet, {left: 0, top: 0, width: 820, height: 615}, false],
  ];
  for (const [name, viewport, picture, beside] of layouts) {
    test(name, async () => {
      const page = await openPage(browser, `${server.url}?clock=10:00:00.50`, viewport);
      try {
        await page.waitForFunction(() => document.getElementById('answer').textContent.includes('?'));
        const m = await measure(page);
        for (const side of ['left', 'top', 'width', 'height']) {
          assert.equal(m.screen[side], picture[side], `the picture's ${side}: got ${m.screen[side]}`);
        }
        assert.ok(m.answerFont >= 16, `the answer row's text is ${m.answerFont} px, expected at least 16`);
        assert.equal(m.buttons.length, 20, `got ${m.buttons.length} buttons, expected the keypad's 20`);
        for (const b of m.buttons) {
          assert.ok(b.width >= 44 && b.height >= 44, `${b.key}: ${b.width}x${b.height} CSS px, below 44x44`);
          assert.ok(!overlaps(b, m.screen), `${b.key} lies over the picture`);
          assert.ok(b.bottom <= m.height && b.right <= viewport.width, `${b.key} is outside the viewport`);
        }
        assert.ok(m.scrollHeight <= m.height, `the page scrolls: ${m.scrollHeight} > ${m.height}`);
        if (beside) {
          assert.ok(m.keypad.left >= m.screen.right, 'the keypad is beside the picture');
        } else {
          assert.ok(m.answer.top >= m.screen.bottom && m.keypad.top >= m.answer.bottom,
                    'picture, answer row, keypad from the top');
          const filled = m.screen.height + m.answer.height + m.keypad.height;
          assert.ok(filled >= 0.85 * m.height, `they fill ${filled} of ${m.height} CSS px, expected 85 %`);
        }
        const canvas = await page.$eval('#screen', (c) => [c.width, c.height]);
        assert.deepEqual(canvas, [picture.width * viewport.deviceScaleFactor,
                                  Math.round(picture.height * viewport.deviceScaleFactor)],
                         'the canvas has a device pixel for each of its box');
      } finally {
        await page.close();
      }
    });
  }

  test('the answer row shows the question, the typed answer and the cursor', async () => {
    const page = await openPage(browser, `${server.url}?clock=10:00:00.50`, kPhone);
    try {
      await page.waitForFunction(() => document.getElementById('answer').textContent.includes('?'));
      await tapChunk(page, ['70', {key: 'Backspace'}, '4']);
      await page.waitForFunction(() => document.getElementById('answer').textContent.includes('74'));
      const row = await page.$eval('#answer', (a) => [a.textContent, a.querySelector('.cursor')?.textContent]);
      assert.deepEqual(row, ['Welchen Schwierigkeitsgrad möchten Sie (40 DM , 70 DM oder 100 DM)? 74 ', ' ']);
      const focus = await page.evaluate(() => document.activeElement.tagName);
      assert.notEqual(focus, 'BUTTON', 'a tap leaves the focus where it was');
    } finally {
      await page.close();
    }
  });
});

describe('the game keypad', () => {
  test('each key types what its hardware key types', async () => {
    const chunk = ['789-456.E123jn0z', {key: 'Backspace'}];
    const reference = replay(toScript(['10:00:00.50'], [chunk]), {exhausted: true});
    const page = await openPage(browser, `${server.url}?clock=10:00:00.50`, kPhone);
    try {
      const [first, second] = reference.waits;
      let shown = await waitForPicture(page, reference.picture('wait-0001.png'), first.cursor, first.mode);
      assert.equal(shown.count, 0, 'the goal question');
      await tapChunk(page, chunk);
      shown = await waitForPicture(page, reference.picture('wait-0002.png'), second.cursor, second.mode);
      assert.equal(shown.count, 0, `after the taps: ${shown.count} pixels differ, the first at ${shown.first}`);
      assert.equal(await page.evaluate(() => window.beepsHeard), second.beeps, 'beeps as in the replay');
    } finally {
      reference.remove();
      await page.close();
    }
  });

  const games = [
    ['the goal', ['10:00:00.50'], [['19', Enter]]],
    ['no credit', ['21:02:24.00'], [['40', Enter], ['n', Enter]]],
    ['repayment in the repayment window, then the end', ['00:00:00.00'],
     [['40', Enter], ['j', Enter], ['100', Enter, 'z'], ['30', Enter], ['n', Enter]]],
    ['jail', ['00:00:00.00'], [['40', Enter], ['j', Enter], ['101', Enter]]],
  ];
  for (const [name, clock, chunks] of games) {
    test(`a whole game on the keypad: ${name}`, async () => {
      const page = await playGame(browser, server.url, clock, chunks, {type: tapChunk, viewport: kPhone});
      await page.close();
    });
  }
});

describe('bad input on a touch screen', () => {
  test('a tap storm loses no key', async () => {
    const page = await openPage(browser, `${server.url}?clock=10:00:00.50`, kPhone);
    const chunk = ['1', ...Array(40).fill({key: 'Backspace'}), '9', Enter];
    const reference = replay(toScript(['10:00:00.50'], [chunk]));
    try {
      await page.waitForFunction(() => document.getElementById('answer').textContent.includes('?'));
      // All taps at once, without waiting for the page in between.
      await page.evaluate(() => {
        const tap = (key) => document.querySelector(`#keypad button[data-key="${key}"]`).click();
        tap('1');
        for (let i = 0; i < 40; ++i) tap('Backspace');
        tap('9');
        tap('Enter');
      });
      const end = await waitForPicture(page, reference.picture('end.png'), null, reference.end.mode);
      assert.equal(end.count, 0, `end.png: ${end.count} pixels differ, the first at ${end.first}`);
    } finally {
      reference.remove();
      await page.close();
    }
  });

  test('rotations during the spin and the on-screen keyboard in the repayment window', async () => {
    const repayment = ['100', Enter, 'z'];
    const page = await playGame(browser, server.url, ['00:00:00.00'],
        [['40', Enter], ['j', Enter], repayment, ['30', Enter], ['n', Enter]], {
          viewport: kPhone,
          type: async (page, chunk) => {
            if (chunk !== repayment) return tapChunk(page, chunk);
            await tapChunk(page, ['100', Enter]);
            // Up and down again while the repayment window is open.
            await page.tap('#keypad button[data-key="keyboard"]');
            await page.evaluate(() => document.getElementById('keys').blur());
            await tapChunk(page, ['z']);
          },
          during: async (page, n) => {
            if (n !== 1) return;
            for (const viewport of [kPhoneLandscape, kPhone, kPhoneLandscape, kPhone]) {
              await page.setViewport(viewport);
            }
          },
        });
    await page.close();
  });
});
