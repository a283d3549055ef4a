// Where the page keeps the player's records (options, scores, statistics, the last game) between
// runs of the program: as the .reg text the program hands over after every change.
//
// For now they are kept in this page's memory only, so that starting the program again after it
// ended finds them, but closing or reloading the page forgets them. Keeping them for good (in
// localStorage, say) is a change to these two functions alone.
let kept = null;

// The .reg text kept so far, or null when there is none.
export function loadRecords() {
  return kept;
}

export function saveRecords(regText) {
  kept = regText;
}
