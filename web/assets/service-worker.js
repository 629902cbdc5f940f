// Keeps one version of the site's files for offline play: the whole list is
// fetched on install, served from the cache first, and the caches of older
// versions are dropped once this one takes over. make-assets.sh writes the
// version (a hash of the files) and the list in, so each build is a new worker.
const VERSION = "@VERSION@";
const FILES = @FILES@;
// The site's scope is in every cache name: another build of the game served
// from another folder of the same origin keeps caches of its own.
const CACHE_PREFIX = `kuorina ${self.registration.scope} `;
const CACHE = CACHE_PREFIX + VERSION;

async function precache() {
    const cache = await caches.open(CACHE);
    try {
        // "no-cache" asks the server again for each file, so a new version
        // never takes an old file from the browser's HTTP cache; unchanged
        // files come back as a short "not modified".
        await cache.addAll(FILES.map((file) => new Request(file, { cache: "no-cache" })));
    } catch (error) {
        // A failed install leaves nothing behind: the next one starts afresh.
        await caches.delete(CACHE);
        throw error;
    }
}

self.addEventListener("install", (event) => {
    event.waitUntil(precache());
});

self.addEventListener("activate", (event) => {
    event.waitUntil(
        caches
            .keys()
            .then((names) =>
                Promise.all(
                    names
                        .filter((name) => name.startsWith(CACHE_PREFIX) && name !== CACHE)
                        .map((name) => caches.delete(name)),
                ),
            ),
    );
});

self.addEventListener("fetch", (event) => {
    if (event.request.method !== "GET") return;
    event.respondWith(
        caches
            .open(CACHE)
            .then((cache) => cache.match(event.request, { ignoreSearch: true }))
            .then((cached) => cached || fetch(event.request)),
    );
});
