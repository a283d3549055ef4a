// The pictures the page must show, made by the headless driver from the same moves.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import { DRIVER } from './paths.js';

// Runs the driver's commands from a first start with an empty store; every "screenshot NAME"
// among them keeps a picture, and the answer maps each NAME to its PNG bytes.
export function driverPictures(commands) {
  const folder = mkdtempSync(path.join(os.tmpdir(), 'quinterra-web-'));
  const names = [];
  const script = commands.map((command) => {
    const [word, name] = command.trim().split(/\s+/);
    if (word !== 'screenshot') {
      return command;
    }
    names.push(name);
    return `screenshot ${path.join(folder, `${name}.png`)}`;
  });
  try {
    execFileSync(DRIVER, ['--headless', '--memory-store'], {
      input: `${script.join('\n')}\n`,
      stdio: ['pipe', 'ignore', 'pipe'],
    });
    return Object.fromEntries(
      names.map((name) => [name, readFileSync(path.join(folder, `${name}.png`))]),
    );
  } catch (error) {
    throw new Error(`the headless driver (${DRIVER}) failed: ${error.stderr ?? error.message}`);
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

// The driver's pictures of FreeCell game 7 dealt through "Select game #" ("dealt"), a card
// pressed at from and carried to to ("carried": the driver's drag split to see it over the
// target before the drop) and dropped there ("dragged").
export function freeCellSevenDragPictures(from, to) {
  return driverPictures([
    'menu select-game',
    'text 1002 7',
    'ok',
    'idle',
    'screenshot dealt',
    `down ${from.x} ${from.y}`,
    `move ${from.x} ${from.y}`,
    'tick',
    `move ${to.x} ${to.y}`,
    'tick',
    'screenshot carried',
    `up ${to.x} ${to.y}`,
    'idle',
    'screenshot dragged',
  ]);
}
