// The offline copy of the site: every file, in a cache named after this build, filled when the
// worker installs; an older build's cache goes when this one takes over. Requests are answered from
// the cache, and only what it lacks goes to the network.
const CACHE = 'tarvenic-{{build}}';
const FILES = [/* {{files}} */];  // every file of the site, listed by the build

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((name) => name !== CACHE).map((name) => caches.delete(name))))
      .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(
    caches.match(event.request, { ignoreSearch: true, cacheName: CACHE })
      .then((cached) => cached || fetch(event.request)));
});
