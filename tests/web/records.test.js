// The page's records: kept in localStorage through a reload and a crash, exported and imported as
// the desktop program's .reg files, kept aside when they do not import, held in memory where the
// browser keeps nothing; one program per browser, handed from tab to tab without losing a record;
// and the site installable and playing offline.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { test } from 'node:test';

import { chromium } from 'playwright-core';

import { waitFor } from './support/browser.js';
import { chromiumExecutable, DRIVER } from './support/paths.js';
import { mouseTap, waitForPicture } from './support/screen.js';
import { chooseFromMenu, useQuinterra } from './support/session.js';

const quinterra = useQuinterra();

const RECORDS = 'quinterra.records';
const DEALT = /^Quinterra \(\d+\)$/;
const STARTED = /^Quinterra( \(\d+\))?$/;

const stored = (page) => page.evaluate((key) => localStorage.getItem(key), RECORDS);
// FreeCell's count of lost games in .reg text.
const losses = (text) => Number.parseInt(text?.match(/"Loses"=dword:(\w+)/)?.[1] ?? '0', 16);

function waitForTitle(page, title) {
  return waitFor(page, (wanted) => document.title === wanted, title, {
    what: `the title "${title}"`,
  });
}

function waitForDeal(page) {
  return waitFor(page, (pattern) => new RegExp(pattern).test(document.title), DEALT.source, {
    what: 'a deal',
  });
}

// The program has started and shows its title: with a kept game on the table or without.
function waitForStart(page) {
  return waitFor(page, (pattern) => new RegExp(pattern).test(document.title), STARTED.source, {
    what: 'the start',
  });
}

// The program runs in page once it has presented a frame there.
function waitForProgram(page) {
  return waitFor(page, () => window.__quinterraPage.presents > 0, undefined, {
    what: 'the program',
  });
}

// Resigns FreeCell's game in progress, dealing one first where none is: the game is recorded as
// lost, and the next one is dealt.
async function resign(page) {
  const tap = (at) => mouseTap(page, at);
  if (!DEALT.test(await page.title())) {
    await chooseFromMenu(tap, 'deal');
    await waitForDeal(page);
  }
  const before = losses(await stored(page));
  await chooseFromMenu(tap, 'deal');
  await waitForTitle(page, 'Dialog'); // "Do you want to resign this game?"
  await page.keyboard.press('Enter');
  await waitFor(
    page,
    ([key, count]) =>
      Number.parseInt(localStorage.getItem(key)?.match(/"Loses"=dword:(\w+)/)?.[1] ?? '0', 16) ===
      count,
    [RECORDS, before + 1],
    { what: `${before + 1} lost games recorded` },
  );
}

// Init script: keeps what the page warns about on the console, from its start on.
function collectWarnings() {
  const said = [];
  Object.defineProperty(window, '__quinterraWarnings', { value: said });
  const warn = console.warn.bind(console);
  console.warn = (...args) => {
    said.push(args.join(' '));
    warn(...args);
  };
}

const warnings = (page) => page.evaluate(() => window.__quinterraWarnings);

async function notice(page) {
  await waitFor(page, () => !document.getElementById('notice').hidden, undefined, {
    what: 'a notice',
  });
  return page.locator('#notice').textContent();
}

function scratchFolder(t) {
  const folder = mkdtempSync(path.join(os.tmpdir(), 'quinterra-records-'));
  t.after(() => rmSync(folder, { recursive: true, force: true }));
  return folder;
}

async function exportRecords(page, file) {
  const download = page.waitForEvent('download');
  await page.click('#export-records');
  assert.equal((await download).suggestedFilename(), 'quinterra.reg');
  await (await download).saveAs(file);
  return readFileSync(file, 'utf8');
}

