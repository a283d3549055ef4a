// One program per browser, not per tab: two tabs writing one store would overwrite each other's
// records. The tab that runs the program holds a Web Lock for as long as it runs (the browser
// lets go of it when the tab closes or crashes); another tab may ask it, over a BroadcastChannel,
// to end its program, and starts its own only once it holds the lock.
//
// Where Web Locks are missing (an insecure context, an older browser) the channel alone does it:
// a running tab answers those that ask, and says when its program has ended; of two tabs that ask
// at once, the one that asked first runs. Without the channel too, every tab runs.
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
// Without Web Locks, while this tab asks whether another runs: when it asked, comparable across
// tabs, and a tie-breaker.
let asking = null;

const earlier = (a, b) => a.at < b.at || (a.at === b.at && a.tie < b.tie);

channel?.addEventListener('message', ({ data }) => {
  if (data.type === 'end' && holding) {
    askedToEnd();
  } else if (data.type === 'anyone' && !locks && (holding || (asking && earlier(asking, data)))) {
    channel.postMessage({ type: 'running' });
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

// Resolves with whether a message of that type came within ms; yields also, as true, to a tab
// that began asking before this one.
function answer(expected, ms) {
  return new Promise((resolve) => {
    const heard = ({ data }) => {
      if (data.type === expected || (data.type === 'anyone' && asking && earlier(data, asking))) {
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
    asking = { type: 'anyone', at: performance.timeOrigin + performance.now(), tie: Math.random() };
    const answered = answer('running', ANSWER_MS);
    channel.postMessage(asking);
    const running = await answered;
    asking = null;
    if (running) {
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
    channel?.postMessage({ type: 'end' });
    await granted;
    return;
  }
  if (channel) {
    const ended = answer('ended', END_MS);
    channel.postMessage({ type: 'end' });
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
    channel?.postMessage({ type: 'ended' });
  }
}
