// The installed app's service worker. It keeps one version of the site: the page and every
// content-hashed file it needs, so the app starts without a network and a repeat visit reads
// nothing from it. A new version is fetched in the background and waits; the page offers it
// on the title (never in the middle of a diagnosis) and says when to take over.
// The site builder fills in the version and the list of files.
var VERSION = "__VERSION__";
var PRECACHE = [/*PRECACHE*/];
var CACHE = "mivora-" + VERSION;

self.addEventListener("install", function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) { return cache.addAll(PRECACHE); }));
});

self.addEventListener("activate", function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name.indexOf("mivora-") === 0 && name !== CACHE;
    }).map(function (name) { return caches.delete(name); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener("message", function (event) {
  if (event.data === "mivora-update") {
    self.skipWaiting();
  }
});

self.addEventListener("fetch", function (event) {
  var request = event.request;
  var url = new URL(request.url);
  if (request.method !== "GET" || url.origin !== self.location.origin) {
    return;
  }
  var scope = new URL(self.registration.scope);
  // A shared result's page is a page of its own, not the app's: it comes from the network.
  if (url.pathname.indexOf(scope.pathname + "results/") === 0) {
    return;
  }
  if (request.mode === "navigate") {
    // The page of this version, whatever address inside the app was opened.
    event.respondWith(caches.open(CACHE).then(function (cache) {
      return cache.match(scope.href).then(function (page) { return page || fetch(request); });
    }));
    return;
  }
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(request).then(function (kept) { return kept || fetch(request); });
  }));
});
