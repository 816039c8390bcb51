// Starts ミルトカ in the page: its window fills the page as far as the page's shape allows, with
// its fonts and Qt's Japanese texts in the program's file system beside it.
'use strict';

// The main window's size at scale 1, menu bar included.
const windowSize = { width: 682, height: 417 };
// What the program reads beside itself, as from its folder on Windows.
const programFiles = ['fonts/ipagp.ttf', 'fonts/ipag.ttf', 'fonts/RocknRollOne-Regular.ttf',
                      'translations/qtbase_ja.qm'];

const canvas = document.getElementById('window');
const status = document.getElementById('status');

function placeWindow() {
    const scale = Math.min(innerWidth / windowSize.width, innerHeight / windowSize.height);
    const width = Math.floor(windowSize.width * scale), height = Math.floor(windowSize.height * scale);
    Object.assign(canvas.style, { width: width + 'px', height: height + 'px' });
    return width / windowSize.width;
}

function showStatus(html) {
    document.getElementById('page').style.display = 'none';
    status.style.display = 'block';
    status.innerHTML = html;
}

// Called by the program once it has ended.
globalThis.miltokaEnded = () => {
    showStatus('ミルトカを おわりました。<br>' +
               '<button onclick="location.reload()">もういちど はじめる</button>');
};

async function start() {
    if ('serviceWorker' in navigator)
        navigator.serviceWorker.register('service-worker.js').catch(() => {});
    const scale = placeWindow();
    const contents = await Promise.all(programFiles.map(async file => {
        const response = await fetch(file);
        if (!response.ok)
            throw new Error(file + ': ' + response.status);
        return new Uint8Array(await response.arrayBuffer());
    }));
    const loader = QtLoader({
        canvasElements: [canvas],
        environment: { QT_SCALE_FACTOR: String(scale) },
        showLoader: () => {},
        showCanvas: () => {
            status.style.display = 'none';
        },
        showError: text => showStatus('ミルトカを はじめられませんでした。<br>' + text),
        showExit: () => globalThis.miltokaEnded(),
    });
    // The loader's own module settings, which it hands to the program when it starts it.
    moduleConfig.preRun = [module => {
        programFiles.forEach((file, i) => {
            module.FS.mkdirTree('/' + file.substring(0, file.lastIndexOf('/')));
            module.FS.writeFile('/' + file, contents[i]);
        });
    }];
    loader.loadEmscriptenModule('miltoka');
    // A turned tablet, or a bar the browser shows or hides, gives the page another shape.
    addEventListener('resize', () => {
        const program = loader.module();
        if (program && program.drawAtScale)
            program.drawAtScale(placeWindow());
    });
}

addEventListener('load', () => start().catch(error => showStatus(String(error))));
