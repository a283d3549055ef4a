// Debian's Chromium, headless, and the page opened in it with probes that watch what the page
// does.
import { chromium } from 'playwright-core';

import { chromiumExecutable } from './paths.js';

// This machine's network is closed: nothing in the browser may try to reach it. Playwright adds
// --no-sandbox itself.
export const CHROMIUM_FLAGS = [
  '--disable-gpu',
  '--disable-quic',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
];

export function launchChromium() {
  return chromium.launch({
    executablePath: chromiumExecutable(),
    headless: true,
    args: CHROMIUM_FLAGS,
  });
}

// Init script: counts the program's presents (every one is a putImageData on the screen canvas)
// and keeps the first frame: the canvas as the browser paints it in the first animation frame
// after the first present, and when that was (milliseconds since navigation started). It also
// counts the pointer moves that reach the page, since the browser merges moves that come quickly.
function watchPage() {
  const probe = { presents: 0, firstFrameAt: null, firstFrame: null, pointerMoves: 0 };
  Object.defineProperty(window, '__quinterraPage', { value: probe });
  const requestFrame = window.requestAnimationFrame.bind(window);
  const putImageData = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function present(...args) {
    putImageData.apply(this, args);
    probe.presents += 1;
    if (probe.presents === 1) {
      requestFrame(() => {
        probe.firstFrameAt = performance.now();
        probe.firstFrame = this.getImageData(0, 0, this.canvas.width, this.canvas.height);
      });
    }
  };
  window.addEventListener('pointermove', () => (probe.pointerMoves += 1), { capture: true });
}

// Init script: counts the animation frames and timers the page asks for, and the timers still
// pending (scheduled, neither run nor cleared).
export function watchScheduling() {
  const counts = { animationFrames: 0, timeouts: 0, intervals: 0 };
  const pending = new Set();
  const { requestAnimationFrame, setTimeout, clearTimeout, setInterval } = window;
  window.requestAnimationFrame = function countedFrame(callback) {
    counts.animationFrames += 1;
    return requestAnimationFrame.call(window, callback);
  };
  window.setTimeout = function countedTimeout(callback, delay, ...args) {
    counts.timeouts += 1;
    const id = setTimeout.call(
      window,
      (...callbackArgs) => {
        pending.delete(id);
        return typeof callback === 'function' ? callback(...callbackArgs) : undefined;
      },
      delay,
      ...args,
    );
    pending.add(id);
    return id;
  };
  window.clearTimeout = function clearCounted(id) {
    pending.delete(id);
    return clearTimeout.call(window, id);
  };
  window.setInterval = function countedInterval(...args) {
    counts.intervals += 1;
    return setInterval.apply(window, args);
  };
  Object.defineProperty(window, '__quinterraScheduling', {
    value: {
      counts,
      pendingTimers: () => pending.size,
      reset() {
        Object.assign(counts, { animationFrames: 0, timeouts: 0, intervals: 0 });
      },
    },
  });
}

export const POLL_MS = 50;

// Polls check (evaluated in the page with arg) from here, not from the page, so that waiting
// schedules nothing there; answers check's first truthy value.
export async function waitFor(page, check, arg, { timeout = 20000, what = 'the condition' } = {}) {
  const deadline = Date.now() + timeout;
  for (;;) {
    const value = await page.evaluate(check, arg);
    if (value) {
      return value;
    }
    if (Date.now() > deadline) {
      throw new Error(`timed out after ${timeout} ms waiting for ${what}`);
    }
    await new Promise((resolve) => setTimeout(resolve, POLL_MS));
  }
}

// A new context and page showing the site, once the program has presented its first frame;
// prepare(context), when given, runs before the page opens (to route its requests, say).
// Errors the page reports are gathered in page.quinterraErrors; a file the server lacks is not
// one of them (the browser asks for a favicon that the site does not have).
export async function openQuinterra(
  browser,
  site,
  { context: contextOptions = {}, initScripts = [], prepare } = {},
) {
  const context = await browser.newContext(contextOptions);
  await context.addInitScript(watchPage);
  for (const script of initScripts) {
    await context.addInitScript(script);
  }
  await prepare?.(context);
  const page = await context.newPage();
  page.quinterraErrors = [];
  page.on('pageerror', (error) => page.quinterraErrors.push(error.message));
  page.on('console', (message) => {
    if (message.type() === 'error' && !message.text().startsWith('Failed to load resource')) {
      page.quinterraErrors.push(message.text());
    }
  });
  await page.goto(site.url);
  await waitFor(page, () => window.__quinterraPage.firstFrame !== null, undefined, {
    what: 'the first frame',
  });
  return page;
}
