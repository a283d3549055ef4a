// FreeCell game 7 played with the mouse's pointer events: the page shows what the headless
// driver shows after the same moves.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { freeCellSevenDragPictures } from './support/driver.js';
import { mouseDrag, mouseTap, waitForPicture } from './support/screen.js';
import { selectGame, useQuinterra } from './support/session.js';

const quinterra = useQuinterra();

// Column 0's last card (client y 111 to 152) onto the first free cell (client 5, 5).
const COLUMN_0_LAST_CARD = { x: 18, y: 125 };
const FIRST_FREE_CELL = { x: 18, y: 24 };

test('FreeCell game 7 dealt through the menu and a card dragged to a free cell', async (t) => {
  const pictures = freeCellSevenDragPictures(COLUMN_0_LAST_CARD, FIRST_FREE_CELL);
  const page = await quinterra.open(t);
  const tap = (at) => mouseTap(page, at);

  await selectGame(page, tap, 7);
  await waitForPicture(page, pictures.dealt, 'FreeCell game 7 dealt');
  assert.equal(await page.title(), 'Quinterra (7)');

  await mouseDrag(page, COLUMN_0_LAST_CARD, FIRST_FREE_CELL, {
    whileHeld: () => waitForPicture(page, pictures.carried, 'card carried over the free cell'),
  });
  await waitForPicture(page, pictures.dragged, 'card dragged to the free cell');
  assert.deepEqual(page.quinterraErrors, []);
});
