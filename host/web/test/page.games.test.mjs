// The page played with scripted keys and a fixed clock, whole games against
// the replay tool's pages for the same keys and clock.
import assert from 'node:assert/strict';
import {describe, test} from 'node:test';
import {Enter, replay, toScript, waitForPicture} from './harness.mjs';
import {noPageLoggedAProblem, playAgainstReplay, server} from './page_session.mjs';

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

noPageLoggedAProblem();
