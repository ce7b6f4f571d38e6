// The game in a phone's browser: it boots, steers by touch, taps its buttons, draws a real picture in
// both orientations, keeps its save across reloads, lets one tab at a time play a save, lets the bot
// play, and says plainly what is wrong when the browser cannot show it.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { PHONE, PHONE_LANDSCAPE, dumpUi, launch, phonePage, serveSite, waitFor } from './browser.mjs';
import { find, inPlay, textOf } from './helpers.mjs';

const SHOTS = process.env.TIDY_WEB_SHOTS || join(process.cwd(), '..', 'build-web', 'shots');
mkdirSync(SHOTS, { recursive: true });

let site;
before(async () => { site = await serveSite(); });
after(() => site.server.close());

async function tap(page, dump, scale, path) {
  const e = find(dump, path);
  assert.ok(e, `${path} is in the UI dump`);
  assert.ok(e.interactable, `${path} can be pressed`);
  const [x, y, w, h] = e.rect;
  await page.touchscreen.tap((x + w / 2) / scale, (y + h / 2) / scale);
}

// A finger held on the town and moved: the joystick the game shows where it was pressed.
async function drag(page, from, to, ms) {
  const steps = Math.max(2, Math.round(ms / 50));
  await page.touchscreen.touchStart(from[0], from[1]);
  for (let i = 1; i <= steps; ++i) {
    const t = i / steps;
    await page.touchscreen.touchMove(from[0] + (to[0] - from[0]) * t, from[1] + (to[1] - from[1]) * t);
    await new Promise((r) => setTimeout(r, 50));
  }
  await page.touchscreen.touchEnd();
}

const bagCount = (dump) => Number((textOf(dump, 'BagCapacity') || '0/0').split('/')[0]);

