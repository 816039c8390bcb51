// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

// Starts ミルトカ in the page: its window fills the page as far as the page's shape allows, with
// its fonts and Qt's Japanese texts in the program's file system beside it.
'use strict';

// The main window's size at scale 1, menu bar included.
const windowSize = { width: 682, height: 417 };
// What the program reads beside itself, as from its folder on Windows.
const programFiles = ['fonts/miltoka-pgothic.ttf', 'fonts/miltoka-gothic.ttf', 'fonts/RocknRollOne-Regular.ttf',
                      'translations/qtbase_ja.qm'];
// The files stored gzipped in the folder (as FILE.gz), with their stored sizes: the page unpacks
// them, so that a server that compresses nothing sends as little as one that does.
const packedSizes = @PACKED_SIZES@;
const contentTypes = { wasm: 'application/wasm', js: 'text/javascript' };

const status = document.getElementById('status');

// The page's element for the window, at the size that fills the page as far as its shape allows;
// returns the scale of that size.
function placeWindow(element) {
    const scale = Math.min(innerWidth / windowSize.width, innerHeight / windowSize.height);
    const width = Math.floor(windowSize.width * scale), height = Math.floor(windowSize.height * scale);
    Object.assign(element.style, { width: width + 'px', height: height + 'px' });
    return width / windowSize.width;
}

function showStatus(html) {
    document.getElementById('page').style.display = 'none';
    status.style.display = 'block';
    status.innerHTML = html;
}

const startAgain = '<br><button onclick="location.reload()">もういちど はじめる</button>';

// What went wrong is told in the page in Japanese only; the browser's own words for it go to
// the console, for whoever looks after the device.
function showError(detail) {
    console.error('ミルトカ:', detail);
    showStatus('ミルトカを はじめられませんでした。' + startAgain);
}

// Called by the program once it has ended.
globalThis.miltokaEnded = () => showStatus('ミルトカを おわりました。' + startAgain);

// What this browser lacks of what the program needs, said plainly; nothing when it has it all.
// Qt 6.4's windows draw only with WebGL; newer Qt's draw without it.
function missingFeature(needsWebGL) {
    const webGL = () => {
        const canvas = document.createElement('canvas');
        return globalThis.WebGLRenderingContext &&
               (canvas.getContext('webgl') || canvas.getContext('experimental-webgl'));
    };
    if (typeof WebAssembly !== 'object')
        return 'プログラムを うごかす しくみ（WebAssembly）';
    if (typeof DecompressionStream !== 'function')
        return 'ファイルを ひろげる しくみ（DecompressionStream）';
    if (needsWebGL && !webGL())
        return 'えを かく しくみ（WebGL）';
    return null;
}

// The program has started. Only a little later the service worker copies the program's files
// and sounds for offline use, which would otherwise compete with the program's own loading and
// its first frames.
const workerDelay = 2000;
function shown() {
    status.style.display = 'none';
    if ('serviceWorker' in navigator)
        setTimeout(() => navigator.serviceWorker.register('service-worker.js').catch(() => {}),
                   workerDelay);
}

// The loading bar: how much of the stored files has arrived.
const progress = (() => {
    const bar = document.getElementById('progress');
    const total = Object.values(packedSizes).reduce((sum, size) => sum + size, 0);
    let arrived = 0;
    return bytes => {
        arrived += bytes;
        bar.value = Math.min(1, arrived / total);
    };
})();

// A stored file's bytes as they arrive, unpacked. A server that unpacks a .gz file itself on the
// way (sending it with Content-Encoding: gzip) hands over the plain bytes, which pass as they are.
async function unpacked(body) {
    const reader = body.getReader();
    let first = await reader.read();
    const packed = !first.done && first.value[0] === 0x1f && first.value[1] === 0x8b;
    const counted = new ReadableStream({
        async pull(controller) {
            const { value, done } = first || await reader.read();
            first = null;
            if (done)
                return controller.close();
            progress(value.length);
            controller.enqueue(value);
        },
        cancel: reason => reader.cancel(reason),
    });
    return packed ? counted.pipeThrough(new DecompressionStream('gzip')) : counted;
}

