// The table in words for a screen reader: the page's accessibility tree holds the game, each
// place with its cards and the cursor, a live region says what changed, and a whole FreeCell game
// is won by keys alone.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { waitFor } from './support/browser.js';
import { freeCellDescription, freeCellWinByKeys } from './support/keys.js';
import { mouseTap } from './support/screen.js';
import { chooseFromMenu, selectGame, useQuinterra, waitForTextEntry } from './support/session.js';

const quinterra = useQuinterra();

const PAGE_KEYS = { right: 'ArrowRight', up: 'ArrowUp', down: 'ArrowDown', space: 'Space' };

// The description as the browser's accessibility tree holds it: the region's name, its heading,
// the list's items and the other text, in order.
async function accessibleTable(page) {
  const cdp = await page.context().newCDPSession(page);
  try {
    const { nodes } = await cdp.send('Accessibility.getFullAXTree');
    const byId = new Map(nodes.map((node) => [node.nodeId, node]));
    const region = nodes.find((node) => node.role?.value === 'region');
    const found = { region: region?.name?.value, heading: null, items: [], texts: [] };
    const textOf = (node) =>
      node.role?.value === 'StaticText'
        ? node.name?.value ?? ''
        : (node.childIds ?? []).map((id) => (byId.has(id) ? textOf(byId.get(id)) : '')).join('');
    const walk = (node) => {
      const role = node.role?.value;
      if (role === 'heading') {
        found.heading = node.name?.value;
      } else if (role === 'listitem') {
        found.items.push(textOf(node));
      } else if (role === 'paragraph') {
        found.texts.push(textOf(node));
      }
      if (role !== 'listitem' && role !== 'paragraph') {
        node.childIds?.forEach((id) => byId.has(id) && walk(byId.get(id)));
      }
    };
    if (region) {
      walk(region);
    }
    return found;
  } finally {
    await cdp.detach();
  }
}

function describedLines(page) {
  return page.evaluate(() =>
    Array.from(document.querySelectorAll('#table-lines li'), (item) => item.textContent),
  );
}

// Waits until the description's items are lines, which the program writes only once the cards
// are at rest.
async function waitForLines(page, lines, what) {
  await waitFor(
    page,
    (want) =>
      JSON.stringify(
        Array.from(document.querySelectorAll('#table-lines li'), (item) => item.textContent),
      ) === want,
    JSON.stringify(lines),
    { what: `${what}: ${lines.join(' | ')}` },
  ).catch(async (error) => {
    error.message += `\n the page says: ${(await describedLines(page)).join(' | ')}`;
    throw error;
  });
}

function news(page) {
  return page.locator('#table-news').textContent();
}

test('after a deal and a move by keys the accessibility tree holds the piles, their cards and the cursor', async (t) => {
  const { steps } = await freeCellWinByKeys(1);
  const page = await quinterra.open(t);
  await selectGame(page, (at) => mouseTap(page, at), 1);
  await waitForLines(page, freeCellDescription(steps[0].state), 'FreeCell game 1 dealt');

  const dealt = await accessibleTable(page);
  assert.equal(dealt.region, 'Freecell, game 1');
  assert.equal(dealt.heading, 'Freecell, game 1');
  assert.deepEqual(dealt.items, freeCellDescription(steps[0].state));
  // The ace and the 2 of spades went home by themselves after the deal.
  assert.deepEqual(dealt.items.slice(3, 6), [
    'Free cell 4: empty',
    'Foundation 1: 2 cards, 2 of spades on top',
    'Foundation 2: empty',
  ]);
  assert.equal(dealt.items[15], 'Column 8: queen of clubs, king of clubs, 6 of spades, 9 of spades, 7 of hearts');
  assert.deepEqual(dealt.texts, ['Freecell, game 1.']);

  // The first move of the solver's line, key by key: the cursor shown and moved, the card picked
  // up and carried, and dropped.
  const presses = steps.flatMap((step, i) => (step.key === 'space' ? [i] : []));
  const firstDrop = presses[1];
  for (const step of steps.slice(1, firstDrop + 1)) {
    await page.keyboard.press(PAGE_KEYS[step.key]);
    await waitForLines(page, freeCellDescription(step.state), `after ${step.key}`);
  }
  const moved = await accessibleTable(page);
  assert.deepEqual(moved.items, freeCellDescription(steps[firstDrop].state));
  assert.match(moved.texts.join(' '), /^(\w+ of \w+) moved (onto \w+ of \w+|to Free cell \d)\./);
  assert.deepEqual(page.quinterraErrors, []);
});