describe('a phone plays the page', () => {
  let browser;
  before(async () => { browser = await launch(); });
  after(async () => { await browser.close(); });

  test('boots to the play state, steers by touch, picks up rubbish and opens and closes a panel', async () => {
    const page = await phonePage(browser, PHONE);
    await page.goto(site.url + '?seed=7');
    const { dump, scale } = await inPlay(page);
    assert.equal(scale, PHONE.deviceScaleFactor, 'the game draws at the device pixel ratio');
    const walk = await page.evaluate(() => window.tidyStateWalk());
    assert.match(walk, /Loading -> InitManger -> LoadAsset -> Login -> Main -> Battle$/);
    assert.equal(bagCount(dump), 0);
    assert.match(textOf(dump, 'UIMain/hint/lb_hint') || '', /finger/, 'a touch screen\'s first hint speaks of fingers');
    // Browsers refuse sound before the player's first touch (headless Chromium lets it start anyway);
    // the game's device is there and plays once the player has touched.
    const audioState = () => page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext || {}).state);

    // Walk about the town by touch until something is picked up.
    const centre = [PHONE.width / 2, PHONE.height * 0.62];
    const ways = [[0, -120], [120, 0], [0, 120], [-120, 0], [90, -90], [-90, 90]];
    let picked = 0;
    for (let i = 0; i < ways.length * 2 && picked === 0; ++i) {
      const [dx, dy] = ways[i % ways.length];
      await drag(page, centre, [centre[0] + dx, centre[1] + dy], 1500);
      picked = bagCount(await dumpUi(page));
    }
    assert.ok(picked > 0, 'a touch drag walks the hero into rubbish and it goes into the bag');
    assert.equal(await audioState(), 'running', 'the first touch starts the sound');

    // A tap on a HUD button opens its panel; Escape (a phone's back) closes it.
    const before = await dumpUi(page);
    await tap(page, before, scale, 'UIMain/btnShop');
    const opened = await waitFor(page, async () => {
      const d = await dumpUi(page);
      return d && d.elements.some((e) => e.form !== 'UIMain' && e.form !== 'UIPlayer' && /close/i.test(e.path)) ? d : null;
    }, { what: 'the shop panel' });
    const panelForm = opened.elements.find((e) => /close/i.test(e.path) && e.form !== 'UIMain').form;
    await page.keyboard.press('Escape');
    await waitFor(page, async () => {
      const d = await dumpUi(page);
      return d && !d.elements.some((e) => e.form === panelForm);
    }, { what: `${panelForm} to close on Escape` });
    await page.close();
  });

  for (const viewport of [PHONE, PHONE_LANDSCAPE]) {
    test(`draws the town with the HUD in its corners at ${viewport.width}x${viewport.height}`, async () => {
      const page = await phonePage(browser, viewport);
      await page.goto(site.url + '?seed=7');
      const { dump, scale } = await inPlay(page);
      await new Promise((r) => setTimeout(r, 1500));
      const file = join(SHOTS, `town-${viewport.width}x${viewport.height}.png`);
      const png = await page.screenshot({ encoding: 'base64' });
      writeFileSync(file, Buffer.from(png, 'base64'));
      // Count the picture's colours (in steps of 16 per channel) and look at where the HUD is.
      const colours = await page.evaluate(async (b64) => {
        const img = new Image();
        img.src = 'data:image/png;base64,' + b64;
        await img.decode();
        const c = new OffscreenCanvas(img.width, img.height);
        const g = c.getContext('2d');
        g.drawImage(img, 0, 0);
        const px = g.getImageData(0, 0, img.width, img.height).data;
        const seen = new Set();
        for (let i = 0; i < px.length; i += 4 * 7) seen.add((px[i] >> 4) << 8 | (px[i + 1] >> 4) << 4 | (px[i + 2] >> 4));
        return seen.size;
      }, png);
      assert.ok(colours >= 60, `a real picture, not a blank or flat one (${colours} colours; see ${file})`);
      const w = dump.window[0], h = dump.window[1];
      const corner = (path) => {
        const [x, y, ew, eh] = find(dump, path).rect;
        return [x + ew / 2 < w / 2 ? 'left' : 'right', y + eh / 2 < h / 2 ? 'top' : 'bottom'].join(' ');
      };
      assert.equal(corner('UIPlayer/header/gold/lb_gold'), 'left top');
      assert.equal(corner('UIMain/btnShop'), 'right bottom');
      assert.equal(corner('UIMain/btnAchievement'), 'left bottom');
      assert.ok(dump.window[0] === Math.round(viewport.width * scale), 'the game fills the page');
      await page.close();
    });
  }
});

