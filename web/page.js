// The page around the program: its screen on a canvas, the stylus, the keyboard and typing, the
// records' export and import, the one tab that runs the program, and the end of a run. The back
// end (page_library.js in the module) calls the functions of `page`.
import createQuinterra from './quinterra.js';
import { describe, showMessage } from './description.js';
import {
  currentRecords,
  keepLatestRecords,
  loadFilling,
  loadRecords,
  recordsUnreadable,
  saveFilling,
  saveRecords,
} from './records.js';
import * as tabs from './tabs.js';

const SCREEN_WIDTH = 240;
const SCREEN_HEIGHT = 320;

// Event kinds, as the back end reads them.
const STYLUS_DOWN = 1;
const STYLUS_MOVE = 2;
const STYLUS_UP = 3;
const KEY = 4;
const TEXT = 5;
// The page's requests: end the program as Ctrl+Q does; check the file to import.
const END = 6;
const IMPORT = 7;
// A text event carries at most 60 bytes of UTF-8 to the back end: 15 characters of any kind.
const TEXT_CHUNK = 15;

// The handheld's virtual-key numbers of the keys the program reads.
const KEYS = {
  Backspace: 0x08,
  Enter: 0x0d,
  Escape: 0x1b,
  PageUp: 0x21,
  PageDown: 0x22,
  Home: 0x24,
  ArrowLeft: 0x25,
  ArrowUp: 0x26,
  ArrowRight: 0x27,
  ArrowDown: 0x28,
  Delete: 0x2e,
  F10: 0x79,
};
// Alt pressed and let go alone opens the menu, as on a desktop.
const MENU_KEY = 0x12;
// Tab stays the page's, so that the keyboard can always leave the program for the page's own
// buttons, except while a dialog of the program is open: it then moves through the dialog's
// controls, and the page's buttons are reachable again once it closes. Keys that type a character too: an edit field of the program gets the character, the table
// the key (Space presses at the cursor, F sends its card home).
const TYPING_KEYS = { ' ': 0x20, f: 0x46, F: 0x46 };
// The program's accelerators: Ctrl+A (About), Ctrl+H (Hint) and Ctrl+Q (close). Every other Ctrl
// key stays the browser's.
const ACCELERATORS = new Set(['A', 'H', 'Q']);
const TAB_KEY = 0x09;

const canvas = document.getElementById('screen');
const context = canvas.getContext('2d', { alpha: false });
const textEntry = document.getElementById('text-entry');
const endedPanel = document.getElementById('ended');
const startAgain = document.getElementById('start-again');
const elsewherePanel = document.getElementById('elsewhere');
const elsewhereText = document.getElementById('elsewhere-text');
const playHere = document.getElementById('play-here');
const recordsBar = document.getElementById('records');
const exportButton = document.getElementById('export-records');
const importButton = document.getElementById('import-records');
const importInput = document.getElementById('import-file');
const fillButton = document.getElementById('fill-window');
const hintButton = document.getElementById('hint');
const notice = document.getElementById('notice');

// Compiled once; every start of the program instantiates it afresh.
const compiledWasm = WebAssembly.compileStreaming(fetch('quinterra.wasm')).catch(async () => {
  const response = await fetch('quinterra.wasm');
  return WebAssembly.compile(await response.arrayBuffer());
});

let running = false;
// The program was asked to end: the player's input no longer reaches it.
let closing = false;
// It ends because another tab takes it over.
let handingOver = false;
// The .reg file to import ({name, bytes, checked}): checked by the running program, which then
// ends, and imported by the next start, before anything reads the records.
let importFile = null;
// Input waiting for the program, oldest first; wake resumes a program that waits for it.
const queue = [];
let wake = null;
// The pointer that acts as the stylus while it is pressed.
let stylusPointer = null;
// The focused edit field in screen pixels ({left, top, right, bottom, digitsOnly}), or null.
let field = null;
// A dialog of the program is open.
let dialogOpen = false;
// Where the canvas lies: CSS pixels of its top-left corner and per screen pixel.
const placement = { left: 0, top: 0, scale: 1 };

