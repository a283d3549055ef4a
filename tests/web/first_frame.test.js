// The page's first frame is the program's first start, as the headless driver shows it.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { driverPictures } from './support/driver.js';
import { expectPicture } from './support/screen.js';
import { useQuinterra } from './support/session.js';

const quinterra = useQuinterra();

test('the first frame is the first start, pixel for pixel', async (t) => {
  const { firstStart } = driverPictures(['screenshot firstStart']);
  const page = await quinterra.open(t);
  await expectPicture(page, firstStart, 'first start', { firstFrame: true });
  assert.equal(await page.title(), 'Quinterra');
  assert.deepEqual(page.quinterraErrors, []);
});