// A tab that finds the program running elsewhere takes it over: the other tab ends it and says
// so, and this one starts only then.
async function takeOver(from, to) {
  await to.click('#play-here');
  await waitFor(from, () => !document.getElementById('elsewhere').hidden, undefined, {
    what: 'the first tab ending',
  });
  assert.equal(
    await from.locator('#elsewhere-text').textContent(),
    'Quinterra continues in another tab.',
  );
  await waitFor(to, () => document.getElementById('elsewhere').hidden, undefined, {
    what: 'the second tab playing',
  });
  // With the game on the table, or with none when the first tab's deal was still in flight.
  await waitForStart(to);
}

async function openSecondTab(page) {
  const second = await page.context().newPage();
  await second.goto(page.url());
  await waitFor(second, () => !document.getElementById('elsewhere').hidden, undefined, {
    what: 'the second tab finding the first',
  });
  return second;
}

test('records survive a reload and a crash right after the result', async (t) => {
  const page = await quinterra.open(t);
  await resign(page);
  await page.reload();
  await waitForProgram(page);
  assert.equal(losses(await stored(page)), 1);

  await resign(page);
  const crashed = page.waitForEvent('crash');
  const devtools = await page.context().newCDPSession(page);
  devtools.send('Page.crash').catch(() => {});
  await crashed;
  // The crashed tab's hold on the program went with it.
  const next = await page.context().newPage();
  await next.goto(page.url());
  await waitForProgram(next);
  assert.equal(losses(await stored(next)), 2);
});

test('an exported .reg imports into the desktop program and back with nothing lost', async (t) => {
  const folder = scratchFolder(t);
  const page = await quinterra.open(t);
  await resign(page);
  const webText = await exportRecords(page, path.join(folder, 'web.reg'));
  assert.equal(webText, await stored(page));

  const store = path.join(folder, 'store.sqlite3');
  execFileSync(DRIVER, ['--store', store, '--import-registry', path.join(folder, 'web.reg')]);
  const desktopText = execFileSync(DRIVER, ['--store', store, '--export-registry'], {
    encoding: 'utf8',
  });
  assert.equal(desktopText, webText);

  // Into a browser that has no records yet.
  const phone = await quinterra.open(t);
  writeFileSync(path.join(folder, 'desktop.reg'), desktopText);
  await phone.setInputFiles('#import-file', path.join(folder, 'desktop.reg'));
  assert.equal(await notice(phone), 'The records of desktop.reg were imported.');
  // The import restarted the program, whose end wrote the game type as well.
  const lines = (text) => text.split('\n').filter((line) => line !== '');
  const kept = lines(await stored(phone));
  assert.deepEqual(
    lines(desktopText).filter((line) => !kept.includes(line)),
    [],
  );
});

test('a malformed file changes nothing and says why; one that imports restarts with it', async (t) => {
  const folder = scratchFolder(t);
  const page = await quinterra.open(t);
  await resign(page); // the next game is dealt: a refused file leaves it on the table
  // Its deal has landed, and the table is kept.
  await waitFor(page, (key) => /"Table"=hex:[0-9a-f]/.test(localStorage.getItem(key)), RECORDS, {
    what: 'the table kept',
  });
  const title = await page.title();
  const before = await stored(page);
  const malformed = path.join(folder, 'malformed.reg');
  writeFileSync(
    malformed,
    'REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Brightmoor\\Quinterra\\Freecell]\n' +
      '"Wins"=dword:00000005\n"Loses"=dword:zz\n',
  );
  await page.setInputFiles('#import-file', malformed);
  assert.equal(
    await notice(page),
    'malformed.reg was not imported: line 5: a dword needs 1 to 8 hex digits. Nothing was changed.',
  );
  assert.equal(await stored(page), before);
  assert.equal(await page.title(), title);

  // UTF-16 with a byte-order mark, as a desktop registry editor saves it.
  const good = path.join(folder, 'good.reg');
  const text =
    'REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Brightmoor\\Quinterra\\Freecell]\r\n' +
    '"Wins"=dword:00000007\r\n';
  writeFileSync(good, Buffer.concat([Buffer.from([0xff, 0xfe]), Buffer.from(text, 'utf16le')]));
  await page.setInputFiles('#import-file', good);
  await waitFor(page, () => !document.getElementById('notice').className, undefined, {
    what: 'the import',
  });
  assert.equal(await notice(page), 'The records of good.reg were imported.');
  await waitForTitle(page, title); // started anew, the game on the table come back
  const after = await stored(page);
  assert.match(after, /"Wins"=dword:00000007/);
  assert.equal(losses(after), 1); // what the file does not name stays

  // The game reads them: its statistics show what the desktop program shows from the same store.
  const store = path.join(folder, 'store.sqlite3');
  writeFileSync(path.join(folder, 'after.reg'), after);
  execFileSync(DRIVER, ['--store', store, '--import-registry', path.join(folder, 'after.reg')]);
  const picture = path.join(folder, 'statistics.png');
  execFileSync(DRIVER, ['--headless', '--store', store, '--resume'], {
    input: `menu statistics\nscreenshot ${picture}\n`,
    stdio: ['pipe', 'ignore', 'pipe'],
  });
  await chooseFromMenu((at) => mouseTap(page, at), 'statistics');
  await waitForPicture(page, readFileSync(picture), 'the statistics after the import');
});

