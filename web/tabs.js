// One program per browser, not per tab: two tabs writing one store would overwrite each other's
// records. The tab that runs the program holds a Web Lock for as long as it runs (the browser
// lets go of it when the tab closes or crashes); another tab may ask it, over a BroadcastChannel,
// to end its program, and starts its own only once it holds the lock.
//
// Where Web Locks are missing (an insecure context, an older browser) the channel alone does it:
// a running tab answers those that ask, and says when its program has ended. Two tabs opened in
// the same instant may then both run; without the channel too, every tab runs.
const NAME = 'quinterra.program';
// How long a tab waits for a running tab to answer, without Web Locks.
const ANSWER_MS = 300;
// How long a tab waits for the running tab to end, without Web Locks: then it is taken as gone.
const END_MS = 5000;

const locks = navigator.locks;
const channel = typeof BroadcastChannel === 'function' ? new BroadcastChannel(NAME) : null;

let holding = false;
// Lets go of the lock.
let release = () => {};
let askedToEnd = () => {};

channel?.addEventListener('message', ({ data }) => {
  if (!holding) {
    return;
  }
  if (data === 'end') {
    askedToEnd();
  } else if (data === 'anyone' && !locks) {
    channel.postMessage('running');
  }
});

function lock(options) {
  return new Promise((resolve, reject) => {
    locks
      .request(NAME, options, (granted) => {
        if (!granted) {
          resolve(false);
          return undefined;
        }
        holding = true;
        resolve(true);
        return new Promise((done) => {
          release = done;
        });
      })
      .catch(reject);
  });
}

// Resolves with whether an answer came within ms.
function answer(expected, ms) {
  return new Promise((resolve) => {
    const heard = ({ data }) => {
      if (data === expected) {
        finish(true);
      }
    };
    const timer = setTimeout(() => finish(false), ms);
    function finish(result) {
      clearTimeout(timer);
      channel.removeEventListener('message', heard);
      resolve(result);
    }
    channel.addEventListener('message', heard);
  });
}

// Whether this tab may run the program now; it then holds it until released().
export async function claim() {
  if (locks) {
    return lock({ ifAvailable: true });
  }
  if (channel) {
    channel.postMessage('anyone');
    if (await answer('running', ANSWER_MS)) {
      return false;
    }
  }
  holding = true;
  return true;
}

// Asks the tab that runs the program to end it; resolves once this tab holds the program.
export async function takeOver() {
  if (locks) {
    const granted = lock({});
    channel?.postMessage('end');
    await granted;
    return;
  }
  if (channel) {
    const ended = answer('ended', END_MS);
    channel.postMessage('end');
    await ended;
  }
  holding = true;
}

// Another tab asks this one to end its program: callback ends it, then calls released().
export function onAskedToEnd(callback) {
  askedToEnd = callback;
}

// This tab's program has ended: another tab may run it now.
export function released() {
  if (!holding) {
    return;
  }
  holding = false;
  release();
  release = () => {};
  if (!locks) {
    channel?.postMessage('ended');
  }
}