// The screen at whole multiples (the frames go straight onto the 240 x 320 canvas), or filling
// the window, as the player chose: then the frames are kept at 240 x 320 in `frame`, and the
// canvas, as large as it is shown in device pixels, gets each one scaled up by the next whole
// factor without smoothing and then smoothly down to its size ("sharp bilinear"), so that an edge
// blurs over at most one device pixel.
let filling = loadFilling();
const frame = document.createElement('canvas');
frame.width = SCREEN_WIDTH;
frame.height = SCREEN_HEIGHT;
const frameContext = frame.getContext('2d', { alpha: false });
const enlarged = document.createElement('canvas');
const enlargedContext = enlarged.getContext('2d', { alpha: false });
// The canvas's size in device pixels while it fills the window, else null.
let filled = null;

function drawFilled() {
  enlargedContext.imageSmoothingEnabled = false;
  enlargedContext.drawImage(frame, 0, 0, enlarged.width, enlarged.height);
  context.imageSmoothingEnabled = true;
  context.imageSmoothingQuality = 'low'; // bilinear: a finer filter would blur the edges more
  context.drawImage(enlarged, 0, 0, canvas.width, canvas.height);
}

// The canvas at whole multiples (size null) or filling the window at size, with the frame shown.
function showScreen(size) {
  if (!size) {
    if (filled) {
      filled = null;
      canvas.width = SCREEN_WIDTH;
      canvas.height = SCREEN_HEIGHT;
      context.drawImage(frame, 0, 0);
    }
    return;
  }
  if (!filled) {
    frameContext.drawImage(canvas, 0, 0);
  } else if (filled.width === size.width && filled.height === size.height) {
    return;
  }
  filled = size;
  canvas.width = size.width;
  canvas.height = size.height;
  const whole = Math.ceil(Math.max(size.width / SCREEN_WIDTH, size.height / SCREEN_HEIGHT));
  enlarged.width = SCREEN_WIDTH * whole;
  enlarged.height = SCREEN_HEIGHT * whole;
  drawFilled();
}

function enqueue(event) {
  const last = queue[queue.length - 1];
  if (event.kind === STYLUS_MOVE && last && last.kind === STYLUS_MOVE) {
    queue[queue.length - 1] = event; // only the latest position of a drag matters
  } else {
    queue.push(event);
  }
  if (wake) {
    wake();
  }
}

// The player's input, for the program.
function push(event) {
  if (running && !closing) {
    enqueue(event);
  }
}

// A request of the page's own, which goes through while the program ends too.
function tell(event) {
  if (running) {
    enqueue(event);
  }
}

function pushText(text) {
  const characters = Array.from(text);
  for (let i = 0; i < characters.length; i += TEXT_CHUNK) {
    push({ kind: TEXT, text: characters.slice(i, i + TEXT_CHUNK).join('') });
  }
}