test('a kept text that does not import is set aside and play goes on', async (t) => {
  const page = await quinterra.open(t, {
    initScripts: [
      collectWarnings,
      () => {
        if (!sessionStorage.getItem('seeded')) {
          sessionStorage.setItem('seeded', 'yes');
          localStorage.setItem('quinterra.records', 'REGEDIT4\n\n"Wins"=dword:00000003\n');
          localStorage.setItem('quinterra.records.unreadable', 'set aside before');
        }
      },
    ],
  });
  assert.deepEqual(await page.evaluate(() => ({ ...localStorage })), {
    'quinterra.records.unreadable': 'set aside before',
    'quinterra.records.unreadable.2': 'REGEDIT4\n\n"Wins"=dword:00000003\n',
  });
  assert.deepEqual(await warnings(page), [
    'Quinterra: the kept records cannot be read (line 3: a value before the first key line);' +
      ' they are kept as "quinterra.records.unreadable.2" in this site\'s storage, and a fresh' +
      ' store starts.',
  ]);
  await resign(page);
  await page.reload();
  await waitForProgram(page);
  assert.equal(losses(await stored(page)), 1);
  assert.deepEqual(await warnings(page), []);
});

test('storage that refuses lets play go on with the records of this visit, said once', async (t) => {
  const page = await quinterra.open(t, {
    initScripts: [
      () => {
        Storage.prototype.setItem = () => {
          throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
        };
      },
      collectWarnings,
    ],
  });
  const tap = (at) => mouseTap(page, at);
  await chooseFromMenu(tap, 'deal');
  for (let game = 1; game <= 2; game += 1) {
    await waitForDeal(page);
    await chooseFromMenu(tap, 'deal');
    await waitForTitle(page, 'Dialog');
    await page.keyboard.press('Enter');
  }
  await waitForDeal(page);
  await page.keyboard.press('Control+Q');
  await page.click('#start-again');
  await waitForStart(page);
  const folder = scratchFolder(t);
  assert.equal(losses(await exportRecords(page, path.join(folder, 'visit.reg'))), 2);
  assert.deepEqual(await warnings(page), [
    "Quinterra: the browser keeps no records here (The quota has been exceeded.); this visit's records last until the page is closed.",
  ]);
});

test("a second tab does not overwrite the first tab's records", async (t) => {
  const first = await quinterra.open(t);
  const second = await openSecondTab(first);
  assert.equal(
    await second.locator('#elsewhere-text').textContent(),
    'Quinterra is open in another tab.',
  );
  assert.equal(await second.evaluate(() => window.__quinterraPage.presents), 0);

  await resign(first);
  await chooseFromMenu((at) => mouseTap(first, at), 'about'); // closes with its OK only
  await waitForTitle(first, 'About Quinterra');
  await takeOver(first, second);
  await resign(second);
  await chooseFromMenu((at) => mouseTap(second, at), 'deal');
  await waitForTitle(second, 'Dialog'); // the resign question, cancelled: the game is not recorded
  await takeOver(second, first);
  await resign(first);
  // Each tab went on from the other's records.
  assert.equal(losses(await stored(first)), 3);
});

