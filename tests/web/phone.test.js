// The page as a phone player meets it: the screen at the largest size that fits with the records
// bar in what is left, nothing moving once it shows, one download of each file, deals that follow
// the wall clock, and a finger's quick drag lifting the card it pressed.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { launchChromium, openQuinterra, waitFor } from './support/browser.js';
import { freeCellSevenDragPictures } from './support/driver.js';
import { pagePoint, waitForPicture } from './support/screen.js';
import { chooseFromMenu, selectGame, useQuinterra } from './support/session.js';
import { serveSite } from './support/site.js';

const quinterra = useQuinterra();

// Phones (CSS pixels and device pixels per CSS pixel), the last with its keyboard up.
const PHONES = {
  tall: { width: 390, height: 844, ratio: 3 },
  android: { width: 412, height: 915, ratio: 2.625 },
  small: { width: 360, height: 640, ratio: 2 },
  landscape: { width: 844, height: 390, ratio: 3 },
  short: { width: 360, height: 500, ratio: 2 },
  keyboardUp: { width: 360, height: 352, ratio: 2 },
};

function phoneContext({ width, height, ratio }) {
  return {
    viewport: { width, height },
    deviceScaleFactor: ratio,
    isMobile: true,
    hasTouch: true,
  };
}

// The canvas and the records bar as laid out: rectangles in CSS pixels, the screen's device
// pixels per screen pixel, and the bar's place and size.
function layout(page) {
  return page.evaluate(() => {
    const box = (element) => {
      const { left, top, right, bottom } = element.getBoundingClientRect();
      return { left, top, right, bottom };
    };
    const screen = document.getElementById('screen');
    const bar = document.getElementById('records');
    return {
      screen: box(screen),
      multiple: (screen.getBoundingClientRect().width * devicePixelRatio) / 240,
      bar: box(bar),
      place: bar.dataset.place,
      size: bar.dataset.size,
    };
  });
}

const overlap = (a, b) =>
  a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;

// The screen at whole multiples takes the largest that fits the whole window; the bar goes where
// there is room left, folded if need be, or hides.
const WHOLE_MULTIPLES = [
  { phone: 'tall', multiple: 4, place: 'below', size: 'full' },
  { phone: 'android', multiple: 4, place: 'below', size: 'full' },
  { phone: 'small', multiple: 3, place: 'below', size: 'full' },
  { phone: 'landscape', multiple: 3, place: 'beside', size: 'full' },
  { phone: 'short', multiple: 3, place: 'below', size: 'compact' },
  { phone: 'keyboardUp', multiple: 2, place: 'beside', size: 'compact' },
];

test('the screen takes the largest whole multiple that fits; the records bar what is left', async (t) => {
  for (const c of WHOLE_MULTIPLES) {
    await t.test(c.phone, async (tt) => {
      const phone = PHONES[c.phone];
      const page = await quinterra.open(tt, { context: phoneContext(phone) });
      const got = await layout(page);
      // Layout rounds CSS pixels to 1/64: a ratio such as 2.625 leaves a trace of that.
      assert.ok(Math.abs(got.multiple - c.multiple) < 0.01, `the screen at ${got.multiple} x`);
      assert.deepEqual([got.place, got.size], [c.place, c.size]);
      assert.ok(!overlap(got.screen, got.bar), 'the bar lies over the screen');
      assert.ok(
        got.bar.left >= 0 &&
          got.bar.top >= 0 &&
          got.bar.right <= phone.width &&
          got.bar.bottom <= phone.height,
        `the bar lies beyond the window: ${JSON.stringify(got.bar)}`,
      );
      // The screen's corner on a device pixel, so that its pixels stay whole squares.
      for (const side of [got.screen.left, got.screen.top]) {
        const device = side * phone.ratio;
        assert.ok(Math.abs(device - Math.round(device)) < 0.05, `a corner at ${device} device px`);
      }
    });
  }
});

test('a window too small for any bar keeps the whole screen and hides the bar', async (t) => {
  const page = await quinterra.open(t, { context: phoneContext({ width: 240, height: 320, ratio: 1 }) });
  const got = await layout(page);
  assert.equal(got.multiple, 1);
  assert.equal(got.place, 'none');
});