const page = {
  hasInput: () => queue.length > 0,
  nextEvent: () => queue.shift() || null,

  // Resolves when input arrives, or after delayMs when that is not negative. Nothing else runs
  // meanwhile: no timer when no delay is asked for, no animation frame ever.
  waitForInput(delayMs) {
    return new Promise((resolve) => {
      let timer = 0;
      wake = () => {
        wake = null;
        clearTimeout(timer);
        resolve();
      };
      if (delayMs >= 0) {
        timer = setTimeout(wake, delayMs);
      }
    });
  },

  // The parts of the screen that changed, each { left, top, width, height }: put one by one, and
  // the window-filling picture drawn once after them.
  present(image, parts) {
    const target = filled ? frameContext : context;
    for (const part of parts) {
      target.putImageData(image, 0, 0, part.left, part.top, part.width, part.height);
    }
    if (filled) {
      drawFilled();
    }
  },

  setTitle(title) {
    document.title = title;
  },

  setTextEntry(next) {
    field = next;
    if (!field) {
      textEntry.blur();
      textEntry.value = '';
      return;
    }
    textEntry.inputMode = field.digitsOnly ? 'numeric' : 'text';
    if (field.digitsOnly) {
      textEntry.pattern = '[0-9]*';
    } else {
      textEntry.removeAttribute('pattern');
    }
    placeTextEntry();
    textEntry.focus({ preventScroll: true });
  },

  describe,

  dialog(open, message) {
    dialogOpen = open;
    showMessage(message);
  },

  loadRecords,
  saveRecords,
  recordsUnreadable,

  importBytes: () => importFile?.bytes ?? null,

  importChecked(reason) {
    if (!reason) {
      importFile.checked = true;
      closing = true;
      return;
    }
    say(`${importFile.name} was not imported: ${reason}. Nothing was changed.`, true);
    importFile = null;
    showRecordsButtons();
  },

  imported(reason) {
    if (reason) {
      say(`${importFile.name} was not imported: ${reason}.`, true);
    } else {
      say(`The records of ${importFile.name} were imported.`, false);
    }
    importFile = null;
    showRecordsButtons();
  },

  ended() {
    finish();
  },
};

// The largest whole multiple of the screen that fits width x height device pixels.
function fit(width, height) {
  return Math.min(Math.floor(width / SCREEN_WIDTH), Math.floor(height / SCREEN_HEIGHT));
}

// The records bar's places, the likelier first: below the screen on a tall window, beside it on
// a wide one; its buttons at full size, then folded to short labels.
function barPlaces(tall) {
  const sides = tall ? ['below', 'beside'] : ['beside', 'below'];
  return ['full', 'compact'].flatMap((size) => sides.map((place) => ({ place, size })));
}

// The bar's size in device pixels at that place: its height below, its width beside.
function barExtent({ place, size }, ratio) {
  recordsBar.dataset.place = place;
  recordsBar.dataset.size = size;
  return Math.ceil((place === 'below' ? recordsBar.offsetHeight : recordsBar.offsetWidth) * ratio);
}

// The screen first: the largest whole multiple of 240 x 320 device pixels that fits the viewport
// (or, filling it, the largest size of any factor), its corner on a device pixel, so that every
// screen pixel is a square of whole device pixels. The records bar then goes into what is left
// beside or below it, at full size or folded; where neither fits (a small phone with its keyboard
// up) it hides until there is room again. It never costs the screen a step.
function layOut() {
  const ratio = window.devicePixelRatio || 1;
  const view = window.visualViewport;
  const width = view ? view.width : window.innerWidth;
  const height = view ? view.height : window.innerHeight;
  const deviceWidth = Math.floor(width * ratio);
  const deviceHeight = Math.floor(height * ratio);
  const factor = filling
    ? Math.min(deviceWidth / SCREEN_WIDTH, deviceHeight / SCREEN_HEIGHT)
    : fit(deviceWidth, deviceHeight);
  const scale = Math.max(1, factor);
  const screenWidth = Math.floor(SCREEN_WIDTH * scale);
  const screenHeight = Math.floor(SCREEN_HEIGHT * scale);
  let areaWidth = deviceWidth;
  let areaHeight = deviceHeight;
  const bar = barPlaces(deviceHeight >= deviceWidth).find((at) => {
    const extent = barExtent(at, ratio);
    return at.place === 'below'
      ? screenHeight + extent <= deviceHeight
      : screenWidth + extent <= deviceWidth;
  });
  if (bar) {
    recordsBar.dataset.place = bar.place;
    recordsBar.dataset.size = bar.size;
    if (bar.place === 'below') {
      areaHeight -= barExtent(bar, ratio);
    } else {
      areaWidth -= barExtent(bar, ratio);
    }
  } else {
    recordsBar.dataset.place = 'none';
  }
  placement.scale = screenWidth / SCREEN_WIDTH / ratio;
  placement.left =
    (view ? view.offsetLeft : 0) + Math.max(0, Math.floor((areaWidth - screenWidth) / 2)) / ratio;
  placement.top =
    (view ? view.offsetTop : 0) + Math.max(0, Math.floor((areaHeight - screenHeight) / 2)) / ratio;
  Object.assign(canvas.style, {
    left: `${placement.left}px`,
    top: `${placement.top}px`,
    width: `${screenWidth / ratio}px`,
    height: `${screenHeight / ratio}px`,
  });
  showScreen(filling ? { width: screenWidth, height: screenHeight } : null);
  document.body.dataset.placed = '';
  placeTextEntry();
  // A change of zoom or of screen changes the ratio without always resizing the window.
  matchMedia(`(resolution: ${ratio}dppx)`).addEventListener('change', layOut, { once: true });
}

