// The page as an app on a phone's home screen: Chromium finds it installable, once it has been opened
// it starts and plays again with no network at all, and a new build takes over at the next start.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { PHONE, SITE, launch, phonePage, serveSite, waitFor } from './browser.mjs';
import { startServer } from '../tools/serve.mjs';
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

test('a new build is announced while playing and taken at the next start', async () => {
  // A copy of the site whose build can change under the page.
  const root = mkdtempSync(join(tmpdir(), 'tidytown-site-'));
  cpSync(SITE, root, { recursive: true });
  const server = await startServer({ root, port: 0, quiet: true });
  try {
    const page = await phonePage(browser, PHONE);
    await page.goto(`http://127.0.0.1:${server.address().port}/`);
    await inPlay(page);
    await waitFor(page, () => buildKept(page), { what: 'the first build kept' });
    const first = await page.evaluate(async () => (await caches.keys()).join());

    const worker = join(root, 'service-worker.js');
    writeFileSync(worker, readFileSync(worker, 'utf8').replace(/const VERSION = '[^']*'/, "const VERSION = 'next'"));
    await page.reload();
    await waitFor(page, () => page.evaluate(() => window.tidyNewVersionReady === true), { what: 'the notice' });
    assert.match(await page.evaluate(() => document.getElementById('notice-text').textContent), /new version/);
    assert.equal(await page.evaluate(async () => (await caches.keys()).includes('tidytown-next')), true,
                 'the new build is fetched beside the one in play');

    await page.reload();
    await waitFor(page, async () => (await page.evaluate(async () => (await caches.keys()).join())) === 'tidytown-next',
                  { what: 'the new build to take over and the old one to go' });
    assert.notEqual(first, 'tidytown-next');
    await inPlay(page);
    await page.close();
  } finally {
    server.close();
    rmSync(root, { recursive: true, force: true });
  }
});
