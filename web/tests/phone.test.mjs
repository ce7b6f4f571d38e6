// The page as a phone lives with it: a notch and a home bar cover nothing a player presses, upright or
// turned; hidden, the game pauses, and shown ten minutes later it offers the offline earnings; the
// language switch turns the texts Chinese and stays; a save exported through the settings imports into a
// fresh profile, and a corrupt file is refused.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { PHONE, PHONE_LANDSCAPE, dumpUi, launch, phonePage, serveSite, waitFor } from './browser.mjs';

const SHOTS = process.env.TIDY_WEB_SHOTS || join(process.cwd(), '..', 'build-web', 'shots');

let site;
before(async () => { site = await serveSite(); });
after(() => site.server.close());

const find = (dump, path) => dump && dump.elements.find((e) => e.path === path);
const shown = (dump, form) => dump && dump.elements.some((e) => e.form === form && e.visible);
const toast = (dump) => ((dump && dump.elements.find((e) => e.form === 'UIMessage' && e.text)) || {}).text || '';
const pause = (ms) => new Promise((r) => setTimeout(r, ms));

// In play, with the dump's window pixels per CSS pixel.
async function inPlay(page) {
  await waitFor(page, () => page.evaluate(() => /Battle$/.test(window.tidyStateWalk ? window.tidyStateWalk() : '')),
                { what: 'the play state' });
  await pause(1000);
  const dump = await waitFor(page, async () => {
    const d = await dumpUi(page);
    return d && find(d, 'UIMain/btnSetting') ? d : null;
  }, { what: 'the HUD in the UI dump' });
  return { dump, scale: dump.window[0] / await page.evaluate(() => innerWidth) };
}

async function tap(page, scale, path) {
  const e = await waitFor(page, async () => {
    const x = find(await dumpUi(page), path);
    return x && x.interactable ? x : null;
  }, { what: `${path} to be pressable` });
  const [x, y, w, h] = e.visible || e.rect;
  await page.touchscreen.tap((x + w / 2) / scale, (y + h / 2) / scale);
}

