// What the page's test files share (page.*.test.mjs): the served page and
// one browser for a file's tests, in the engine SPIEL_BROWSER names
// (chromium or firefox; harness.mjs), and ways to play against the replay.
import assert from 'node:assert/strict';
import {test} from 'node:test';
import {Enter, consoleProblems, launch, openPage, playGame, replay, setUp, toScript,
        waitForPicture} from './harness.mjs';

export let server, browser;
setUp(launch, (s, b) => {
  server = s;
  browser = b;
});

export function playAgainstReplay(url, clock, chunks) {
  return playGame(browser, url, clock, chunks);
}

// The goal question answered with 19 by `steps`: the game must reach the goal
// as the replay does; `check` looks at the page afterwards. `open` opens the
// page at the server `url`.
export async function answersNineteen(steps, check = async () => {},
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

// The last test of a file: no page it opened logged an error or a warning.
export function noPageLoggedAProblem() {
  test('no page logged an error or a warning', () => {
    assert.deepEqual(consoleProblems, []);
  });
}