describe('the save in the browser', () => {
  let browser;
  before(async () => { browser = await launch(); });
  after(async () => { await browser.close(); });

  test('the bot plays ten game minutes in the page and reaches the first hire', async () => {
    const page = await phonePage(browser, PHONE);
    await page.goto(site.url + '?headless=1&autoplay=1&seed=1&seconds=600&report=/tmp/report&dump-ui=/tmp/end.json');
    await waitFor(page, () => page.evaluate(() => window.tidyExitCode !== undefined), { timeout: 240000, what: 'the run to end' });
    assert.equal(await page.evaluate(() => window.tidyExitCode), 0);
    const read = (path) => page.evaluate((p) => Module.FS.readFile(p, { encoding: 'utf8' }), path);
    const milestones = JSON.parse(await read('/tmp/report/milestones.json'));
    assert.ok(milestones.first_sale > 0 && milestones.first_hire > 0, JSON.stringify(milestones));
    const end = JSON.parse(await read('/tmp/end.json'));
    // The save reaches the browser's storage before the next page opens.
    await waitFor(page, () => page.evaluate(() => window.tidyLastPersist > 0), { what: 'the save to be stored' });
    await page.close();

    // A reload of the game finds what the bot left: gold, the hero's level and what was unlocked.
    const again = await phonePage(browser, PHONE);
    await again.goto(site.url + '?seed=1');
    const { dump } = await inPlay(again);
    const gold = (d) => Number(String(textOf(d, 'UIPlayer/header/gold/lb_gold')).replace(/[^\d.]/g, ''));
    assert.ok(gold(end) > 0, 'the bot earned gold');
    assert.equal(textOf(dump, 'UIPlayer/header/gold/lb_gold'), textOf(end, 'UIPlayer/header/gold/lb_gold'));
    assert.equal(textOf(dump, 'BagCapacity/jindutiao/level/lb_level'), textOf(end, 'BagCapacity/jindutiao/level/lb_level'));
    const worldLabels = (d) => d.elements.filter((e) => !e.form && e.text).map((e) => e.path + '=' + e.text).sort();
    assert.deepEqual(worldLabels(dump).filter((l) => !l.startsWith('BagCapacity')),
                     worldLabels(end).filter((l) => !l.startsWith('BagCapacity')), 'the same pads and houses');

    // A second tab on the same save says so and does not start; the first keeps saving.
    const second = await phonePage(browser, PHONE);
    await second.goto(site.url);
    await waitFor(second, () => second.evaluate(() => window.tidySaveInUse === true), { what: 'the in-use notice' });
    assert.match(await second.evaluate(() => document.getElementById('notice-text').textContent), /already open/);
    assert.equal(await second.evaluate(() => typeof window.tidyDumpUi), 'undefined', 'the second tab runs no game');
    // Back to the first tab (a hidden tab draws no frames, so it has nothing new to store).
    await again.bringToFront();
    const stored = await again.evaluate(() => window.tidyLastPersist || 0);
    await waitFor(again, () => again.evaluate((t) => (window.tidyLastPersist || 0) > t, stored),
                  { what: 'the first tab to store its save again' });
    await second.close();
    await again.close();
  });
});

// A phone's page in a browser of its own (these tests change the browser or the page's world), closed
// after; and the message the page shows.
async function withOwnPhone(extraArgs, use) {
  const browser = await launch({ extraArgs });
  try {
    await use(await phonePage(browser, PHONE));
  } finally {
    await browser.close();
  }
}
const noticeText = (page) => waitFor(page, () => page.evaluate(() => document.body.dataset.notice), { what: 'the notice' });

describe('a browser that cannot play', () => {
  test('without WebGL2 the page says so', () => withOwnPhone(['--disable-webgl2'], async (page) => {
    await page.goto(site.url);
    assert.match(await noticeText(page), /WebGL2/);
    assert.equal(await page.evaluate(() => document.getElementById('notice').hidden), false);
  }));

  test('a browser that keeps no storage plays from memory, says so, and takes a script by address',
       () => withOwnPhone([], async (page) => {
    // As private browsing may: the database cannot be opened.
    await page.evaluateOnNewDocument(() => {
      IDBFactory.prototype.open = function () { throw new DOMException('refused', 'SecurityError'); };
    });
    const script = '{"at":1,"dump":"/tmp/scripted.json"}\n{"at":1.5,"quit":true}\n';
    await page.goto(site.url + '?headless=1&script=' + encodeURIComponent('data:text/plain,' + script));
    assert.match(await noticeText(page), /progress will not be kept/);
    await waitFor(page, () => page.evaluate(() => window.tidyExitCode !== undefined), { what: 'the script to end' });
    assert.equal(await page.evaluate(() => window.tidyExitCode), 0);
    const dump = JSON.parse(await page.evaluate(() => Module.FS.readFile('/tmp/scripted.json', { encoding: 'utf8' })));
    assert.ok(find(dump, 'UIMain/btnShop'), 'the game played from memory and the script ran');
  }));

  test('a failed download says so and offers to try again', () => withOwnPhone([], async (page) => {
    await page.setRequestInterception(true);
    page.on('request', (r) => (r.url().endsWith('.wasm') ? r.abort() : r.continue()));
    await page.goto(site.url);
    assert.match(await noticeText(page), /could not start/);
    assert.equal(await page.evaluate(() => document.getElementById('notice-retry').hidden), false);
  }));
});
