// The screen drawn piece by piece, as the page draws only what changed,
// against the same screen drawn whole after a resize: at whole-number
// scales, at a smoothed scale and shrunk, no seam or stale pixel remains.
import assert from 'node:assert/strict';
import {test} from 'node:test';
import {Enter, launch, openPage, setUp, typeChunk} from './harness.mjs';

let server, browser;
setUp(launch, (s, b) => {
  server = s;
  browser = b;
});

const quiet = (page, ms) => page.waitForFunction(
    (ms) => window.pagesDrawn > 0 && performance.now() - window.drawTimes.at(-1) > ms, {polling: 50}, ms);

// The screen canvas's pixels, read in the page through a copy made for reading.
const screenPixels = (page) => page.evaluate(() => {
  const c = document.getElementById('screen');
  const copy = document.createElement('canvas');
  copy.width = c.width;
  copy.height = c.height;
  const context = copy.getContext('2d', {willReadFrequently: true});
  context.drawImage(c, 0, 0);
  return {width: c.width, height: c.height,
          data: Array.from(new Uint32Array(context.getImageData(0, 0, c.width, c.height).data.buffer))};
});

const kSmoothingSlack = 12;
// The largest difference of the colour channels of two pixels.
const channelDifference = (a, b) => Math.max(...[0, 8, 16].map((shift) => Math.abs(((a >>> shift) & 255) - ((b >>> shift) & 255))));

// Window sizes whose pictures are scaled by different whole numbers and
// smoothed by different amounts, one of them shrunk.
const sizes = [{width: 800, height: 600}, {width: 1400, height: 1050}, {width: 1280, height: 700},
               {width: 420, height: 300}];

test('a spin drawn piece by piece shows what one whole drawing shows', async () => {
  for (const size of sizes) await compareDrawings(server.url, size, `a window of ${size.width} x ${size.height}`);
});

// Plays to the repayment hint at one window size and compares the screens.
async function compareDrawings(url, size, why) {
  const page = await openPage(browser, `${url}?clock=10:00:00.50`, size);
  try {
    await quiet(page, 300);
    // Typed echoes, the spin's light panels and the scoring, up to the repayment hint.
    await typeChunk(page, [{key: 'Backspace'}, '40', Enter]);
    await page.waitForFunction(() => window.pagesDrawn > 20, {polling: 50});
    await quiet(page, 300);
    const pieces = await screenPixels(page);
    await page.setViewport({...size, width: size.width + 7});
    await page.setViewport(size);
    await page.waitForFunction((w) => document.getElementById('screen').width === w, {}, pieces.width);
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve))));
    const whole = await screenPixels(page);
    assert.equal(whole.height, pieces.height, `${why}: the canvas keeps its size`);
    // Smoothing a clipped drawing may weigh a seam's two page pixels a few
    // levels apart from the whole drawing; a pixel left from an earlier
    // picture differs by far more.
    let count = 0, first = -1, most = 0;
    for (let i = 0; i < whole.data.length; ++i) {
      const off = channelDifference(whole.data[i], pieces.data[i]);
      most = Math.max(most, off);
      if (off > kSmoothingSlack && count++ === 0) first = i;
    }
    const at = first < 0 ? '' : `, the first at ${first % whole.width},${Math.floor(first / whole.width)}`;
    assert.equal(count, 0, `${why} (${whole.width} x ${whole.height}): ${count} pixels differ by more ` +
                           `than ${kSmoothingSlack} levels${at}; the largest difference ${most}`);
    assert.deepEqual(page.errors, []);
  } finally {
    await page.close();
  }
}
