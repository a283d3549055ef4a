// A FreeCell game played by keys through the headless driver, as the page must play it: the
// solver's strokes turned into the cursor's keys, with the table the driver holds after each key,
// and that table in the words the page's description must say.
import { execFileSync, spawn } from 'node:child_process';
import readline from 'node:readline';

import { DRIVER } from './paths.js';

const CARD_HEIGHT = 41;
const RANKS = ['ace', '2', '3', '4', '5', '6', '7', '8', '9', '10', 'jack', 'queen', 'king'];
const SUITS = ['spades', 'clubs', 'hearts', 'diamonds'];
// FreeCell's pile ids: a kind bit with the pile's index in its kind.
const KINDS = [
  [0x100, 'Free cell'],
  [0x200, 'Foundation'],
  [0x400, 'Column'],
];

function cardName([code, faceDown]) {
  return faceDown ? 'a face-down card' : `${RANKS[code % 13]} of ${SUITS[Math.floor(code / 13)]}`;
}

function pileName(id) {
  const [, kind] = KINDS.find(([bit]) => (id & bit) !== 0);
  return `${kind} ${(id & 0xff) + 1}`;
}

// The lines the page's description shows under its heading for a FreeCell table in the driver's
// state: each place in reading order, the cursor, the held cards.
export function freeCellDescription(state) {
  const lines = [];
  const onTable = state.piles.filter((pile) => !pile.floating);
  const ordered = [...onTable].sort((a, b) => a.y - b.y || a.x - b.x);
  for (const pile of ordered) {
    const names = pile.cards.map(cardName);
    let cards = names.join(', ');
    if (names.length === 0) {
      cards = 'empty';
    } else if ((pile.id & 0x200) !== 0 && names.length > 1) {
      cards = `${names.length} cards, ${names[names.length - 1]} on top`;
    }
    lines.push(`${pileName(pile.id)}: ${cards}`);
  }
  if (state.cursor) {
    const pile = onTable.find((p) => p.id === state.cursor.pile);
    const card = state.cursor.card < 0 ? 'empty' : cardName(pile.cards[state.cursor.card]);
    lines.push(`Cursor on ${pileName(pile.id)}, ${card}`);
  }
  const held = state.piles.filter((pile) => pile.floating).flatMap((pile) => pile.cards);
  if (held.length > 0) {
    lines.push(`Holding: ${held.map(cardName).join(', ')}`);
  }
  return lines;
}

// The driver, answering one command at a time: send(line) answers the lines it printed for it,
// each state parsed.
class Conversation {
  constructor() {
    this.driver = spawn(DRIVER, ['--headless', '--memory-store'], {
      stdio: ['pipe', 'pipe', 'inherit'],
    });
    this.lines = readline.createInterface({ input: this.driver.stdout })[Symbol.asyncIterator]();
  }

  async state(command) {
    this.driver.stdin.write(`${command}\nstate\n`);
    const printed = [];
    for (;;) {
      const { value, done } = await this.lines.next();
      if (done) {
        throw new Error(`the driver ended after ${command}`);
      }
      if (value.startsWith('{')) {
        return { state: JSON.parse(value), printed };
      }
      printed.push(value);
    }
  }

  close() {
    this.driver.stdin.end();
  }
}

// The pile a press at (x, y) lands on, and the card under it, as the game finds them: the
// topmost pile whose rectangle holds the point; in a fanned column the card whose visible strip
// it is.
function pressed(state, x, y) {
  const piles = state.piles.filter(
    (p) => !p.floating && x >= p.rect[0] && x < p.rect[2] && y >= p.rect[1] && y < p.rect[3],
  );
  const pile = piles[piles.length - 1];
  const count = pile.cards.length;
  if (count <= 1) {
    return { pile, card: count - 1 };
  }
  const step = (pile.rect[3] - pile.rect[1] - CARD_HEIGHT) / (count - 1);
  const card = step > 0 ? Math.min(count - 1, Math.floor((y - pile.rect[1]) / step)) : count - 1;
  return { pile, card };
}

// Plays FreeCell deal number by keys in the driver, from the solver's winning strokes: the
// keys the page gets, each with the table after it (after the cards came to rest, for a drop),
// and what the driver printed on the way (its win message).
export async function freeCellWinByKeys(number) {
  const solution = execFileSync(DRIVER, ['--solve', 'freecell', String(number)], {
    encoding: 'utf8',
  });
  const strokes = solution.split('\n').filter((line) => line.startsWith('drag '));
  const driver = new Conversation();
  const steps = [];
  const printed = [];
  try {
    let { state } = await driver.state(`menu select-game\ntext 1002 ${number}\nok\nidle`);
    steps.push({ key: null, state });
    const press = async (key, settle = false) => {
      const answer = await driver.state(`key ${key}${settle ? '\nidle' : ''}`);
      state = answer.state;
      printed.push(...answer.printed);
      steps.push({ key, state });
      if (steps.length > 5000) {
        throw new Error('the cursor does not reach its goals');
      }
    };
    const reach = async (id, card) => {
      while (state.cursor?.pile !== id) {
        await press('right');
      }
      while (card !== undefined && state.cursor.card !== card) {
        await press(state.cursor.card < card ? 'down' : 'up');
      }
    };
    for (const stroke of strokes) {
      const [x1, y1, x2, y2] = stroke.split(' ').slice(1).map(Number);
      const from = pressed(state, x1, y1);
      const to = pressed(state, x2, y2).pile.id;
      await reach(from.pile.id, from.card);
      await press('space');
      await reach(to);
      await press('space', true);
    }
  } finally {
    driver.close();
  }
  return { steps, printed };
}
