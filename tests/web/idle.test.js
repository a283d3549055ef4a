// A dealt game at rest costs the page nothing.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { waitFor, watchScheduling } from './support/browser.js';
import { driverPictures } from './support/driver.js';
import { mouseTap, waitForPicture } from './support/screen.js';
import { selectGame, useQuinterra } from './support/session.js';

const quinterra = useQuinterra();

const IDLE_MS = 5000;

// "No work" is measured as nothing scheduled: over the whole span the page asks for no animation
// frame and no timer (setTimeout or setInterval), and the program presents nothing. The program
// then sits in its promise, waiting for input, and no JavaScript of the page runs at all.
test('a dealt FreeCell game at rest schedules no frames and no timers for 5 s', async (t) => {
  const { dealt } = driverPictures([
    'menu select-game',
    'text 1002 7',
    'ok',
    'idle',
    'screenshot dealt',
  ]);
  const page = await quinterra.open(t, { initScripts: [watchScheduling] });
  await selectGame(page, (at) => mouseTap(page, at), 7);
  await waitForPicture(page, dealt, 'FreeCell game 7 dealt');
  // The deal's last flight may still have its next tick due.
  await waitFor(page, () => window.__quinterraScheduling.pendingTimers() === 0, undefined, {
    what: 'no timer pending',
  });

  const before = await page.evaluate(() => {
    const { counts } = window.__quinterraScheduling;
    const dealing = { ...counts };
    window.__quinterraScheduling.reset();
    return { dealing, presents: window.__quinterraPage.presents };
  });
  assert.ok(before.dealing.timeouts > 0, "the probe saw none of the timers of the deal's flights");
  // The span itself is the measurement: it is waited out here, where the page cannot see it.
  await new Promise((resolve) => setTimeout(resolve, IDLE_MS));
  const after = await page.evaluate(() => ({
    scheduled: { ...window.__quinterraScheduling.counts },
    presents: window.__quinterraPage.presents,
  }));
  assert.deepEqual(after.scheduled, { animationFrames: 0, timeouts: 0, intervals: 0 });
  assert.equal(after.presents, before.presents, 'frames presented while at rest');
  assert.deepEqual(page.quinterraErrors, []);
});
