// The service worker of the page: it keeps this build of the site in a cache of its own, so
// the game starts offline and a slow link is crossed once. scripts/web-site writes the
// build's version (a hash of its files) and the file list below.
//
// Every request of the site is answered from the cache first. A new build is a new sw.js: the
// browser finds it while the old build plays, this worker fills the new cache beside the old
// one and takes over, and the next start runs the new build from it.
'use strict';

const VERSION = 'dev';
const FILES = [];
const CACHE = 'tenthwave-' + VERSION;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE)
                      .then((cache) => cache.addAll(FILES))
                      .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
                      .then((names) => Promise.all(names.filter((name) => name !== CACHE &&
                                                                name.startsWith('tenthwave-'))
                                                       .map((name) => caches.delete(name))))
                      .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // The page itself is one file whatever its query (?scene=, ?seed=).
  const lookup = request.mode === 'navigate' ? caches.match('index.html', {cacheName: CACHE})
                                             : caches.match(request, {cacheName: CACHE});
  event.respondWith(lookup.then((cached) => cached || fetch(request)));
});
