// Keeps the whole site in a cache made on the first visit and serves it from there, so that the
// page then loads and plays without a network. scripts/web.sh writes the build's name (made from
// the site's content) and the site's files into the two lines below; a new build is a new cache,
// which replaces the old one once it is complete.
const BUILD = 'unbuilt';
const FILES = ['./'];

// The page is kept once, as the site's root; a request for it by its own name gets that.
const INDEX = new URL('index.html', self.registration.scope).href;

// Several sites may share an origin: each keeps to caches of its own scope.
const PREFIX = `quinterra ${self.registration.scope} `;
const CACHE = PREFIX + BUILD;

self.addEventListener('install', (event) => {
  event.waitUntil(
    (async () => {
      const cache = await caches.open(CACHE);
      // Each file once, from what the page has just fetched where the browser's HTTP cache has
      // it, but revalidated with the server first (which answers "not modified" without the file
      // when it is unchanged), so that a file of an older build is never kept.
      await cache.addAll(FILES.map((file) => new Request(file, { cache: 'no-cache' })));
      // A page loads all it needs at its start, so an open one goes on with what it has.
      await self.skipWaiting();
    })(),
  );
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    (async () => {
      for (const name of await caches.keys()) {
        if (name.startsWith(PREFIX) && name !== CACHE) {
          await caches.delete(name);
        }
      }
      await self.clients.claim();
    })(),
  );
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') {
    return;
  }
  event.respondWith(
    (async () => {
      const cache = await caches.open(CACHE);
      const url = event.request.url.split(/[?#]/)[0];
      const kept = await cache.match(url === INDEX ? self.registration.scope : event.request, {
        ignoreSearch: true,
      });
      return kept ?? fetch(event.request);
    })(),
  );
});
