// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

// Keeps every file of ミルトカ, the program and all its sounds, so that after one visit the page
// starts and says everything without the network. The files are kept in one cache named after
// this build and the folder it is served from; a new build, copied over this one, is a new
// worker, which fetches its own files afresh while the page runs on, and takes over from the
// next visit on. Nothing else is stored, and nothing is asked of any other host.
'use strict';

const build = '@BUILD@';
const programFiles = [@FILES@];
// The caches of this folder's builds; the folder's path keeps another copy of the program on
// the same host apart.
const cachePrefix = 'miltoka ' + new URL(self.registration.scope).pathname + ' ';
const cacheName = cachePrefix + build;
// Earlier builds named their cache after the build alone.
const earlierCacheName = /^miltoka-[0-9a-f]{12}$/;
// Files fetched at once while installing.
const fetchesAtOnce = 8;

// Each file whole (a 200 answer; a plain request asks for no range), and past the browser's
// HTTP cache, which may hold a file of the build before: the server is asked each time, and a
// file the HTTP cache holds as the server has it is not sent again.
async function keepFiles(cache) {
    const waiting = [...programFiles];
    const keepNext = async () => {
        for (let file; (file = waiting.shift()) !== undefined;) {
            const response = await fetch(file, { cache: 'no-cache' });
            if (response.status !== 200)
                throw new Error(file + ': ' + response.status);
            await cache.put(file, response);
        }
    };
    await Promise.all(Array.from({ length: fetchesAtOnce }, keepNext));
}

self.addEventListener('install', event => {
    event.waitUntil(caches.open(cacheName).then(keepFiles).then(() => self.skipWaiting()));
});

// This folder's caches of earlier builds go; no other cache is touched.
self.addEventListener('activate', event => {
    const earlier = name => name !== cacheName &&
                            (name.startsWith(cachePrefix) || earlierCacheName.test(name));
    event.waitUntil(caches.keys()
        .then(names => Promise.all(names.filter(earlier).map(name => caches.delete(name))))
        .then(() => self.clients.claim()));
});

// The part of a kept file a request asks for by range ("bytes=START-END", END optional), as a
// server answers it: media elements ask for their sounds so, and WebKit plays only from a
// partial answer.
async function rangeOf(kept, range) {
    const match = /^bytes=(\d+)-(\d*)$/.exec(range);
    const body = await kept.blob();
    const start = match ? Number(match[1]) : 0;
    const end = match && match[2] !== '' ? Math.min(Number(match[2]), body.size - 1) : body.size - 1;
    if (!match || start > end)
        return new Response(null, { status: 416, headers: { 'Content-Range': 'bytes */' + body.size } });
    return new Response(body.slice(start, end + 1), {
        status: 206,
        headers: {
            'Content-Type': kept.headers.get('Content-Type') || '',
            'Content-Range': `bytes ${start}-${end}/${body.size}`,
            'Content-Length': String(end - start + 1),
        },
    });
}

self.addEventListener('fetch', event => {
    const request = event.request;
    if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin)
        return;
    event.respondWith(caches.open(cacheName).then(async cache => {
        const kept = await cache.match(request, { ignoreSearch: true, ignoreVary: true });
        if (!kept)
            return fetch(request);
        const range = request.headers.get('Range');
        return range ? rangeOf(kept, range) : kept;
    }));
});