// In the page: the largest run of device pixels, along the canvas's rows and columns through the
// centres of screen pixels, that match neither neighbouring screen pixel's colour: an edge's blur.
// whole is the screen's own 240 x 320 picture.
function widestBlur(whole) {
  const canvas = document.getElementById('screen');
  const { data, width, height } = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
  const scale = width / 240;
  const near = (i, r, g, b) =>
    Math.abs(data[i] - r) <= 2 && Math.abs(data[i + 1] - g) <= 2 && Math.abs(data[i + 2] - b) <= 2;
  const source = (x, y) => {
    const j = (Math.min(319, Math.max(0, y)) * 240 + Math.min(239, Math.max(0, x))) * 4;
    return [whole[j], whole[j + 1], whole[j + 2]];
  };
  const blurred = (X, Y) => {
    const x = Math.floor((X + 0.5) / scale);
    const y = Math.floor((Y + 0.5) / scale);
    const i = (Y * width + X) * 4;
    return ![source(x, y), source(x - 1, y), source(x + 1, y), source(x, y - 1), source(x, y + 1)]
      .some(([r, g, b]) => near(i, r, g, b));
  };
  let widest = 0;
  for (let y = 0; y < 320; y += 1) {
    const Y = Math.floor((y + 0.5) * scale);
    let run = 0;
    for (let X = 0; X < width; X += 1) {
      run = blurred(X, Y) ? run + 1 : 0;
      widest = Math.max(widest, run);
    }
  }
  for (let x = 0; x < 240; x += 1) {
    const X = Math.floor((x + 0.5) * scale);
    let run = 0;
    for (let Y = 0; Y < height; Y += 1) {
      run = blurred(X, Y) ? run + 1 : 0;
      widest = Math.max(widest, run);
    }
  }
  return widest;
}

// Filling the window: the whole width of a tall phone or the whole height of a wide one, each
// screen pixel scaled up by a whole factor and then smoothly down.
const FILLING = [
  { phone: 'tall', fills: 'width', place: 'below' },
  { phone: 'android', fills: 'width', place: 'below' },
  { phone: 'landscape', fills: 'height', place: 'beside' },
];

// The first start's screen has edges enough: its title, menu bar and their lettering.
test('filling the window, as the player chooses, blurs an edge over one device pixel at most', async (t) => {
  for (const c of FILLING) {
    await t.test(c.phone, async (tt) => {
      const phone = PHONES[c.phone];
      const page = await quinterra.open(tt, { context: phoneContext(phone) });
      const whole = await page.evaluate(() =>
        Array.from(document.getElementById('screen').getContext('2d').getImageData(0, 0, 240, 320).data),
      );
      assert.equal(await page.getAttribute('#fill-window', 'aria-pressed'), 'false');
      await page.click('#fill-window');
      const got = await layout(page);
      assert.equal(await page.getAttribute('#fill-window', 'aria-pressed'), 'true');
      const shown = c.fills === 'width' ? got.screen.right - got.screen.left : got.screen.bottom - got.screen.top;
      const room = c.fills === 'width' ? phone.width : phone.height;
      assert.ok(room - shown < 1 / phone.ratio + 1e-9, `the screen is ${shown} of ${room} CSS px`);
      assert.equal(got.place, c.place);
      assert.ok(!overlap(got.screen, got.bar), 'the bar lies over the screen');
      assert.ok((await page.evaluate(widestBlur, whole)) <= 1, 'an edge blurs over more than one device pixel');

      // The choice is kept with the records, and the program plays on at the new size.
      await page.reload();
      await waitFor(page, () => window.__quinterraPage.firstFrame !== null, undefined, {
        what: 'the first frame after the reload',
      });
      assert.equal(await page.getAttribute('#fill-window', 'aria-pressed'), 'true');
      assert.deepEqual((await layout(page)).screen, got.screen);
      await page.click('#fill-window');
      const back = (await layout(page)).multiple;
      assert.ok(Math.abs(back - Math.round(back)) < 0.01, `back at ${back} x`);
    });
  }
});

// Column 0's last card of FreeCell game 7 (client y 111 to 152), pressed near its top; the
// finger's first move comes 20 CSS px higher, over the card above it.
const PRESSED = { x: 18, y: 113 };
const FIRST_FREE_CELL = { x: 18, y: 24 };

test("a finger's quick drag lifts the card pressed, not the one its first move reaches", async (t) => {
  const pictures = freeCellSevenDragPictures(PRESSED, FIRST_FREE_CELL);
  const page = await quinterra.open(t, { context: phoneContext(PHONES.tall) });
  const touch = await page.context().newCDPSession(page);
  const send = (type, points) => touch.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  const tap = async (at) => {
    const point = await pagePoint(page, at);
    await send('touchStart', [point]);
    await send('touchEnd', []);
  };
  await selectGame(page, tap, 7);
  await waitForPicture(page, pictures.dealt, 'FreeCell game 7 dealt');

  const start = await pagePoint(page, PRESSED);
  const end = await pagePoint(page, FIRST_FREE_CELL);
  await send('touchStart', [start]);
  await send('touchMove', [{ x: start.x, y: start.y - 20 }]);
  for (let step = 1; step <= 6; step += 1) {
    const y = start.y - 20 + ((end.y - start.y + 20) * step) / 6;
    await send('touchMove', [{ x: start.x, y }]);
  }
  await waitForPicture(page, pictures.carried, 'the pressed card carried over the free cell');
  await send('touchEnd', []);
  await waitForPicture(page, pictures.dragged, 'the pressed card in the free cell');
  assert.deepEqual(page.quinterraErrors, []);
});

