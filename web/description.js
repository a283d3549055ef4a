// The table in words beside the canvas, for a screen reader: the program's description of the
// table (the game, the status line, each place with its cards, the cursor), the text of the
// message box on top, and a live region that announces what changed.
const game = document.getElementById('table-game');
const lines = document.getElementById('table-lines');
const message = document.getElementById('table-message');
const news = document.getElementById('table-news');

// A line whose text stays keeps its element, so that a screen reader reading the list keeps
// its place in it.
function showLines(texts) {
  while (lines.children.length > texts.length) {
    lines.lastElementChild.remove();
  }
  texts.forEach((text, i) => {
    let item = lines.children[i];
    if (!item) {
      item = document.createElement('li');
      lines.append(item);
    }
    if (item.textContent !== text) {
      item.textContent = text;
    }
  });
}

// Each announcement replaces the one before: the region holds only what changed last.
function announce(text) {
  news.textContent = text;
}

// The program's description: its first line names the game, one line follows for each item.
export function describe(text, changes) {
  const [first, ...rest] = text.split('\n');
  if (game.textContent !== first) {
    game.textContent = first;
  }
  showLines(rest);
  if (changes) {
    announce(changes);
  }
}

let shownMessage = '';

// The message box on top of the program's dialogs, or none (an empty text).
export function showMessage(text) {
  if (text === shownMessage) {
    return;
  }
  shownMessage = text;
  message.textContent = text ? `Message: ${text}` : '';
  message.hidden = !text;
  if (text) {
    announce(text.replace(/\n/g, ' '));
  }
}