test('after the first visit the page loads and plays offline', async (t) => {
  const page = await quinterra.open(t);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.context().setOffline(true);
  await page.reload();
  await waitForProgram(page);
  await resign(page);
});

test('the site is an installable app with its icons', async (t) => {
  const page = await quinterra.open(t);
  const manifest = await page.evaluate(async () => (await fetch('manifest.webmanifest')).json());
  assert.equal(manifest.name, 'Quinterra');
  assert.equal(manifest.short_name, 'Quinterra');
  assert.equal(manifest.id, './');
  assert.match(manifest.description, /FreeCell, Klondike and Spider/);
  assert.equal(manifest.display, 'standalone');
  assert.equal(manifest.orientation, 'portrait');
  // Each icon decoded at its size; a maskable one draws nothing beyond the circle of 40 % of its
  // size around its centre, which every launcher's mask keeps.
  const icons = await page.evaluate(async (listed) => {
    const decoded = [];
    for (const icon of listed) {
      const bitmap = await createImageBitmap(await (await fetch(icon.src)).blob());
      const { width, height } = bitmap;
      const context = new OffscreenCanvas(width, height).getContext('2d');
      context.drawImage(bitmap, 0, 0);
      const { data } = context.getImageData(0, 0, width, height);
      let drawnOutside = 0;
      for (let y = 0; y < height; y += 1) {
        for (let x = 0; x < width; x += 1) {
          const i = (y * width + x) * 4;
          const outside = Math.hypot(x + 0.5 - width / 2, y + 0.5 - height / 2) > 0.4 * width;
          if (outside && data[i] + data[i + 1] + data[i + 2] > 0) {
            drawnOutside += 1;
          }
        }
      }
      decoded.push({
        sizes: icon.sizes,
        decoded: `${width}x${height}`,
        purpose: icon.purpose ?? 'any',
        drawnOutside: icon.purpose === 'maskable' ? drawnOutside : undefined,
      });
    }
    return decoded;
  }, manifest.icons);
  assert.deepEqual(icons, [
    { sizes: '192x192', decoded: '192x192', purpose: 'any', drawnOutside: undefined },
    { sizes: '512x512', decoded: '512x512', purpose: 'any', drawnOutside: undefined },
    { sizes: '512x512', decoded: '512x512', purpose: 'maskable', drawnOutside: 0 },
  ]);
});

test('without service workers the page plays online', async (t) => {
  const page = await quinterra.open(t, { context: { serviceWorkers: 'block' } });
  await resign(page);
});

// Served by a name that is not this machine's: no secure context, so no Web Locks and no service
// worker; the tabs keep the rule over their channel.
test('in an insecure context the page plays, and a second tab takes over', async (t) => {
  const browser = await chromium.launch({
    executablePath: chromiumExecutable(),
    args: ['--host-resolver-rules=MAP quinterra.test 127.0.0.1'],
  });
  t.after(() => browser.close());
  const page = await (await browser.newContext()).newPage();
  const url = new URL(quinterra.site.url);
  url.hostname = 'quinterra.test';
  await page.goto(url.href);
  assert.deepEqual(
    await page.evaluate(() => [
      isSecureContext,
      'locks' in navigator,
      'serviceWorker' in navigator,
    ]),
    [false, false, false],
  );
  const second = await openSecondTab(page);
  // Without the page probe: the program has drawn its title bar on the black canvas.
  await waitFor(
    page,
    () => document.getElementById('screen').getContext('2d').getImageData(5, 5, 1, 1).data[2] > 0,
    undefined,
    { what: 'the program in the first tab' },
  );
  await resign(page);
  await takeOver(page, second);
  assert.equal(losses(await stored(second)), 1);
});
