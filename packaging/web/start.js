// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

// Starts ミルトカ in the page: its window fills the page as far as the page's shape allows, with
// its fonts and Qt's Japanese texts in the program's file system beside it.
'use strict';

// The main window's size at scale 1, menu bar included.
const windowSize = { width: 682, height: 417 };
// What the program reads beside itself, as from its folder on Windows.
const programFiles = ['fonts/ipagp.ttf', 'fonts/ipag.ttf', 'fonts/RocknRollOne-Regular.ttf',
                      'translations/qtbase_ja.qm'];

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

function showError(text) {
    showStatus('ミルトカを はじめられませんでした。<br>' + text);
}

// Called by the program once it has ended.
globalThis.miltokaEnded = () => {
    showStatus('ミルトカを おわりました。<br>' +
               '<button onclick="location.reload()">もういちど はじめる</button>');
};

// The program has started. Only now the service worker copies the program's files for offline
// use, which would otherwise compete with the program's own loading.
function shown() {
    status.style.display = 'none';
    if ('serviceWorker' in navigator)
        navigator.serviceWorker.register('service-worker.js').catch(() => {});
}

function loadScript(source) {
    return new Promise((resolve, reject) => {
        const script = Object.assign(document.createElement('script'), { src: source });
        script.onload = resolve;
        script.onerror = () => reject(new Error(source));
        document.head.appendChild(script);
    });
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
// miltoka.js defines, and the program makes its own canvases inside the page's element.
async function startWithQtLoad(container, environment, writeFiles) {
    await loadScript('miltoka.js');
    const program = await qtLoad({
        preRun: [writeFiles],
        qt: {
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
    const element = document.createElement(newLoader ? 'div' : 'canvas');
    element.id = 'window';
    element.oncontextmenu = event => event.preventDefault();
    document.getElementById('page').appendChild(element);
    const scale = placeWindow(element);
    const contents = await Promise.all(programFiles.map(async file => {
        const response = await fetch(file);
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

addEventListener('load', () => start().catch(error => showError(String(error))));
