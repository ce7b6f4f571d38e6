// The web build's figures beside the desktop's, in one run on this machine:
//   - download: the page's files, raw and gzip;
//   - start: navigation to the first frame on screen in headless Chromium (a phone, a fresh profile each
//     time; then a second visit, the build in the service worker's cache), and the desktop game's first
//     frame (bench/startup.sh);
//   - frame: the town played by the bot at 390x844 for a while, in the page (SwiftShader) and in the
//     desktop window (llvmpipe under Xvfb), milliseconds a frame;
//   - heap calls of a steady frame in the page (the town on screen, nobody touching it), from a page
//     built to count them:
//       emcmake cmake -S . -B build-web-count -DTIDY_WEB_COUNT_ALLOCATIONS=ON -DTIDY_BUILD_TESTS=OFF \
//         -DTIDY_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=Release && cmake --build build-web-count
//   node bench/web/figures.mjs [runs]     (after scripts/web/build.sh and scripts/build.sh)
import { gzipSync } from 'node:zlib';
import { existsSync, readFileSync, mkdtempSync, rmSync } from 'node:fs';
import { spawnSync } from 'node:child_process';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { launch, phonePage, serveSite, waitFor, SITE, PHONE } from '../../web/tests/browser.mjs';
import { startServer } from '../../web/tools/serve.mjs';

const ROOT = resolve(new URL('../..', import.meta.url).pathname);
const RUNS = Number(process.argv[2] || 5);
const PLAY_SECONDS = 20;
const median = (v) => { const s = [...v].sort((a, b) => a - b); const m = s.length >> 1; return s.length % 2 ? s[m] : (s[m - 1] + s[m]) / 2; };
const mb = (n) => (n / 1048576).toFixed(2) + ' MB';

// --- download
let raw = 0, gz = 0;
console.log('download:');
for (const f of ['tidytown.wasm', 'tidytown.data', 'tidytown.js', 'tidytown-page.js', 'index.html', 'tidytown-page.css']) {
  const bytes = readFileSync(join(SITE, f));
  const zipped = gzipSync(bytes, { level: 9 }).length;
  raw += bytes.length; gz += zipped;
  console.log(`  ${f.padEnd(18)} ${mb(bytes.length).padStart(9)} raw, ${mb(zipped).padStart(9)} gzip`);
}
console.log(`  ${'all'.padEnd(18)} ${mb(raw).padStart(9)} raw, ${mb(gz).padStart(9)} gzip`);

// --- start
const site = await serveSite();
const starts = [];
for (let i = 0; i < RUNS; ++i) {
  const browser = await launch();
  const page = await phonePage(browser, PHONE);
  await page.goto(site.url);
  starts.push(await waitFor(page, () => page.evaluate(() => window.tidyFirstFrame), { what: 'the first frame' }));
  await browser.close();
}
// The second visit: the same profile, the build now in the service worker's cache.
const seconds = [];
for (let i = 0; i < RUNS; ++i) {
  const browser = await launch();
  const first = await phonePage(browser, PHONE);
  await first.goto(site.url);
  await waitFor(first, () => first.evaluate(() => window.tidyOfflineReady && window.tidyFirstFrame), { what: 'the cached build' });
  await waitFor(first, () => first.evaluate(async () => (await caches.keys()).length === 1 &&
    (await (await caches.open((await caches.keys())[0])).keys()).length >= 10), { what: 'every file cached' });
  await first.close();
  const again = await phonePage(browser, PHONE);
  await again.goto(site.url);
  seconds.push(await waitFor(again, () => again.evaluate(() => window.tidyFirstFrame), { what: 'the first frame' }));
  await browser.close();
}
const desktopStart = spawnSync('bash', [join(ROOT, 'bench/startup.sh'), 'build'], {
  cwd: ROOT, encoding: 'utf8', env: { ...process.env, RUNS: String(RUNS) },
});
const desktopFirst = /median first frame: build ([\d.]+) ms/.exec(desktopStart.stdout || '');
console.log(`start: page ${median(starts).toFixed(0)} ms to the first frame on a first visit, ${median(seconds).toFixed(0)} ms on a second ` +
            `(medians of ${RUNS}: ${starts.map((s) => s.toFixed(0)).join(', ')}; ${seconds.map((s) => s.toFixed(0)).join(', ')}), ` +
            `desktop ${desktopFirst ? desktopFirst[1] + ' ms' : 'not measured (' + (desktopStart.stderr || '').trim().split('\n').pop() + ')'}`);

