// Where the page keeps the player's records (options, scores, statistics, the last game, the game
// on the table) between visits: in localStorage, as the .reg text that the program hands over
// after every change, so that a closed tab, a reload or a crash right after a result or a move
// loses nothing.
//
// Only the tab that runs the program (see tabs.js) reads or writes them. Storage that is full or
// refused (private browsing, blocked site data) leaves the records of this visit in memory: play
// goes on, and the console says so once.
const RECORDS_KEY = 'quinterra.records';
// Kept texts that did not import are set aside under this name, numbered, and never removed.
const UNREADABLE_KEY = 'quinterra.records.unreadable';

// The text the program handed over last in this tab, or null.
let latest = null;
// Whether localStorage holds what the program handed over last.
let stored = true;
// A kept text that could not be set aside must not be overwritten: this visit keeps its own.
let mayOverwrite = true;
let refusalSaid = false;

function storage() {
  return window.localStorage; // throws where site data is blocked
}

function sayRefused(error) {
  if (!refusalSaid) {
    refusalSaid = true;
    console.warn(
      `Quinterra: the browser keeps no records here (${error.message}); this visit's records last until the page is closed.`,
    );
  }
}

// The records the program starts with: the .reg text kept so far, or null when there is none.
export function loadRecords() {
  if (!stored) {
    return latest;
  }
  try {
    return storage().getItem(RECORDS_KEY);
  } catch (error) {
    stored = false;
    sayRefused(error);
    return latest;
  }
}

export function saveRecords(regText) {
  latest = regText;
  if (!mayOverwrite) {
    return;
  }
  try {
    storage().setItem(RECORDS_KEY, regText);
    stored = true;
  } catch (error) {
    stored = false;
    sayRefused(error);
  }
}

// The kept text did not import (reason says why): it moves to a name of its own, and the program
// starts with a fresh store.
export function recordsUnreadable(reason) {
  try {
    const text = storage().getItem(RECORDS_KEY);
    if (text === null) {
      return;
    }
    let name = UNREADABLE_KEY;
    for (let number = 2; storage().getItem(name) !== null; number += 1) {
      name = `${UNREADABLE_KEY}.${number}`;
    }
    storage().setItem(name, text);
    storage().removeItem(RECORDS_KEY);
    console.warn(
      `Quinterra: the kept records cannot be read (${reason}); they are kept as "${name}" in this site's storage, and a fresh store starts.`,
    );
  } catch (error) {
    mayOverwrite = false;
    stored = false;
    refusalSaid = true;
    console.warn(
      `Quinterra: the kept records cannot be read (${reason}) nor set aside (${error.message}); they stay as they are, and this visit's records last until the page is closed.`,
    );
  }
}

// Writes once more what the program handed over last, where that write failed: the page is being
// hidden, and a hidden page may be ended without another word (a discarded tab, a phone's restart).
export function keepLatestRecords() {
  if (latest !== null && !stored) {
    saveRecords(latest);
  }
}

// The records as the program would export them, or null when there are none yet.
export function currentRecords() {
  return loadRecords() ?? latest;
}

// Whether the screen fills the window rather than keeping to whole multiples: the player's choice,
// kept beside the records. Storage that is refused leaves the default, whole multiples.
const FILLING_KEY = 'quinterra.fill-window';

export function loadFilling() {
  try {
    return storage().getItem(FILLING_KEY) === 'yes';
  } catch {
    return false;
  }
}

export function saveFilling(filling) {
  try {
    if (filling) {
      storage().setItem(FILLING_KEY, 'yes');
    } else {
      storage().removeItem(FILLING_KEY);
    }
  } catch {
    // the choice lasts until the page is closed
  }
}
