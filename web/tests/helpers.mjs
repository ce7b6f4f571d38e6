// What more than one browser test reads from the game: elements of the UI dump, and the moment the game
// is in play.
import { dumpUi, waitFor } from './browser.mjs';

export const find = (dump, path) => dump && dump.elements.find((e) => e.path === path);
export const textOf = (dump, path) => (find(dump, path) || {}).text;

// The play state reached, the HUD up; the dump is in the game's window pixels, which the page draws at
// its pixel ratio: a CSS point is `scale` of them.
export async function inPlay(page) {
  await waitFor(page, () => page.evaluate(() => /Battle$/.test(window.tidyStateWalk ? window.tidyStateWalk() : '')),
                { what: 'the play state' });
  // The header shows the wallet from the frame after the state is reached.
  await new Promise((r) => setTimeout(r, 1000));
  const dump = await waitFor(page, async () => {
    const d = await dumpUi(page);
    return d && find(d, 'UIMain/btnShop') && find(d, 'UIPlayer/header/gold/lb_gold') ? d : null;
  }, { what: 'the HUD in the UI dump' });
  const cssWidth = await page.evaluate(() => innerWidth);
  return { dump, scale: dump.window[0] / cssWidth };
}
