// The program's screen in the page: its pixels against the headless driver's pictures, and the
// stylus placed by the driver's coordinates.
import { mkdirSync, writeFileSync } from 'node:fs';
import path from 'node:path';

import { POLL_MS, waitFor } from './browser.js';
import { FAILURES } from './paths.js';

export const SCREEN_WIDTH = 240;
export const SCREEN_HEIGHT = 320;
// The driver's coordinates are the main window's client pixels: the screen's below the title bar.
export const TITLE_BAR_HEIGHT = 26;

// In client pixels: the menu bar's Menu button, and the rows of its pop-up.
export const MENU_BUTTON = { x: 15, y: 281 };
const MENU_ITEMS = [
  'about',
  'deal',
  'select-game',
  'variation',
  'restart',
  'options',
  'statistics',
  'exit',
];
export function menuItem(item) {
  const row = MENU_ITEMS.indexOf(item);
  if (row < 0) {
    throw new Error(`no menu item ${item}`);
  }
  return { x: 40, y: 132 + row * 18 };
}

// Where the centre of a client pixel lies in the page's CSS pixels, wherever and however large
// the page has laid out the canvas.
export async function pagePoint(page, { x, y }) {
  const rect = await page.locator('#screen').boundingBox();
  return {
    x: rect.x + ((x + 0.5) * rect.width) / SCREEN_WIDTH,
    y: rect.y + ((y + TITLE_BAR_HEIGHT + 0.5) * rect.height) / SCREEN_HEIGHT,
  };
}

// In the page: how the canvas's own 240 x 320 pixels (or, with firstFrame, those of the first
// frame) differ from the PNG; null when they are equal, and with quick only whether they do.
async function pictureDifference({ png, firstFrame, quick }) {
  const bytes = Uint8Array.from(atob(png), (c) => c.charCodeAt(0));
  const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }), {
    colorSpaceConversion: 'none',
    premultiplyAlpha: 'none',
  });
  const scratch = new OffscreenCanvas(bitmap.width, bitmap.height).getContext('2d');
  scratch.drawImage(bitmap, 0, 0);
  const want = scratch.getImageData(0, 0, bitmap.width, bitmap.height);
  const screen = document.getElementById('screen');
  const got = firstFrame
    ? window.__quinterraPage.firstFrame
    : screen.getContext('2d').getImageData(0, 0, screen.width, screen.height);
  if (got.width !== want.width || got.height !== want.height) {
    return {
      summary: `the canvas is ${got.width} x ${got.height}, the picture ${want.width} x ${want.height}`,
    };
  }
  let differing = 0;
  let first = null;
  const box = [got.width, got.height, 0, 0];
  for (let i = 0; i < got.data.length; i += 4) {
    const same =
      got.data[i] === want.data[i] &&
      got.data[i + 1] === want.data[i + 1] &&
      got.data[i + 2] === want.data[i + 2];
    if (!same) {
      const x = (i / 4) % got.width;
      const y = Math.floor(i / 4 / got.width);
      differing += 1;
      first ??= {
        x,
        y,
        got: Array.from(got.data.slice(i, i + 3)),
        want: Array.from(want.data.slice(i, i + 3)),
      };
      box[0] = Math.min(box[0], x);
      box[1] = Math.min(box[1], y);
      box[2] = Math.max(box[2], x + 1);
      box[3] = Math.max(box[3], y + 1);
    }
  }
  if (differing === 0) {
    return null;
  }
  if (quick) {
    return true;
  }
  scratch.putImageData(got, 0, 0);
  const shown = await scratch.canvas.convertToBlob({ type: 'image/png' });
  const reader = new FileReader();
  const actual = await new Promise((resolve) => {
    reader.onload = () => resolve(reader.result.split(',')[1]);
    reader.readAsDataURL(shown);
  });
  return {
    summary:
      `${differing} pixels differ within [${box.join(', ')}], the first at screen (${first.x}, ${first.y}):` +
      ` (${first.got.join(' ')}) where the picture has (${first.want.join(' ')})`,
    actual,
  };
}

