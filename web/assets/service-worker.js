// Keeps one version of the site's files for offline play: the files a game
// needs are fetched on install, everything is served from the cache first,
// and the caches of older versions are dropped once this one takes over.
// Files that only some screens, the home screen or a reader ask for (the
// pictures for denser screens, the home screen's icons, the font's licence)
// are fetched when asked for, and kept once fetched, a failed answer never;
// without the network, or while the host fails, a denser picture not yet
// kept is answered with the plain one, which the page shows at the same
// size. The page is kept once, under "./", and answers for index.html too.
// A new version waits until the page asks it to take over (kuorina.js: at a
// load with no game under way, or at the next puzzle). write_worker.py
// writes the version (a hash of the files) and the lists in, so each build
// is a new worker.
const VERSION = "@VERSION@";
const FILES = @FILES@;
const ON_DEMAND = @ON_DEMAND@; // file: the file that stands in for it offline, or null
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

const onDemand = new Map(Object.entries(ON_DEMAND).map(([file, standIn]) =>
    [new URL(file, self.registration.scope).href, standIn]));
const pageFile = new URL("index.html", self.registration.scope).href;

async function answer(request) {
    const cache = await caches.open(CACHE);
    // A file is kept under its address alone: "index.html#rules" and
    // "cover-3x.png?v=2" are the files themselves.
    const url = new URL(request.url);
    url.search = "";
    url.hash = "";
    const kept = url.href === pageFile ? self.registration.scope : request;
    const cached = await cache.match(kept, { ignoreSearch: true });
    if (cached) return cached;
    const standIn = onDemand.get(url.href);
    if (standIn === undefined) return fetch(request);
    const keptStandIn = async () => (standIn === null ? undefined : cache.match(standIn));
    let response;
    try {
        response = await fetch(request);
    } catch (error) {
        const answer = await keptStandIn();
        if (answer === undefined) throw error;
        return answer;
    }
    // A host's failure (a 503, a 404) is passed on, or stood in for, but
    // never kept: the next request asks the host again.
    if (!response.ok) return (await keptStandIn()) ?? response;
    await cache.put(url.href, response.clone());
    return response;
}

// The page asks a waiting version to take over when no game would lose its
// files: the page then loads afresh from the new version's.
self.addEventListener("message", (event) => {
    if (event.data === "take over") event.waitUntil(self.skipWaiting());
});

self.addEventListener("fetch", (event) => {
    if (event.request.method !== "GET") return;
    event.respondWith(answer(event.request));
});