// fetch, for a stored file, answers with it unpacked. Both of Qt's loaders fetch the program
// with the page's fetch, so it stands in for that too.
const fetchFromServer = globalThis.fetch.bind(globalThis);
async function fetchUnpacked(resource, options) {
    const url = new URL(resource instanceof Request ? resource.url : String(resource),
                        document.baseURI);
    const file = Object.keys(packedSizes).find(name => new URL(name, document.baseURI).href === url.href);
    if (file === undefined)
        return fetchFromServer(resource, options);
    const response = await fetchFromServer(file + '.gz', options);
    if (!response.ok)
        throw new Error(file + ': ' + response.status);
    const type = contentTypes[file.substring(file.lastIndexOf('.') + 1)];
    return new Response(await unpacked(response.body),
                        { headers: type ? { 'Content-Type': type } : {} });
}
globalThis.fetch = fetchUnpacked;

async function runScript(file) {
    const source = await (await fetchUnpacked(file)).text();
    document.head.appendChild(Object.assign(document.createElement('script'), { text: source }));
}

// Qt 6.4's loader (QtLoader) fetches the program itself and draws into the page's canvas.
// Both ways return how to reach the running program.
function startWithQtLoader(canvas, environment, writeFiles) {
    const loader = QtLoader({
        canvasElements: [canvas],
        environment,
        showLoader: () => {},
        showCanvas: shown,
        showError,
        showExit: () => globalThis.miltokaEnded(),
    });
    // The loader's own module settings, which it hands to the program when it starts it.
    moduleConfig.preRun = [writeFiles];
    loader.loadEmscriptenModule('miltoka');
    return () => loader.module();
}

// Newer Qt's loader (qtLoad; Qt 6.8 on Debian 13) starts the program's entry function, which
// miltoka.js defines, from the compiled program it is given, and the program makes its own
// canvases inside the page's element.
async function startWithQtLoad(container, environment, writeFiles) {
    await runScript('miltoka.js');
    const program = await qtLoad({
        preRun: [writeFiles],
        qt: {
            module: WebAssembly.compileStreaming(fetchUnpacked('miltoka.wasm')),
            entryFunction: globalThis.miltoka_entry,
            containerElements: [container],
            environment,
            onLoaded: shown,
            onExit: exit => exit.crashed ? showError(exit.text) : globalThis.miltokaEnded(),
        },
    });
    return () => program;
}

async function start() {
    const newLoader = typeof qtLoad === 'function';
    const missing = missingFeature(!newLoader);
    if (missing) {
        showStatus('この ブラウザでは ミルトカを うごかせません。<br>' + missing +
                   'が ありません。');
        return;
    }
    const element = document.createElement(newLoader ? 'div' : 'canvas');
    element.id = 'window';
    element.oncontextmenu = event => event.preventDefault();
    document.getElementById('page').appendChild(element);
    const scale = placeWindow(element);
    const contents = await Promise.all(programFiles.map(async file => {
        const response = await fetchUnpacked(file);
        if (!response.ok)
            throw new Error(file + ': ' + response.status);
        return new Uint8Array(await response.arrayBuffer());
    }));
    const writeFiles = module => {
        programFiles.forEach((file, i) => {
            module.FS.mkdirTree('/' + file.substring(0, file.lastIndexOf('/')));
            module.FS.writeFile('/' + file, contents[i]);
        });
    };
    const environment = { QT_SCALE_FACTOR: String(scale) };
    const program = await (newLoader ? startWithQtLoad : startWithQtLoader)(element, environment,
                                                                          writeFiles);
    // A turned tablet, or a bar the browser shows or hides, gives the page another shape.
    addEventListener('resize', () => {
        const running = program();
        if (running && running.drawAtScale)
            running.drawAtScale(placeWindow(element));
    });
}

addEventListener('load', () => start().catch(showError));