function placeTextEntry() {
  if (!field) {
    return;
  }
  const { left, top, scale } = placement;
  Object.assign(textEntry.style, {
    left: `${left + field.left * scale}px`,
    top: `${top + field.top * scale}px`,
    width: `${(field.right - field.left) * scale}px`,
    height: `${(field.bottom - field.top) * scale}px`,
  });
}

// A pointer position in screen pixels; a captured pointer may lie beyond the canvas.
function screenPoint(event) {
  const rect = canvas.getBoundingClientRect();
  return {
    x: Math.floor(((event.clientX - rect.left) * SCREEN_WIDTH) / rect.width),
    y: Math.floor(((event.clientY - rect.top) * SCREEN_HEIGHT) / rect.height),
  };
}

function insideField({ x, y }) {
  return field && x >= field.left && x < field.right && y >= field.top && y < field.bottom;
}

canvas.addEventListener('pointerdown', (event) => {
  // Keeps the focus where it is (on the text field while one is edited) and the page still.
  event.preventDefault();
  if (!running || stylusPointer !== null || !event.isPrimary || event.button !== 0) {
    return;
  }
  stylusPointer = event.pointerId;
  canvas.setPointerCapture(event.pointerId);
  const at = screenPoint(event);
  if (insideField(at)) {
    // Focused within the tap itself, so that a phone raises its keyboard.
    textEntry.focus({ preventScroll: true });
  }
  push({ kind: STYLUS_DOWN, ...at, tick: Math.floor(event.timeStamp) });
});

canvas.addEventListener('pointermove', (event) => {
  if (event.pointerId === stylusPointer) {
    push({ kind: STYLUS_MOVE, ...screenPoint(event) });
  }
});

function stylusUp(event) {
  if (event.pointerId === stylusPointer) {
    stylusPointer = null;
    push({ kind: STYLUS_UP, ...screenPoint(event) });
  }
}
canvas.addEventListener('pointerup', stylusUp);
// A cancelled or lost pointer lifts the stylus where it was last.
canvas.addEventListener('pointercancel', stylusUp);
canvas.addEventListener('lostpointercapture', stylusUp);

// Whether Alt is down with nothing else pressed since.
let altAlone = false;
window.addEventListener('keyup', (event) => {
  if (event.key === 'Alt' && altAlone && running) {
    event.preventDefault();
    push({ kind: KEY, key: MENU_KEY });
  }
  altAlone = false;
});
window.addEventListener('pointerdown', () => {
  altAlone = false;
});

