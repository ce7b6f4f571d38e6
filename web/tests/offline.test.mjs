// The page as an app on a phone's home screen: Chromium finds it installable, and once it has been
// opened it starts and plays again with no network at all.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { PHONE, launch, phonePage, serveSite, waitFor } from './browser.mjs';
import { inPlay } from './helpers.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser.close(); });

// Every file of the build in the service worker's cache.
const buildKept = (page) => page.evaluate(async () => {
  const names = (await caches.keys()).filter((n) => n.startsWith('tidytown-'));
  if (names.length !== 1) return false;
  const kept = await (await caches.open(names[0])).keys();
  return kept.length >= 10 && kept.some((r) => r.url.endsWith('tidytown.wasm'));
});

test('installable, and a second start plays with the network cut', async () => {
  // A server of this test's own, so that cutting the network can mean stopping it.
  const site = await serveSite();
  const page = await phonePage(browser, PHONE);
  await page.goto(site.url);
  await inPlay(page);
  await waitFor(page, () => buildKept(page), { what: 'the build in the service worker\'s cache' });

  const cdp = await page.createCDPSession();
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors, [], 'Chromium reports the page installable');
  const manifest = await cdp.send('Page.getAppManifest');
  assert.deepEqual(manifest.errors, []);

  await new Promise((done) => site.server.close(done));
  site.server.closeAllConnections?.();
  await page.setOfflineMode(true);
  await page.reload();
  const { dump } = await inPlay(page);
  assert.ok(dump.elements.length > 10, 'the game is in play, offline');
  assert.ok(await page.evaluate(() => window.tidyFirstFrame > 0), 'and drawing');
  await page.close();
});
