// What every browser test shares: the local server over the built site, and Debian's Chromium driven
// headless as a phone (390 x 844 at a pixel ratio of 3, with touch) on its software GL.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { execFileSync } from 'node:child_process';
import puppeteer from 'puppeteer-core';
import { startServer } from '../tools/serve.mjs';

export const SITE = resolve(process.env.TIDY_SITE || new URL('../../build-web/site', import.meta.url).pathname);
export const PHONE = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
export const PHONE_LANDSCAPE = { ...PHONE, width: 844, height: 390, isLandscape: true };

function findChromium() {
  if (process.env.TIDY_CHROMIUM) return process.env.TIDY_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch { /* next */ }
  }
  throw new Error('no Chromium on PATH: install Debian\'s chromium or set TIDY_CHROMIUM');
}

export async function serveSite() {
  const server = await startServer({ root: SITE, port: 0, quiet: true });
  const { port } = server.address();
  return { server, url: `http://127.0.0.1:${port}/` };
}

// One browser with a profile of its own (its IndexedDB is the save), removed at close.
export async function launch({ extraArgs = [] } = {}) {
  const profile = mkdtempSync(join(tmpdir(), 'tidytown-chromium-'));
  const args = [
    '--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
    '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--disable-quic', '--autoplay-policy=user-gesture-required', `--user-data-dir=${profile}`,
    // A page hidden behind another keeps running its frames in a test, as a visible one would.
    '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
    ...extraArgs,
  ];
  // Chromium refuses to start as root inside its sandbox; a normal user keeps it.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: findChromium(), args, defaultViewport: null });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

// A page emulating a phone, with its console collected.
export async function phonePage(browser, viewport = PHONE) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  page.consoleLines = [];
  page.on('console', (m) => page.consoleLines.push(m.text()));
  page.on('pageerror', (e) => page.consoleLines.push('pageerror: ' + e.message));
  return page;
}

// The UI dump, parsed; null before the game answers.
export async function dumpUi(page) {
  const text = await page.evaluate(() => (window.tidyDumpUi ? window.tidyDumpUi() : ''));
  return text ? JSON.parse(text) : null;
}

export async function waitFor(page, fn, { timeout = 60000, interval = 200, what = 'a condition' } = {}) {
  const end = Date.now() + timeout;
  for (;;) {
    let v;
    try {
      v = await fn();
    } catch (e) {
      // The page may navigate meanwhile (a new build taking over reloads it): ask again.
      if (!/context was destroyed|Target closed|detached/i.test(String(e && e.message))) throw e;
    }
    if (v) return v;
    if (Date.now() > end) throw new Error(`timed out after ${timeout} ms waiting for ${what}\n` +
                                          (page.consoleLines || []).slice(-20).join('\n'));
    await new Promise((r) => setTimeout(r, interval));
  }
}
