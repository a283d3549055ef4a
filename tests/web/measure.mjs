// Figures of the page in headless Chromium, served from 127.0.0.1 (not a test: numbers for
// people to read). Build the site and the normal build first (bash scripts/web.sh, cmake
// --build --preset default), then, in tests/web after npm ci:
//   node measure.mjs [LOADS]
// - first frame: milliseconds from the start of navigation to the animation frame that first
//   shows the program's screen, over LOADS loads (default 20), each in a fresh context (nothing
//   cached) and again on reloading that page (the browser's cache warm);
// - FreeCell's deal: from Enter in "Select game #" until the dealt game is at rest (the program
//   waits for input with no timer set), its wall time, the page's main-thread time (Chromium's
//   task and script durations) and the CPU time of all of Chromium's processes;
// - idle: the same for 10 s with the dealt game at rest, and what the page scheduled; and, as
//   the floor that Chromium itself sets, for 10 s on an empty page;
// - quinterra.wasm and quinterra.js, raw and gzipped (gzip -9).
import { readdirSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { gzipSync } from 'node:zlib';

import { launchChromium, openQuinterra, waitFor, watchScheduling } from './support/browser.js';
import { driverPictures } from './support/driver.js';
import { SITE } from './support/paths.js';
import { mouseTap, waitForPicture } from './support/screen.js';
import { chooseFromMenu, waitForTextEntry } from './support/session.js';
import { serveSite } from './support/site.js';

const loads = Number(process.argv[2] ?? 20);
const IDLE_MS = 10000;

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
const spread = (values) =>
  `median ${median(values).toFixed(1)}, min ${Math.min(...values).toFixed(1)}, max ${Math.max(...values).toFixed(1)}`;

// Nanoseconds that all threads of Chromium's processes have run, from the kernel's scheduler.
async function chromiumCpuNs(browserSession) {
  const { processInfo } = await browserSession.send('SystemInfo.getProcessInfo');
  let total = 0;
  for (const { id } of processInfo) {
    try {
      for (const thread of readdirSync(`/proc/${id}/task`)) {
        total += Number(readFileSync(`/proc/${id}/task/${thread}/schedstat`, 'utf8').split(' ')[0]);
      }
    } catch {
      // A process or thread that ended meanwhile.
    }
  }
  return total;
}

// The page's main-thread seconds, less what answering the measurement itself took.
async function mainThreadSeconds(pageSession) {
  const { metrics } = await pageSession.send('Performance.getMetrics');
  const value = (name) => metrics.find((m) => m.name === name)?.value ?? 0;
  return {
    task: value('TaskDuration') - value('DevToolsCommandDuration'),
    script: value('ScriptDuration'),
  };
}

async function sample(browserSession, pageSession) {
  return {
    at: performance.now(),
    cpuNs: await chromiumCpuNs(browserSession),
    main: await mainThreadSeconds(pageSession),
  };
}

function describeSpan(from, to) {
  return (
    `${(to.at - from.at).toFixed(0)} ms of wall time; the page's main thread ` +
    `${((to.main.task - from.main.task) * 1000).toFixed(1)} ms ` +
    `(script ${((to.main.script - from.main.script) * 1000).toFixed(1)} ms); ` +
    `all Chromium processes ${((to.cpuNs - from.cpuNs) / 1e6).toFixed(1)} ms of CPU`
  );
}

const site = await serveSite();
const browser = await launchChromium();
try {
  const fresh = [];
  const reloaded = [];
  for (let i = 0; i < loads; i += 1) {
    const page = await openQuinterra(browser, site);
    fresh.push(await page.evaluate(() => window.__quinterraPage.firstFrameAt));
    await page.reload();
    await waitFor(page, () => window.__quinterraPage.firstFrameAt, undefined, {
      what: 'the first frame',
    });
    reloaded.push(await page.evaluate(() => window.__quinterraPage.firstFrameAt));
    await page.context().close();
  }
  console.log(
    `first frame after navigation starts, ${loads} loads (ms): fresh context ${spread(fresh)}; reload ${spread(reloaded)}`,
  );

  const { dealt } = driverPictures([
    'menu select-game',
    'text 1002 7',
    'ok',
    'idle',
    'screenshot dealt',
  ]);
  const page = await openQuinterra(browser, site, { initScripts: [watchScheduling] });
  const browserSession = await browser.newBrowserCDPSession();
  const pageSession = await page.context().newCDPSession(page);
  await pageSession.send('Performance.enable');
  await chooseFromMenu((at) => mouseTap(page, at), 'select-game');
  await waitForTextEntry(page);
  await page.keyboard.type('7');
  const presentsBefore = await page.evaluate(() => window.__quinterraPage.presents);
  const dealStart = await sample(browserSession, pageSession);
  await page.keyboard.press('Enter');
  // Cheap checks only, every 100 ms, so that watching costs the page little.
  for (;;) {
    const atRest = await page.evaluate(
      (before) =>
        window.__quinterraPage.presents > before &&
        window.__quinterraScheduling.pendingTimers() === 0,
      presentsBefore,
    );
    if (atRest) {
      break;
    }
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  const dealEnd = await sample(browserSession, pageSession);
  await waitForPicture(page, dealt, 'FreeCell game 7 dealt');
  console.log(`FreeCell's deal of game 7, until at rest: ${describeSpan(dealStart, dealEnd)}`);

  await page.evaluate(() => window.__quinterraScheduling.reset());
  const idleStart = await sample(browserSession, pageSession);
  await new Promise((resolve) => setTimeout(resolve, IDLE_MS));
  const idleEnd = await sample(browserSession, pageSession);
  const scheduled = await page.evaluate(() => window.__quinterraScheduling.counts);
  console.log(
    `idle ${IDLE_MS / 1000} s on the dealt game: ${describeSpan(idleStart, idleEnd)}; scheduled ${JSON.stringify(scheduled)}`,
  );

  await page.context().close();
  const blank = await browser.newPage();
  const blankSession = await blank.context().newCDPSession(blank);
  await blankSession.send('Performance.enable');
  // The new renderer's start and the old one's end are not the empty page's.
  await new Promise((resolve) => setTimeout(resolve, 2000));
  const blankStart = await sample(browserSession, blankSession);
  await new Promise((resolve) => setTimeout(resolve, IDLE_MS));
  const blankEnd = await sample(browserSession, blankSession);
  console.log(
    `idle ${IDLE_MS / 1000} s on an empty page instead: ${describeSpan(blankStart, blankEnd)}`,
  );

  let totalGzipped = 0;
  for (const name of ['quinterra.wasm', 'quinterra.js']) {
    const bytes = readFileSync(path.join(SITE, name));
    const gzipped = gzipSync(bytes, { level: 9 }).length;
    totalGzipped += gzipped;
    console.log(
      `${name}: ${bytes.length} bytes (${(bytes.length / 1024).toFixed(1)} KiB), gzipped ${gzipped} bytes (${(gzipped / 1024).toFixed(1)} KiB)`,
    );
  }
  console.log(
    `quinterra.wasm and quinterra.js gzipped together: ${(totalGzipped / 1024).toFixed(1)} KiB`,
  );
} finally {
  await browser.close();
  await site.close();
}
