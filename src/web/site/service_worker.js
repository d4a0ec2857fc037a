// SPDX-License-Identifier: GPL-3.0-or-later
// The site's service worker: keeps the page, its manifest and icons in one cache named after
// a hash of those files, so that a new build of the site replaces the old cache when it comes.
const CACHE_PREFIX = 'pocketchanger-';
const CACHE = CACHE_PREFIX + '@SITE_HASH@';
const FILES = @SITE_FILES@;
const PAGE = 'index.html';

self.addEventListener('install', (event) => {
  // Past any copy the browser's own cache holds, so the files kept are this build's.
  const fresh = FILES.map((file) => new Request(file, {cache: 'reload'}));
  event.waitUntil(caches.open(CACHE)
    .then((cache) => cache.addAll(fresh))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names
      .filter((name) => name.startsWith(CACHE_PREFIX) && name !== CACHE)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The page from the network while there is one, so a new build shows at once, else the page
// kept; the other files from the cache first.
async function answer(request) {
  const cache = await caches.open(CACHE);
  if (request.mode === 'navigate') {
    try {
      return await fetch(request);
    } catch (offline) {
      return (await cache.match(PAGE)) || Response.error();
    }
  }
  return (await cache.match(request, {ignoreSearch: true})) || fetch(request);
}

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(answer(event.request));
});
