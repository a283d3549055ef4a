// What every test file shares: the site served and one Chromium for all its tests, a fresh
// context and page for each test, and the moves that reach a game through the menu.
import { after, before } from 'node:test';

import { launchChromium, openQuinterra, waitFor } from './browser.js';
import { MENU_BUTTON, menuItem } from './screen.js';
import { serveSite } from './site.js';

// Call at the top of a test file (NAME.test.js, which node --test finds). open(t, options) gives
// a page for test t, closed after it; options.context goes to Playwright's newContext (hasTouch,
// a viewport, ...), options.initScripts run in the page before its own scripts, options.prepare(context) before
// the page opens. The server
// is session.site: its url, and close() to take it away.
export function useQuinterra() {
  const session = {};
  before(async () => {
    session.site = await serveSite();
    session.browser = await launchChromium();
  });
  after(async () => {
    await session.browser?.close();
    await session.site?.close();
  });
  session.open = async (t, options) => {
    const page = await openQuinterra(session.browser, session.site, options);
    t.after(() => page.context().close());
    return page;
  };
  return session;
}

// Waits until the program's focused edit field has the page's text field: typing reaches it.
export function waitForTextEntry(page) {
  return waitFor(
    page,
    () => document.activeElement === document.getElementById('text-entry'),
    undefined,
    {
      what: 'the focus on the text field of an edit field',
    },
  );
}

// The menu's item, each press made by tap(clientPoint).
export async function chooseFromMenu(tap, item) {
  await tap(MENU_BUTTON);
  await tap(menuItem(item));
}

// Deals game number through "Select game #": the number typed, Enter for OK.
export async function selectGame(page, tap, number) {
  await chooseFromMenu(tap, 'select-game');
  await waitForTextEntry(page);
  await page.keyboard.type(String(number));
  await page.keyboard.press('Enter');
}
