// The offline copy of the site: every file, in a cache named after this build, filled when the
// worker installs; an older build's cache goes when this one takes over. Requests are answered from
// the cache, and only what it lacks goes to the network.
const CACHE = 'tarvenic-{{build}}';
const FILES = [/* {{files}} */];  // every file of the site, listed by the build

// Each file asked of the server with the browser's copy to compare: on a first visit the files the
// page has just loaded come back as 304s from the HTTP cache instead of a second download, and a
// file that changed comes whole.
self.addEventListener('install', (event) => {
  const requests = FILES.map((file) => new Request(file, { cache: 'no-cache' }));
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(requests)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((name) => name !== CACHE).map((name) => caches.delete(name))))
      .then(() => self.clients.claim()));
});

// The page is kept once, under "./"; asked for by its file name, it comes from the same entry.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  const url = new URL(event.request.url);
  const key = url.pathname.endsWith('/index.html') ? new URL('./', url).href : event.request;
  event.respondWith(
    caches.match(key, { ignoreSearch: true, cacheName: CACHE })
      .then((cached) => cached || fetch(event.request)));
});
