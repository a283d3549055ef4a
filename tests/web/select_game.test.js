// "Select game #" typed through the page's hidden text field: typed keys, Backspace, the arrow
// keys and an inserted chunk reach the dialog's digits-only edit field, and Enter deals the
// number typed.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { driverPictures } from './support/driver.js';
import { mouseTap, waitForPicture } from './support/screen.js';
import { chooseFromMenu, useQuinterra, waitForTextEntry } from './support/session.js';

const quinterra = useQuinterra();

test('the game number typed into the hidden text field deals that game', async (t) => {
  const pictures = driverPictures([
    'menu select-game',
    'text 1002 145',
    'screenshot typed',
    'ok',
    'idle',
    'screenshot dealt',
  ]);
  const page = await quinterra.open(t);
  await chooseFromMenu((at) => mouseTap(page, at), 'select-game');
  await waitForTextEntry(page);
  const entry = page.locator('#text-entry');
  assert.equal(await entry.evaluate((input) => input.inputMode), 'numeric');

  // The letter is no digit and Backspace takes the 9 back; the 4 comes as an insertion, as a
  // paste or a phone's suggestion does, between the 1 and the 5. The caret ends at the start,
  // where the driver's "text" leaves it.
  await page.keyboard.type('1x59');
  await page.keyboard.press('Backspace');
  await page.keyboard.press('ArrowLeft');
  await page.keyboard.insertText('4');
  await page.keyboard.press('ArrowLeft');
  await page.keyboard.press('ArrowLeft');
  await waitForPicture(page, pictures.typed, 'dialog showing 145');
  assert.equal(await entry.inputValue(), '', 'the text stays in the program, not in the field');

  await page.keyboard.press('Enter');
  await waitForPicture(page, pictures.dealt, 'FreeCell game 145 dealt');
  assert.equal(await page.title(), 'Quinterra (145)');
  assert.equal(
    await page.evaluate(() => document.activeElement.id),
    '',
    'the field keeps no focus',
  );
  assert.deepEqual(page.quinterraErrors, []);
});
