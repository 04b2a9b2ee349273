// The page installable and offline: the manifest and its icons, the worker
// that keeps the files, and the page when the cache or the worker fails.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {describe, test} from 'node:test';
import {Enter, engine, openPage, replay, serve, toScript, typeChunk, versionsShown, waitForPicture, webDir, writeBuild}
    from './harness.mjs';
import {decodeIndexedPng} from '../indexed_png.mjs';
import {answersNineteen, browser, noPageLoggedAProblem, server} from './page_session.mjs';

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

noPageLoggedAProblem();
