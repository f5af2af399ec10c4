// The offline cache: every file of the game is kept on the first visit and served from here afterwards,
// so the game starts without a network. scripts/web build writes the build's own version below; a new
// build is a new cache, and the old one is dropped once the new one is complete.
'use strict';
const VERSION = '@VERSION@';
const CACHE = 'malltower-' + VERSION;
const FILES = ['./', 'index.html', 'malltower.js', 'malltower.wasm', 'malltower.data', 'manifest.webmanifest',
               'icon-192.png', 'icon-512.png'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('malltower-') && n !== CACHE)
                                      .map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // The page's address carries the game's options; its file is the same whatever they are.
  event.respondWith(caches.open(CACHE).then((cache) =>
    cache.match(request, {ignoreSearch: true}).then((hit) => hit || fetch(request).then((response) => {
      if (response.ok && FILES.some((f) => new URL(f, self.location).pathname === new URL(request.url).pathname))
        cache.put(request, response.clone());
      return response;
    }))));
});