// The page hidden and shown again, as a phone does when the player switches apps.
async function setHidden(page, hidden) {
  await page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

// Away ten minutes: the page's clock, which the game reads, jumps on.
async function awayTenMinutes(page) {
  await setHidden(page, true);
  await pause(500);
  await page.evaluate(() => {
    const now = Date.now.bind(Date);
    Date.now = () => now() + 600000;
  });
  await setHidden(page, false);
}

describe('a phone lives with the page', () => {
  let browser;
  before(async () => { browser = await launch(); });
  after(async () => { await browser.close(); });

  const shapes = [
    { viewport: PHONE, insets: [47, 0, 34, 0] },
    { viewport: PHONE_LANDSCAPE, insets: [0, 47, 21, 47] },
  ];
  for (const { viewport, insets } of shapes) {
    test(`at ${viewport.width}x${viewport.height} nothing that can be pressed lies under the notch or the home bar`, async () => {
      const page = await phonePage(browser, viewport);
      await page.goto(site.url + '?safe-area=' + insets.join(','));
      const { dump, scale } = await inPlay(page);
      const [top, right, bottom, left] = insets.map((v) => v * scale);
      const check = (d) => {
        const pressable = d.elements.filter((e) => e.interactable);
        assert.ok(pressable.length >= 5, 'the HUD has its buttons');
        for (const e of pressable) {
          const [x, y, w, h] = e.visible || e.rect;
          assert.ok(x >= left - 0.5 && y >= top - 0.5 && x + w <= d.window[0] - right + 0.5 && y + h <= d.window[1] - bottom + 0.5,
                    `${e.path} at ${[x, y, w, h]} lies in the insets`);
        }
      };
      check(dump);
      await tap(page, scale, 'UIMain/btnSetting');
      check(await waitFor(page, async () => {
        const d = await dumpUi(page);
        return shown(d, 'UISetting') && find(d, 'UISetting/panel/row_Save/btnExport').interactable ? d : null;
      }, { what: 'the settings panel' }));
      await page.close();
    });
  }

  test('hidden, the game offers nothing; shown ten minutes later it offers the offline earnings', async () => {
    const page = await phonePage(browser, PHONE);
    await page.goto(site.url + '?seed=5');
    await inPlay(page);
    await setHidden(page, true);
    await pause(800);
    assert.ok(!shown(await dumpUi(page), 'UIOffline'), 'no offer while away');
    await setHidden(page, false);
    await pause(800);
    assert.ok(!shown(await dumpUi(page), 'UIOffline'), 'a second away offers nothing');
    await awayTenMinutes(page);
    await waitFor(page, async () => shown(await dumpUi(page), 'UIOffline'), { what: 'the offline earnings', timeout: 15000 });
    await page.close();
  });

  test('the language switch turns what shows Chinese at once, in the face the page carries, and a reload keeps it', async () => {
    const page = await phonePage(browser, PHONE);
    await page.goto(site.url + '?seed=5');
    const { scale } = await inPlay(page);
    await tap(page, scale, 'UIMain/btnSetting');
    await tap(page, scale, 'UISetting/panel/row_Language/btnLanguage');
    const label = async (path) => (find(await dumpUi(page), path) || {}).text;
    await waitFor(page, async () => await label('UISetting/panel/row_Language/btnLanguage/lb_state') === '中文',
                  { what: 'the panel in Chinese' });
    assert.equal(await label('UIMain/btnTask/label'), '任务');
    assert.ok(!page.consoleLines.some((l) => /no fallback face/.test(l)), page.consoleLines.join('\n'));
    mkdirSync(SHOTS, { recursive: true });
    writeFileSync(join(SHOTS, 'settings-zh-390x844.png'), await page.screenshot());
    await pause(1500);  // the save reaches IndexedDB within a second
    await page.reload();
    await inPlay(page);
    assert.equal(await label('UIMain/btnTask/label'), '任务');
    await page.close();
  });
});

describe('the save moves out and back in', () => {
  test('exported, it imports into a fresh profile with the same gold; a corrupt file is refused', async () => {
    const downloads = mkdtempSync(join(tmpdir(), 'tidytown-downloads-'));
    const first = await launch();
    let gold;
    let exported;
    try {
      const page = await phonePage(first, PHONE);
      await page.goto(site.url + '?seed=5');
      const { scale } = await inPlay(page);
      // Gold of its own to carry over: the offline earnings, collected.
      await awayTenMinutes(page);
      await waitFor(page, async () => shown(await dumpUi(page), 'UIOffline'), { what: 'the offline earnings' });
      await pause(800);  // its opening animation over, the button is where the dump says
      await tap(page, scale, 'UIOffline/panel/btnClose');
      gold = await waitFor(page, async () => {
        const d = await dumpUi(page);
        const text = (find(d, 'UIPlayer/header/gold/lb_gold') || {}).text;
        return !shown(d, 'UIOffline') && text && text !== '0' ? text : null;
      }, { what: 'the gold collected' });
      const cdp = await page.target().createCDPSession();
      await cdp.send('Page.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
      await tap(page, scale, 'UIMain/btnSetting');
      await pause(800);
      await tap(page, scale, 'UISetting/panel/row_Save/btnExport');
      exported = await waitFor(page, () => readdirSync(downloads).find((f) => /^tidytown-save-.*\.sqlite3$/.test(f)),
                               { what: 'the download' });
      assert.match(toast(await dumpUi(page)), /tidytown-save-/);
    } finally {
      await first.close();
    }

    const fresh = await launch();
    try {
      const page = await phonePage(fresh, PHONE);
      await page.goto(site.url + '?seed=6');
      const { scale } = await inPlay(page);
      assert.notEqual((find(await dumpUi(page), 'UIPlayer/header/gold/lb_gold') || {}).text, gold);
      const choose = async (file) => {
        const [chooser] = await Promise.all([page.waitForFileChooser(),
                                             tap(page, scale, 'UISetting/panel/row_Save/btnImport')]);
        await chooser.accept([file]);
      };
      await tap(page, scale, 'UIMain/btnSetting');
      await pause(800);
      const bytes = readFileSync(join(downloads, exported));
      const corrupt = join(downloads, 'corrupt.sqlite3');
      writeFileSync(corrupt, Buffer.concat([bytes.subarray(0, 1024), Buffer.alloc(bytes.length - 1024, 0x5a)]));
      await choose(corrupt);
      await waitFor(page, async () => /cannot be imported/.test(toast(await dumpUi(page))), { what: 'the refusal' });
      assert.ok(shown(await dumpUi(page), 'UISetting'), 'the game plays on');
      // The good file: the page starts again on it.
      await choose(join(downloads, exported));
      await page.waitForNavigation({ timeout: 30000 });
      await inPlay(page);
      await waitFor(page, async () => (find(await dumpUi(page), 'UIPlayer/header/gold/lb_gold') || {}).text === gold,
                    { what: `the imported gold ${gold}` });
    } finally {
      await fresh.close();
      rmSync(downloads, { recursive: true, force: true });
    }
  });
});