window.addEventListener('keydown', (event) => {
  if (event.key === 'Alt') {
    if (!event.repeat) {
      altAlone = true;
    }
    // The browser's own use of a lone Alt (its menu bar) would take the focus from the page.
    event.preventDefault();
    return;
  }
  altAlone = false;
  if (!running || event.altKey || event.metaKey || event.isComposing) {
    return;
  }
  if (event.ctrlKey) {
    const letter = event.key.length === 1 ? event.key.toUpperCase() : '';
    if (ACCELERATORS.has(letter)) {
      event.preventDefault();
      push({ kind: KEY, key: letter.charCodeAt(0), control: true });
    }
    return;
  }
  if (event.key === 'Tab') {
    if (dialogOpen) {
      event.preventDefault();
      push({ kind: KEY, key: TAB_KEY, shift: event.shiftKey });
    }
    return;
  }
  // A page button reached by Tab is pressed by Enter and Space, as anywhere on the web; one
  // clicked with the pointer keeps the focus unmarked, and the keys stay the program's.
  const focused = document.activeElement;
  if ((event.key === 'Enter' || event.key === ' ') && focused instanceof HTMLButtonElement &&
      focused.matches(':focus-visible')) {
    return;
  }
  const key = KEYS[event.key];
  const typing = TYPING_KEYS[event.key];
  if (key !== undefined) {
    event.preventDefault();
    push({ kind: KEY, key, shift: event.shiftKey });
  } else if (typing !== undefined && document.activeElement === textEntry) {
    // The edit field also gets the character, through the text field.
    push({ kind: KEY, key: typing });
  } else if (typing !== undefined) {
    event.preventDefault();
    push({ kind: KEY, key: typing });
    if (field) {
      pushText(event.key);
    }
  } else if (field && document.activeElement !== textEntry && event.key.length === 1) {
    // The text field lost the focus (a click beside the screen): the typing still counts.
    event.preventDefault();
    pushText(event.key);
  }
});

// Typing reaches the edit field as typed keys; the text field itself stays empty.
textEntry.addEventListener('beforeinput', (event) => {
  switch (event.inputType) {
    case 'insertText':
    case 'insertReplacementText':
      event.preventDefault();
      if (event.data) {
        pushText(event.data);
      }
      break;
    case 'deleteContentBackward':
      event.preventDefault();
      push({ kind: KEY, key: KEYS.Backspace });
      break;
    case 'deleteContentForward':
      event.preventDefault();
      push({ kind: KEY, key: KEYS.Delete });
      break;
    default:
      break; // composed text arrives through 'input' once it is complete
  }
});
textEntry.addEventListener('input', (event) => {
  if (!event.isComposing && textEntry.value) {
    pushText(textEntry.value);
    textEntry.value = '';
  }
});
textEntry.addEventListener('compositionend', () => {
  if (textEntry.value) {
    pushText(textEntry.value);
    textEntry.value = '';
  }
});

// No context menu, selection, double-tap zoom or pinch on the page.
for (const type of ['contextmenu', 'selectstart', 'dblclick', 'gesturestart']) {
  document.addEventListener(type, (event) => event.preventDefault());
}
document.addEventListener('pointerdown', (event) => {
  if (event.target === document.body) {
    event.preventDefault(); // a press beside the screen keeps the text field's focus
  }
});

// The program keeps the table with the records after every action; a page being hidden or left
// may be ended without another word, so what it handed over last must be in storage by then.
function keepRecords() {
  if (running) {
    keepLatestRecords();
  }
}
window.addEventListener('pagehide', keepRecords);
document.addEventListener('visibilitychange', () => {
  if (document.visibilityState === 'hidden') {
    keepRecords();
  }
});

window.addEventListener('resize', layOut);
window.addEventListener('orientationchange', layOut);
window.visualViewport?.addEventListener('resize', layOut);

// The program has ended, however it ended.
function finish() {
  if (!running) {
    return;
  }
  running = false;
  closing = false;
  wake = null;
  queue.length = 0;
  stylusPointer = null;
  field = null;
  dialogOpen = false;
  showMessage('');
  textEntry.blur();
  if (importFile?.checked && !handingOver) {
    run(); // the next start imports the file first
    return;
  }
  if (importFile) {
    say(`${importFile.name} was not imported: Quinterra ended first.`, true);
    importFile = null;
  }
  tabs.released();
  if (handingOver) {
    handingOver = false;
    showElsewhere('Quinterra continues in another tab.');
  } else {
    endedPanel.hidden = false;
    startAgain.focus();
  }
  showRecordsButtons();
}

