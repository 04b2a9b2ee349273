// The page for every player, in headless Chromium: axe-core's rules at every
// stage of a game on a desktop and a phone, the keyboard on the page's own
// controls and the way out of the game's field, the end, a page zoomed in
// far, where the buttons stand, and the switch for calm lights.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import {createRequire} from 'node:module';
import {describe, test} from 'node:test';
import {Enter, launch, openPage, setUp, spokenLines, typeChunk} from './harness.mjs';

let server, browser;
setUp(launch, (s, b) => {
  server = s;
  browser = b;
});

const axeSource = fs.readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
const kDesktop = {width: 1280, height: 720};
const kPhone = {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true};

// axe-core's findings on the page as it is: "rule (impact): elements".
async function violations(page) {
  await page.evaluate(axeSource);
  return page.evaluate(async () => (await window.axe.run(document)).violations.map(
      (v) => `${v.id} (${v.impact}): ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`));
}

const box = (page, selector) => page.$eval(selector, (e) => {
  const r = e.getBoundingClientRect();
  return {left: r.left, top: r.top, right: r.right, bottom: r.bottom};
});
const overlaps = (a, b) => a.left < b.right - 0.5 && b.left < a.right - 0.5 && a.top < b.bottom - 0.5 &&
                           b.top < a.bottom - 0.5;
const focused = (page) => page.evaluate(() => document.activeElement.id || document.activeElement.tagName);
const waiting = (page) => page.waitForFunction(
    () => document.getElementById('screen').getAttribute('aria-busy') === 'false', {timeout: 15000});

describe('axe-core', () => {
  for (const [name, viewport] of [['desktop', kDesktop], ['phone', kPhone]]) {
    test(`finds nothing at any stage of a game: ${name}`, async () => {
      const page = await openPage(browser, `${server.url}?clock=10:00:00.50`, viewport);
      try {
        const found = {};
        await page.waitForFunction(() => document.querySelectorAll('#log p').length > 0);
        found['the first question'] = await violations(page);
        await page.evaluate(() => { document.getElementById('rules').open = true; });
        found['the rules open'] = await violations(page);
        await page.evaluate(() => { document.getElementById('rules').open = false; });
        await page.focus('#keys');
        await typeChunk(page, ['19', Enter]);
        await page.waitForFunction(() => window.pagesDrawn > 30, {polling: 20});
        found['the spin'] = await violations(page);
        await page.waitForSelector('#new-game:not([hidden])', {timeout: 15000});
        await page.waitForFunction(() => document.activeElement.id === 'new-game');
        found['the end'] = await violations(page);
        for (const [stage, list] of Object.entries(found)) assert.deepEqual(list, [], `${name}, ${stage}`);
        assert.deepEqual(page.errors, []);
      } finally {
        await page.close();
      }
    });
  }
});

