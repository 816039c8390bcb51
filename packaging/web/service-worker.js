// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

// Keeps ミルトカ's own files, so that the page starts and speaks without the network once it has
// been loaded: the program's files when the worker is installed, each sound when it is first
// played. Nothing else is stored, and nothing is asked of any other host.
'use strict';

const cacheName = 'miltoka-@BUILD@';
const programFiles = [@FILES@];

self.addEventListener('install', event => {
    event.waitUntil(caches.open(cacheName).then(cache => cache.addAll(programFiles)));
    self.skipWaiting();
});

// Caches of earlier builds go.
self.addEventListener('activate', event => {
    event.waitUntil(caches.keys()
        .then(names => Promise.all(names.filter(name => name !== cacheName)
                                        .map(name => caches.delete(name))))
        .then(() => self.clients.claim()));
});

self.addEventListener('fetch', event => {
    const request = event.request;
    if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin)
        return;
    event.respondWith(caches.open(cacheName).then(async cache => {
        const kept = await cache.match(request, { ignoreSearch: true });
        if (kept)
            return kept;
        const response = await fetch(request);
        // A part of a file (a sound asked for by range) is not kept.
        if (response.status === 200)
            cache.put(request, response.clone());
        return response;
    }));
});