function reportDifference(name, png, difference) {
  let where = '';
  if (difference.actual) {
    const file = name.replace(/[^A-Za-z0-9]+/g, '-');
    mkdirSync(FAILURES, { recursive: true });
    writeFileSync(path.join(FAILURES, `${file}.expected.png`), png);
    writeFileSync(
      path.join(FAILURES, `${file}.actual.png`),
      Buffer.from(difference.actual, 'base64'),
    );
    where = ` (both pictures are in ${FAILURES})`;
  }
  return new Error(`the page does not show the ${name} picture: ${difference.summary}${where}`);
}

// Fails unless the page shows the picture now (or showed it as its first frame).
export async function expectPicture(page, png, name, { firstFrame = false } = {}) {
  const difference = await page.evaluate(pictureDifference, {
    png: png.toString('base64'),
    firstFrame,
  });
  if (difference) {
    throw reportDifference(name, png, difference);
  }
}

// Waits until the page shows the picture: the program has come to the state it shows.
export async function waitForPicture(page, png, name, { timeout = 30000 } = {}) {
  const arg = { png: png.toString('base64'), firstFrame: false, quick: true };
  const deadline = Date.now() + timeout;
  while ((await page.evaluate(pictureDifference, arg)) !== null) {
    if (Date.now() > deadline) {
      const difference = await page.evaluate(pictureDifference, { ...arg, quick: false });
      throw difference
        ? reportDifference(name, png, difference)
        : new Error(`the ${name} picture came late`);
    }
    await new Promise((resolve) => setTimeout(resolve, POLL_MS));
  }
}

// The stylus as a mouse: a press and release at one client pixel, and a drag through steps. The
// carried cards follow the stylus on the program's next tick, and a drop lands them where they
// are then: whileHeld() waits, with the button still down, until they have arrived.
export async function mouseTap(page, at) {
  const point = await pagePoint(page, at);
  await page.mouse.click(point.x, point.y);
}

export async function mouseDrag(page, from, to, { whileHeld, steps = 8 }) {
  const start = await pagePoint(page, from);
  const end = await pagePoint(page, to);
  await page.mouse.move(start.x, start.y);
  await page.mouse.down();
  // The drag begins with a move where the press was, as the driver's drag begins; the cards are
  // carried at their offset from where that move reached the page.
  const moves = await page.evaluate(() => window.__quinterraPage.pointerMoves);
  await page.mouse.move(start.x, start.y);
  await waitFor(page, (before) => window.__quinterraPage.pointerMoves > before, moves, {
    what: 'the first move of the drag',
  });
  await page.mouse.move(end.x, end.y, { steps });
  await whileHeld();
  await page.mouse.up();
}

// The stylus as a finger, through Chromium's own touch input, each touch stamped with the time
// it happened: the page takes a press's time from its event, so that the time between two
// presses is exact whatever the machine's load.
export class Touchscreen {
  static async of(page) {
    return new Touchscreen(page, await page.context().newCDPSession(page));
  }

  constructor(page, session) {
    this.page = page;
    this.session = session;
    this.pressedAt = -Infinity; // seconds since the epoch, as the protocol counts them
  }

  // A tap at client pixel at: afterMs after the previous tap's press, or else now but at least
  // a second after it, too late to be a double tap's second. The finger lifts 30 ms after it lands.
  async tap(at, { afterMs } = {}) {
    const point = await pagePoint(this.page, at);
    if (afterMs === undefined) {
      const now = await this.page.evaluate(
        () => (performance.timeOrigin + performance.now()) / 1000,
      );
      this.pressedAt = Math.max(now, this.pressedAt + 1);
    } else {
      this.pressedAt += afterMs / 1000;
    }
    await this.session.send('Input.dispatchTouchEvent', {
      type: 'touchStart',
      touchPoints: [{ x: point.x, y: point.y }],
      timestamp: this.pressedAt,
    });
    await this.session.send('Input.dispatchTouchEvent', {
      type: 'touchEnd',
      touchPoints: [],
      timestamp: this.pressedAt + 0.03,
    });
  }
}
