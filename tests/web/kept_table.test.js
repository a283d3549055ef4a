// The game on the table, kept in localStorage with the records: a reload, the back button, a
// crashed tab, a discarded tab and "Play here" in a second tab each bring back the same table,
// pixel for pixel, and the records stay as they were until the game ends.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { waitFor } from './support/browser.js';
import { freeCellSevenDragPictures } from './support/driver.js';
import { expectPicture, mouseDrag, mouseTap, waitForPicture } from './support/screen.js';
import { chooseFromMenu, selectGame, useQuinterra } from './support/session.js';

const quinterra = useQuinterra();

const RECORDS = 'quinterra.records';
// Column 0's last card onto the first free cell, as freecell.test.js moves it.
const COLUMN_0_LAST_CARD = { x: 18, y: 125 };
const FIRST_FREE_CELL = { x: 18, y: 24 };

const pictures = freeCellSevenDragPictures(COLUMN_0_LAST_CARD, FIRST_FREE_CELL);

const stored = (page) => page.evaluate((key) => localStorage.getItem(key), RECORDS);
// The kept table's bytes in .reg text ("" once emptied), or null where none was ever kept.
const keptTable = (text) =>
  text?.match(/\[[^\]]*\\Freecell\][^[]*?"Table"=hex:([^\n]*)/)?.[1] ?? null;
const losses = (text) => Number.parseInt(text?.match(/"Loses"=dword:(\w+)/)?.[1] ?? '0', 16);

// The canvas as it is now, as PNG bytes: the picture the table must come back as.
async function canvasPicture(page) {
  const url = await page.evaluate(() => document.getElementById('screen').toDataURL('image/png'));
  return Buffer.from(url.split(',')[1], 'base64');
}

function waitForTitle(page, title) {
  return waitFor(page, (wanted) => document.title === wanted, title, {
    what: `the title "${title}"`,
  });
}

function waitForFirstFrame(page) {
  return waitFor(page, () => window.__quinterraPage.firstFrame !== null, undefined, {
    what: 'the first frame',
  });
}

// FreeCell game 7 dealt and its first card moved to a free cell, at rest.
async function moveACard(page) {
  await selectGame(page, (at) => mouseTap(page, at), 7);
  await waitForPicture(page, pictures.dealt, 'FreeCell game 7 dealt');
  await mouseDrag(page, COLUMN_0_LAST_CARD, FIRST_FREE_CELL, {
    whileHeld: () => waitForPicture(page, pictures.carried, 'the card carried to the free cell'),
  });
  await waitForPicture(page, pictures.dragged, 'the card moved to the free cell');
}

// A card moved, and the table kept: answers the canvas and the records as they then are.
async function playAMove(page) {
  await moveACard(page);
  const records = await stored(page);
  assert.ok(keptTable(records), 'a table is kept after the move');
  return { picture: await canvasPicture(page), records };
}

// The page's first frame is the kept table, its title the game's, its records untouched.
async function expectTableBack(page, kept, how) {
  await waitForFirstFrame(page);
  await expectPicture(page, kept.picture, `table after ${how}`, { firstFrame: true });
  assert.equal(await page.title(), 'Quinterra (7)');
  assert.equal(await stored(page), kept.records);
}

// Resigns the game on the table: recorded once, as lost, and its table emptied with it.
async function resign(page, lossesBefore) {
  await chooseFromMenu((at) => mouseTap(page, at), 'deal');
  await waitForTitle(page, 'Dialog'); // "Do you want to resign this game?"
  await page.keyboard.press('Enter');
  await waitFor(
    page,
    ([key, count]) =>
      Number.parseInt(localStorage.getItem(key)?.match(/"Loses"=dword:(\w+)/)?.[1] ?? '0', 16) ===
      count,
    [RECORDS, lossesBefore + 1],
    { what: 'the loss recorded' },
  );
  assert.equal(keptTable(await stored(page)), '');
}

test('a reload mid-deal, a reload mid-game and the back button bring back the table', async (t) => {
  const page = await quinterra.open(t);
  const start = await canvasPicture(page);
  // The opening deal is in flight: no action has finished, so none is kept.
  await selectGame(page, (at) => mouseTap(page, at), 7);
  await waitForTitle(page, 'Quinterra (7)');
  await page.reload();
  await waitForFirstFrame(page);
  await expectPicture(page, start, 'start after a reload mid-deal', { firstFrame: true });
  assert.equal(await page.title(), 'Quinterra');
  assert.equal(keptTable(await stored(page)), null);

  const kept = await playAMove(page);
  await page.reload();
  await expectTableBack(page, kept, 'a reload');

  await page.goto(new URL('manifest.webmanifest', page.url()).href);
  await page.goBack();
  await expectTableBack(page, kept, 'going back to the page');
  await resign(page, losses(kept.records));
  assert.deepEqual(page.quinterraErrors, []);
});

test('a tab crashed right after a move brings back the table in the next', async (t) => {
  const page = await quinterra.open(t);
  const kept = await playAMove(page);
  const crashed = page.waitForEvent('crash');
  const devtools = await page.context().newCDPSession(page);
  devtools.send('Page.crash').catch(() => {});
  await crashed;
  const next = await page.context().newPage();
  await next.goto(page.url());
  await expectTableBack(next, kept, 'a crash');
});

test('a tab discarded in the background brings back the table on its storage', async (t) => {
  const page = await quinterra.open(t);
  const kept = await playAMove(page);
  // A discarded tab is frozen and then dropped with no further word: a fresh browser profile
  // with the frozen tab's storage opens the page as the browser would reopen the tab.
  const devtools = await page.context().newCDPSession(page);
  await devtools.send('Page.setWebLifecycleState', { state: 'frozen' });
  const storageState = await page.context().storageState();
  const reopened = await quinterra.open(t, { context: { storageState } });
  await expectTableBack(reopened, kept, 'a discarded tab');
});

test('"Play here" moves the game to the second tab, the same table', async (t) => {
  const first = await quinterra.open(t);
  const kept = await playAMove(first);
  const second = await first.context().newPage();
  await second.goto(first.url());
  await waitFor(second, () => !document.getElementById('elsewhere').hidden, undefined, {
    what: 'the second tab finding the first',
  });
  await second.click('#play-here');
  await waitFor(first, () => !document.getElementById('elsewhere').hidden, undefined, {
    what: 'the first tab ending',
  });
  await expectTableBack(second, kept, '"Play here"');
  await resign(second, losses(kept.records));
});

test('a write the storage refused is made again when the page is hidden', async (t) => {
  const page = await quinterra.open(t, {
    initScripts: [
      () => {
        const setItem = Storage.prototype.setItem;
        Storage.prototype.setItem = function refusing(...args) {
          if (sessionStorage.getItem('refuse')) {
            throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
          }
          return setItem.apply(this, args);
        };
      },
    ],
  });
  await page.evaluate(() => sessionStorage.setItem('refuse', 'yes'));
  await moveACard(page);
  assert.equal(keptTable(await stored(page)), null);
  const picture = await canvasPicture(page);
  await page.evaluate(() => sessionStorage.removeItem('refuse'));
  // Leaving the page hides it: the table it could not write before is written then.
  await page.goto(new URL('manifest.webmanifest', page.url()).href);
  const records = await stored(page);
  assert.ok(keptTable(records), 'the table is kept once the page is hidden');
  await page.goBack();
  await expectTableBack(page, { picture, records }, 'a write made again as the page was left');
});