describe('the keyboard', () => {
  test("Shift+Tab leaves the game's field; Enter and Space on a control stay with it; a character goes back to the game", async () => {
    const page = await openPage(browser, `${server.url}?clock=10:00:00.50`, kDesktop);
    try {
      await page.waitForFunction(() => document.querySelectorAll('#log p').length > 0);
      const rulesOpen = () => page.$eval('#rules', (r) => r.open);
      const startedOpen = await rulesOpen();
      await typeChunk(page, ['4', {key: 'Tab', shift: true}]);
      assert.equal(await focused(page), 'SUMMARY', 'Shift+Tab from the field reaches "Spielregeln"');
      for (const key of ['Enter', ' ', 'Enter']) {
        const before = await rulesOpen();
        await page.keyboard.press(key === ' ' ? 'Space' : key);
        await page.waitForFunction((was) => document.getElementById('rules').open !== was, {timeout: 5000}, before)
            .catch(() => assert.fail(`${key === ' ' ? 'Space' : key} on "Spielregeln" did not toggle the rules`));
        assert.equal(await focused(page), 'SUMMARY', 'the focus stays on "Spielregeln"');
      }
      assert.equal(await rulesOpen(), !startedOpen);
      await typeChunk(page, [{key: 'Tab', shift: true}]);
      assert.equal(await focused(page), 'fullscreen', 'then "Vollbild"');
      await page.keyboard.press('Enter');
      await page.waitForFunction(() => !!document.fullscreenElement, {timeout: 5000})
          .catch(() => assert.fail('Enter on "Vollbild" did not go fullscreen'));
      assert.equal(await focused(page), 'fullscreen');
      await page.keyboard.press('Enter');
      await page.waitForFunction(() => !document.fullscreenElement, {timeout: 5000});
      // Nothing of this reached the game: its answer is still the 4, and a
      // character typed on a control goes on with it.
      assert.deepEqual(await spokenLines(page), ['Welchen Schwierigkeitsgrad möchten Sie (40 DM , 70 DM oder 100 DM)?']);
      assert.equal(await page.$eval('#keys', (k) => k.value), ' 4', 'the field holds the typed 4');
      await typeChunk(page, ['0']);
      assert.equal(await focused(page), 'keys');
      await page.waitForFunction(() => document.getElementById('keys').value === ' 40');
      await typeChunk(page, [Enter]);
      await page.waitForFunction(() => window.spoken.some((s) => s.text === '40'), {timeout: 5000})
          .catch(async () => assert.fail(`the answer 40 is not read: ${JSON.stringify(await spokenLines(page))}`));
      assert.deepEqual(page.errors, []);
    } finally {
      await page.close();
    }
  });

  test('at the end "Neues Spiel" has the focus and the reader is told how a new game starts', async () => {
    const page = await openPage(browser, `${server.url}?clock=10:00:00.50`, kDesktop);
    try {
      await page.waitForFunction(() => document.querySelectorAll('#log p').length > 0);
      await typeChunk(page, ['19', Enter]);
      await page.waitForFunction(() => document.activeElement.id === 'new-game', {timeout: 15000});
      const lines = await spokenLines(page);
      assert.match(lines.at(-1), /^Das Spiel ist zu Ende\. .*„Neues Spiel“/, JSON.stringify(lines));
      // The 40-column page wraps its sentence in the middle of a word; the
      // reader gets it whole, without the blanks that place it.
      assert.deepEqual(lines.slice(-3, -1), ['Herzlichen Glückwunsch!', 'Sie haben es geschafft,das Spielziel zu erreichen.']);
      await page.keyboard.press('Enter');
      await page.waitForSelector('#new-game', {hidden: true, timeout: 5000});
      assert.equal(await focused(page), 'keys', 'the keys go to the new game');
    } finally {
      await page.close();
    }
  });
});

describe('where things stand', () => {
  test('at 400 % zoom the picture takes the width', async () => {
    // A window of 1280 x 720 device pixels at 400 %.
    const page = await openPage(browser, `${server.url}?clock=10:00:00.50`, {width: 320, height: 180, deviceScaleFactor: 4});
    try {
      await page.waitForFunction(() => document.getElementById('page').width > 0);
      const picture = await box(page, '#screen');
      assert.deepEqual([picture.left, picture.right - picture.left], [0, 320], `the picture: ${JSON.stringify(picture)}`);
      assert.equal(await page.evaluate(() => document.scrollingElement.scrollWidth), 320, 'no sideways scrolling');
    } finally {
      await page.close();
    }
  });

  test('"Neues Spiel" covers no key and no rules on a phone, and stands under the picture', async () => {
    const page = await openPage(browser, `${server.url}?clock=10:00:00.50`, kPhone);
    try {
      await page.waitForFunction(() => document.querySelectorAll('#log p').length > 0);
      await page.tap('#keypad button[data-key="1"]');
      await page.tap('#keypad button[data-key="9"]');
      await page.tap('#keypad button[data-key="Enter"]');
      await page.waitForSelector('#new-game:not([hidden])', {timeout: 15000});
      for (const open of [false, true]) {
        await page.evaluate((o) => { document.getElementById('rules').open = o; }, open);
        const button = await box(page, '#new-game');
        const keysUnder = await page.$$eval('#keypad button', (bs) => bs.map((b) => {
          const r = b.getBoundingClientRect();
          return {key: b.dataset.key, left: r.left, top: r.top, right: r.right, bottom: r.bottom};
        }));
        for (const key of keysUnder) assert.ok(!overlaps(button, key), `rules ${open}: over the key ${key.key}`);
        assert.ok(!overlaps(button, await box(page, '#rules')), `rules ${open}: over the rules`);
        assert.ok(button.top >= (await box(page, '#screen')).bottom - 0.5, `rules ${open}: not under the picture`);
      }
    } finally {
      await page.close();
    }
  });

  test('"Vollbild" and "Neues Spiel" stand over none of the open rules on a desktop', async () => {
    for (const viewport of [{width: 1000, height: 700}, {width: 1600, height: 900}]) {
      const page = await openPage(browser, `${server.url}?clock=10:00:00.50`, viewport);
      try {
        await page.waitForFunction(() => document.querySelectorAll('#log p').length > 0);
        await page.evaluate(() => { document.getElementById('rules').open = true; });
        await typeChunk(page, ['19', Enter]);
        await page.waitForSelector('#new-game:not([hidden])', {timeout: 15000});
        const rules = await box(page, '#rules');
        for (const id of ['#fullscreen', '#new-game']) {
          assert.ok(!overlaps(await box(page, id), rules), `${viewport.width}x${viewport.height}: ${id} over the rules`);
        }
      } finally {
        await page.close();
      }
    }
  });
});