test('a whole FreeCell game is won by keys alone, the table described after every key', async (t) => {
  const { steps, printed } = await freeCellWinByKeys(1);
  assert.ok(printed.includes('message: You won!'), 'the driver wins the game by these keys');
  const page = await quinterra.open(t);
  await selectGame(page, (at) => mouseTap(page, at), 1);
  await waitForLines(page, freeCellDescription(steps[0].state), 'FreeCell game 1 dealt');
  for (const [i, step] of steps.slice(1).entries()) {
    await page.keyboard.press(PAGE_KEYS[step.key]);
    if (i < steps.length - 2) {
      await waitForLines(page, freeCellDescription(step.state), `key ${i + 1}, ${step.key}`);
    }
  }
  // The last drop ends the game: its message box is in the description and announced.
  await waitFor(page, () => document.getElementById('table-message').textContent === 'Message: You won!', undefined, {
    what: 'the message of the win',
  });
  const won = await accessibleTable(page);
  assert.ok(won.texts.includes('Message: You won!'), won.texts.join(' | '));
  assert.equal(await news(page), 'You won!');
  assert.ok(won.items.slice(4, 8).every((line) => / 13 cards, king of \w+ on top$/.test(line)), won.items.join(' | '));

  // Enter answers the box; the message leaves the description.
  await page.keyboard.press('Enter');
  await waitFor(page, () => document.getElementById('table-message').hidden, undefined, {
    what: 'the message gone',
  });
  assert.deepEqual(page.quinterraErrors, []);
});

test('Tab moves through an open dialog of the program, and stays the page\'s otherwise', async (t) => {
  const page = await quinterra.open(t);
  const tap = (at) => mouseTap(page, at);
  await chooseFromMenu(tap, 'select-game');
  await waitForTextEntry(page);
  // From the game number to the OK button, and back: the page's text field follows the
  // program's focus, and the page's own buttons are not reached.
  await page.keyboard.press('Tab');
  await waitFor(page, () => document.activeElement === document.body, undefined, {
    what: 'the focus gone from the game number, and to none of the page\'s buttons',
  });
  await page.keyboard.press('Shift+Tab');
  await waitForTextEntry(page);
  await page.keyboard.press('Escape');
  await waitFor(page, () => document.activeElement === document.body, undefined, {
    what: 'the dialog closed',
  });

  // With no dialog open Tab reaches the page's buttons, and Enter presses the one it reached.
  await page.keyboard.press('Tab');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'hint');
  await page.keyboard.press('Tab');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'export-records');
  await page.keyboard.press('Enter');
  assert.equal(await page.locator('#notice').textContent(), 'There are no records to export yet.');
  assert.deepEqual(page.quinterraErrors, []);
});

test('the Hint button asks the solver, and its answer is read out as a message box', async (t) => {
  const page = await quinterra.open(t);
  await selectGame(page, (at) => mouseTap(page, at), 7);
  // Asked once the deal has landed: a question asked while the cards fly waits for them, and the
  // deal takes longer than the three seconds an answer may take.
  await waitFor(page, () => document.getElementById('table-news').textContent === 'Freecell, game 7.', undefined, {
    what: 'FreeCell game 7 dealt and at rest',
  });
  await page.locator('#hint').click();
  const answer = 'Message: This game can still be won. Next: the 4 of spades onto the 5 of hearts.';
  await waitFor(page, (want) => document.getElementById('table-message').textContent === want, answer, {
    what: 'the hint in the description',
  }).catch(async (error) => {
    error.message += `\n the page says: ${await page.locator('#table-message').textContent()} | ${await news(page)}`;
    throw error;
  });
  assert.match(await news(page), /This game can still be won\./);
  assert.deepEqual(page.quinterraErrors, []);
});