// Counts every layout shift: the player does nothing here, and Chromium marks the shifts of a
// page opened with an emulated phone as following input.
function watchLayoutShifts() {
  const shifts = { total: 0, entries: 0 };
  Object.defineProperty(window, '__quinterraShifts', { value: shifts });
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) {
      shifts.total += entry.value;
      shifts.entries += 1;
    }
  }).observe({ type: 'layout-shift', buffered: true });
}

// The page's script comes late, as on a slow phone's network: the browser paints the page
// before it.
const SCRIPT_DELAY_MS = 300;

test('nothing moves once it shows: no layout shift at the start, upright or turned', async (t) => {
  for (const phone of ['tall', 'landscape', 'keyboardUp']) {
    await t.test(phone, async (tt) => {
      const page = await quinterra.open(tt, {
        context: phoneContext(PHONES[phone]),
        initScripts: [watchLayoutShifts],
        prepare: (context) =>
          context.route('**/page.js', async (route) => {
            await new Promise((resolve) => setTimeout(resolve, SCRIPT_DELAY_MS));
            await route.continue();
          }),
      });
      const painted = await page.evaluate(() => performance.getEntriesByName('first-paint').length);
      assert.equal(painted, 1, 'the page was not painted before its script ran');
      // Two frames after the first present: any shift of the start has been reported.
      await page.evaluate(
        () => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))),
      );
      assert.deepEqual(await page.evaluate(() => ({ ...window.__quinterraShifts })), {
        total: 0,
        entries: 0,
      });
    });
  }
});

test('a first visit downloads each file of the site once', async (t) => {
  const site = await serveSite();
  t.after(() => site.close());
  const browser = await launchChromium();
  t.after(() => browser.close());
  const page = await openQuinterra(browser, site);
  await page.evaluate(() => navigator.serviceWorker.ready);
  const kept = await page.evaluate(async () => {
    const names = await caches.keys();
    return (await (await caches.open(names[0])).keys()).map((request) => new URL(request.url).pathname);
  });
  const downloads = {};
  for (const { path, status } of site.sent) {
    if (status === 200) {
      downloads[path] = (downloads[path] ?? 0) + 1;
    }
  }
  // Every kept file came once; the worker's own script is the browser's to fetch.
  assert.ok(kept.includes('/') && kept.includes('/quinterra.wasm'), `kept: ${kept}`);
  assert.ok(!kept.includes('/index.html'), 'the page is kept twice');
  for (const file of kept) {
    assert.equal(downloads[file], 1, `${file} came ${downloads[file] ?? 0} times`);
  }
  assert.deepEqual(
    Object.entries(downloads).filter(([, count]) => count > 1),
    [],
    'files downloaded more than once',
  );
});

// Fresh loads of the page, each with the wall clock set apart by a third of a million seconds.
const CLOCK_SHIFTS_MS = [0, 333_333_333, 666_666_667];

test('random deals of fresh loads follow the wall clock, so they spread', async (t) => {
  const deals = [];
  for (const shift of CLOCK_SHIFTS_MS) {
    const page = await quinterra.open(t, {
      initScripts: [
        {
          content: `{ const now = Date.now; Date.now = () => now() + ${shift}; }`,
        },
      ],
    });
    const tap = async (at) => {
      const point = await pagePoint(page, at);
      await page.mouse.click(point.x, point.y);
    };
    const before = await page.evaluate(() => Date.now());
    await chooseFromMenu(tap, 'deal');
    const number = Number(
      (
        await waitFor(page, () => /\((\d+)\)/.exec(document.title)?.[1], undefined, {
          what: 'a deal',
        })
      ),
    );
    const after = await page.evaluate(() => Date.now());
    // The tick count is the wall clock's milliseconds modulo 2^32; the deal is that modulo 10^6.
    const from = (before % 2 ** 32) % 1_000_000;
    const late = (number - from + 1_000_000) % 1_000_000;
    assert.ok(late <= after - before, `deal ${number}, dealt between ${before} and ${after}`);
    deals.push(number);
  }
  assert.equal(new Set(deals).size, deals.length, `deals ${deals}`);
});
