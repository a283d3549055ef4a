// A finger's double tap on a Klondike ace sends it home; two taps further apart in time or in
// distance than a double tap's limits are two single taps. The touches carry exact times (see
// Touchscreen), so the margins around the limits can be small.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { driverPictures } from './support/driver.js';
import { Touchscreen, waitForPicture } from './support/screen.js';
import { chooseFromMenu, selectGame, useQuinterra } from './support/session.js';

const quinterra = useQuinterra();

// A double tap's second press begins at most 400 ms after the first and at most 8 screen pixels
// from it, horizontally and vertically.
const CASES = [
  { name: 'a second press 405 ms after the first', afterMs: 405, dx: 0, dy: 0, double: false },
  { name: 'a second press 9 pixels to the right', afterMs: 100, dx: 9, dy: 0, double: false },
  { name: 'a second press 9 pixels lower', afterMs: 100, dx: 0, dy: 9, double: false },
  {
    name: 'a second press 395 ms later, 8 pixels right and 8 lower',
    afterMs: 395,
    dx: 8,
    dy: 8,
    double: true,
  },
];

// Klondike deal 3 without Autocomplete, so that the ace of diamonds stays on column 3
// (client x 107 to 134, y 63 to 104); every press of the cases lands on it.
const ACE = { x: 112, y: 70 };
// A press on the stock draws: after the single taps of a case, the drawn cards show that the
// program has handled both taps, and, as the draw waits behind any flight of the ace, that no
// such flight began.
const STOCK = { x: 24, y: 25 };
// In the dialogs, client pixels: Select Variation's list, its Klondike item and its Ok button;
// the Options' Autocomplete check box and Ok button.
const VARIATION_LIST = { x: 100, y: 46 };
const KLONDIKE_ITEM = { x: 40, y: 82 };
const VARIATION_OK = { x: 104, y: 88 };
const AUTOCOMPLETE = { x: 22, y: 212 };
const OPTIONS_OK = { x: 104, y: 242 };

test('a double tap on an ace sends it home; taps beyond either limit do not', async (t) => {
  const second = ({ dx, dy }) => ({ x: ACE.x + dx, y: ACE.y + dy });
  const script = [
    'menu variation',
    'select 1013 Klondike',
    'ok',
    'menu options',
    'click 1023',
    'ok',
    'menu select-game',
    'text 1002 3',
    'ok',
    'idle',
    'screenshot dealt',
  ];
  for (const [index, c] of CASES.entries()) {
    const at = second(c);
    script.push(`tap ${ACE.x} ${ACE.y}`);
    script.push(
      ...(c.double
        ? [`dblclk ${at.x} ${at.y}`, `up ${at.x} ${at.y}`]
        : [`tap ${at.x} ${at.y}`, `tap ${STOCK.x} ${STOCK.y}`]),
    );
    script.push('idle', `screenshot case${index}`);
  }
  const pictures = driverPictures(script);
  // Each case changes the table, so that its picture cannot be there before its taps are handled.
  const shown = ['dealt', ...CASES.map((c, index) => `case${index}`)];
  for (let i = 1; i < shown.length; i += 1) {
    assert.notDeepEqual(
      pictures[shown[i]],
      pictures[shown[i - 1]],
      `${shown[i]} looks like ${shown[i - 1]}`,
    );
  }

  const page = await quinterra.open(t, { context: { hasTouch: true } });
  const touch = await Touchscreen.of(page);
  const tap = (at) => touch.tap(at);
  await chooseFromMenu(tap, 'variation');
  await tap(VARIATION_LIST);
  await tap(KLONDIKE_ITEM);
  await tap(VARIATION_OK);
  await chooseFromMenu(tap, 'options');
  await tap(AUTOCOMPLETE);
  await tap(OPTIONS_OK);
  await selectGame(page, tap, 3);
  await waitForPicture(page, pictures.dealt, 'Klondike deal 3');

  // Each case starts from the table that the one before it left.
  let failed = null;
  for (const [index, c] of CASES.entries()) {
    const skip = failed ? `the table is not as ${failed} should have left it` : false;
    await t.test(c.name, { skip }, async () => {
      failed = c.name;
      await touch.tap(ACE);
      await touch.tap(second(c), { afterMs: c.afterMs });
      if (!c.double) {
        await touch.tap(STOCK);
      }
      await waitForPicture(
        page,
        pictures[`case${index}`],
        c.double ? 'ace sent home' : `table after ${c.name}`,
      );
      failed = null;
    });
  }
  assert.deepEqual(page.quinterraErrors, []);
});