function showElsewhere(text) {
  elsewhereText.textContent = text;
  playHere.hidden = false;
  elsewherePanel.hidden = false;
  playHere.focus();
}

// The first start, and Start again: only where no other tab runs the program.
async function start() {
  endedPanel.hidden = true;
  if (await tabs.claim()) {
    run();
  } else {
    showElsewhere('Quinterra is open in another tab.');
  }
}

// The other tab ends its program, its records written; this one starts once it has.
async function takeOver() {
  elsewhereText.textContent = 'Waiting for the other tab to close Quinterra\u2026';
  playHere.hidden = true;
  await tabs.takeOver();
  run();
}

tabs.onAskedToEnd(() => {
  handingOver = true;
  if (running) {
    closing = true;
    tell({ kind: END });
  } else {
    tabs.released();
    showElsewhere('Quinterra continues in another tab.');
  }
});

// Runs the program in this tab, which holds it (tabs.js).
async function run() {
  endedPanel.hidden = true;
  elsewherePanel.hidden = true;
  running = true;
  showRecordsButtons();
  const wasm = await compiledWasm;
  createQuinterra({
    page,
    instantiateWasm(imports, receiveInstance) {
      WebAssembly.instantiate(wasm, imports)
        .then((instance) => receiveInstance(instance, wasm))
        .catch(finish);
      return {};
    },
    onAbort: finish,
  }).catch(finish);
}

// A message about the records, in a line over the page; a tap puts it away, and good news goes by
// itself.
let noticeTimer = 0;
function say(text, isProblem) {
  clearTimeout(noticeTimer);
  notice.textContent = text;
  notice.classList.toggle('problem', isProblem);
  notice.hidden = false;
  if (!isProblem) {
    noticeTimer = setTimeout(() => {
      notice.hidden = true;
    }, 4000);
  }
}
notice.addEventListener('click', () => {
  notice.hidden = true;
});

// Import needs the program running here: it checks the file and ends, and its next start imports.
function showRecordsButtons() {
  importButton.disabled = !running || closing || importFile !== null;
}

exportButton.addEventListener('click', () => {
  const text = currentRecords();
  if (text === null) {
    say('There are no records to export yet.', false);
    return;
  }
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([text], { type: 'text/plain' }));
  link.download = 'quinterra.reg';
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 0);
});

importButton.addEventListener('click', () => {
  importInput.value = '';
  importInput.click();
});

importInput.addEventListener('change', async () => {
  const file = importInput.files[0];
  if (!file || !running || closing || importFile) {
    return;
  }
  importFile = { name: file.name, bytes: null, checked: false };
  showRecordsButtons();
  try {
    importFile.bytes = new Uint8Array(await file.arrayBuffer());
  } catch (error) {
    say(
      `${file.name} was not imported: it cannot be read (${error.message}). Nothing was changed.`,
      true,
    );
    importFile = null;
    showRecordsButtons();
    return;
  }
  if (running) {
    tell({ kind: IMPORT });
  } else {
    importFile = null;
  }
});

// Kept for play without a network, where the browser has service workers (a secure context).
// Registered once the page has what it needs, so that the first visit's loading comes first.
compiledWasm
  .catch(() => {})
  .then(() => {
    navigator.serviceWorker?.register('service-worker.js').catch((error) => {
      console.warn(
        `Quinterra: the page cannot be kept for play without a network (${error.message}).`,
      );
    });
  });

function showFilling() {
  fillButton.setAttribute('aria-pressed', String(filling));
}
fillButton.addEventListener('click', () => {
  filling = !filling;
  saveFilling(filling);
  showFilling();
  layOut();
});

// The button asks what Ctrl+H asks.
hintButton.addEventListener('click', () => {
  push({ kind: KEY, key: 'H'.charCodeAt(0), control: true });
});

startAgain.addEventListener('click', start);
playHere.addEventListener('click', takeOver);
showFilling();
layOut();
start();