// --- frame
{
  const browser = await launch();
  const page = await phonePage(browser, { ...PHONE, deviceScaleFactor: 1 });
  await page.goto(site.url + '?autoplay=1&seed=1');
  await waitFor(page, () => page.evaluate(() => window.tidyFirstFrame), { what: 'the first frame' });
  // How much of that the page's own thread works (the game, its GL calls): the rest it waits for the
  // GPU process, where SwiftShader rasterises.
  const cdp = await page.createCDPSession();
  await cdp.send('Profiler.enable');
  await cdp.send('Profiler.start');
  const ms = await page.evaluate((seconds) => new Promise((done) => {
    let frames = 0;
    const start = performance.now();
    const tick = () => {
      ++frames;
      if (performance.now() - start < seconds * 1000) requestAnimationFrame(tick);
      else done((performance.now() - start) / frames);
    };
    requestAnimationFrame(tick);
  }), PLAY_SECONDS);
  const { profile } = await cdp.send('Profiler.stop');
  const idleIds = new Set(profile.nodes.filter((n) => n.callFrame.functionName === '(idle)').map((n) => n.id));
  let idle = 0, all = 0;
  profile.samples.forEach((id, i) => { all += profile.timeDeltas[i]; if (idleIds.has(id)) idle += profile.timeDeltas[i]; });
  const busy = all > 0 ? 1 - idle / all : 0;
  await browser.close();
  const save = mkdtempSync(join(tmpdir(), 'tidytown-frames-'));
  const desktop = spawnSync('xvfb-run', ['-a', '-s', '-screen 0 1280x1400x24', join(ROOT, 'build/tidytown'), '--autoplay',
                                         '--seed', '1', '--size', '390x844', '--seconds', String(PLAY_SECONDS), '--verbose',
                                         '--save', join(save, 'prefs.sqlite3')], { encoding: 'utf8' });
  rmSync(save, { recursive: true, force: true });
  const d = /frames after the first in [\d.]+ s, ([\d.]+) ms a frame/.exec((desktop.stderr || '') + (desktop.stdout || ''));
  console.log(`frame at 390x844, the bot playing ${PLAY_SECONDS} s: page ${ms.toFixed(1)} ms (SwiftShader, pixel ratio 1; ` +
              `its own thread busy ${(busy * 100).toFixed(0)} %, ${(busy * ms).toFixed(1)} ms a frame), ` +
              `desktop ${d ? Number(d[1]).toFixed(1) + ' ms' : 'not measured'} (llvmpipe under Xvfb)`);
}
site.server.close();

// --- heap calls of a steady frame
const countSite = process.env.TIDY_COUNT_SITE || join(ROOT, 'build-web-count/site');
if (!existsSync(join(countSite, 'tidytown.js'))) {
  console.log(`heap calls: no counting page in ${countSite} (see the top of this file)`);
} else {
  const server = await startServer({ root: countSite, port: 0, quiet: true });
  const browser = await launch();
  const page = await phonePage(browser, { ...PHONE, deviceScaleFactor: 1 });
  await page.goto(`http://127.0.0.1:${server.address().port}/?seed=1`);
  await waitFor(page, () => page.evaluate(() => window.tidyFirstFrame), { what: 'the first frame' });
  await new Promise((r) => setTimeout(r, 15000));  // the town settles (pools filled, labels laid out)
  const r = await page.evaluate(() => new Promise((done) => {
    const count = () => Module.ccall('tidy_allocations', 'number');
    const before = count();
    let frames = 0;
    const start = performance.now();
    const tick = () => {
      ++frames;
      if (performance.now() - start < 10000) requestAnimationFrame(tick);
      else done({ frames, calls: count() - before, boot: before });
    };
    requestAnimationFrame(tick);
  }));
  console.log(`heap calls: ${(r.calls / r.frames).toFixed(3)} a frame over ${r.frames} steady frames of the drawn town ` +
              `(C++ allocations; ${r.boot} before, while loading)`);
  await browser.close();
  server.close();
}