// The lower light panel's colour on the page at every picture put on it,
// with its time: the page is drawn into #page, and only what changed.
const recordPanel = () => {
  window.panel = [];
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function(...args) {
    const done = put.apply(this, args);
    if (this.canvas.id === 'page' && this.canvas.width === 640) {
      const [r, g, b] = this.getImageData(300, 250, 1, 1).data;
      const colour = (r << 16) | (g << 8) | b;
      if (window.panel.length === 0 || window.panel.at(-1).colour !== colour) {
        window.panel.push({t: performance.now(), colour});
      }
    }
    return done;
  };
};

// A spin with the system's reduced motion, and without: the panel's changes
// in the busiest second, and the time from Enter to the repayment hint.
async function spinFigures(motion) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  try {
    await page.emulateMediaFeatures([{name: 'prefers-reduced-motion', value: motion}]);
    await page.evaluateOnNewDocument(recordPanel);
    await page.goto(`${server.url}?clock=10:00:00.50`);
    await page.waitForFunction(() => document.querySelectorAll('#log p').length > 0);
    const entered = await page.evaluate(() => performance.now());
    await typeChunk(page, ['40', Enter]);
    // The hint is on the page when the reader is told of it.
    await page.waitForFunction(() => [...document.querySelectorAll('[aria-live]')]
                                         .some((e) => e.textContent.includes('Falls Sie einen Kredit')), {polling: 10});
    const hint = await page.evaluate(() => performance.now());
    // The last colour a calm panel held back shows within its third of a second.
    await new Promise((resolve) => setTimeout(resolve, 500));
    const changes = (await page.evaluate(() => window.panel)).filter((c) => c.t > entered);
    let busiest = 0;
    for (const c of changes) busiest = Math.max(busiest, changes.filter((d) => d.t >= c.t && d.t < c.t + 1000).length);
    return {busiest, changes: changes.length, spin: hint - entered};
  } finally {
    await page.close();
    await context.close();
  }
}

describe('calm lights', () => {
  test('with reduced motion the lower panel changes at most three times a second, and the spin keeps its length',
       async (t) => {
    const calm = await spinFigures('reduce');
    const lively = await spinFigures('no-preference');
    t.diagnostic(`calm ${JSON.stringify(calm)}, without ${JSON.stringify(lively)}`);
    assert.ok(lively.busiest > 3, `without reduced motion the panel flashes: ${JSON.stringify(lively)}`);
    assert.ok(calm.busiest <= 3 && calm.changes >= 2, `with reduced motion: ${JSON.stringify(calm)}`);
    assert.ok(Math.abs(calm.spin - lively.spin) <= 0.15 * lively.spin,
              `the spin took ${calm.spin.toFixed(0)} ms calm, ${lively.spin.toFixed(0)} ms without`);
  });

  test('the switch follows the system until the player sets it, and is remembered', async () => {
    const context = await browser.createBrowserContext();
    const page = await openPage(context, `${server.url}?clock=10:00:00.50`, kDesktop);
    try {
      const calm = () => page.$eval('#calm', (c) => c.checked);
      // The switch follows a change of the system's setting as its event comes.
      const settles = (want) => page.waitForFunction((w) => document.getElementById('calm').checked === w,
                                                      {timeout: 2000}, want).catch(() => {});
      const motion = (value) => page.emulateMediaFeatures([{name: 'prefers-reduced-motion', value}]);
      await page.waitForFunction(() => document.querySelectorAll('#log p').length > 0);
      assert.equal(await page.$eval('label:has(#calm)', (l) => l.textContent.trim()), 'Ruhige Lichter');
      assert.equal(await calm(), false, 'off while the system asks for nothing');
      await motion('reduce');
      await settles(true);
      assert.equal(await calm(), true, 'on when the system asks for less motion');
      await motion('no-preference');
      await settles(false);
      assert.equal(await calm(), false, 'off again with the system');
      await page.click('#calm');
      await motion('reduce');
      await motion('no-preference');
      await settles(false);
      assert.equal(await calm(), true, 'the player\'s choice stays');
      await page.reload();
      await page.waitForFunction(() => document.querySelectorAll('#log p').length > 0);
      assert.equal(await calm(), true, 'and is remembered');
      assert.deepEqual(page.errors, []);
    } finally {
      await page.close();
      await context.close();
    }
  });
});
