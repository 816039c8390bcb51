// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

// ミルトカ's voice in the page. Each text the program hands over is played from the sound made for
// it when the page was built, by the speech program's own voice, in the speech program's order:
// a reading of the time that has not begun is replaced by a newer one, other texts keep their
// order. A text without a made sound is said by the browser's Japanese voice where it has one;
// where neither can sound, nothing is said and the program goes on.
'use strict';

globalThis.miltokaSpeech = (() => {
    const queue = [];
    let speaking = false;
    let soundFiles = {};
    // What was said, for those who check: the sound file, or "browser:" and the text.
    const heard = [];

    fetch('sounds/index.json')
        .then(response => response.ok ? response.json() : {})
        .then(files => { soundFiles = files; }, () => {});

    const isTimeReading = text => /^-?\d{1,3}時(　-?\d{1,3}分)?\\$/.test(text);

    function playFile(file) {
        return new Promise((resolve, reject) => {
            const audio = new Audio('sounds/' + file);
            audio.onended = resolve;
            audio.onerror = reject;
            audio.play().then(() => heard.push(file), reject);
        });
    }

    function sayWithBrowser(text) {
        return new Promise(resolve => {
            const synthesis = globalThis.speechSynthesis;
            const voice = synthesis && synthesis.getVoices().find(v => v.lang.startsWith('ja'));
            if (!voice)
                return resolve();
            const utterance = new SpeechSynthesisUtterance(text.replace(/\\$/, ''));
            utterance.voice = voice;
            utterance.lang = voice.lang;
            utterance.onend = utterance.onerror = resolve;
            heard.push('browser:' + text);
            synthesis.speak(utterance);
        });
    }

    async function speakQueue() {
        speaking = true;
        while (queue.length > 0) {
            const text = queue.shift();
            const file = soundFiles[text];
            try {
                await (file ? playFile(file) : sayWithBrowser(text));
            } catch (error) {
                await sayWithBrowser(text);
            }
        }
        speaking = false;
    }

    function say(text) {
        if (text === '')
            return;
        if (isTimeReading(text)) {
            const waiting = queue.findIndex(isTimeReading);
            if (waiting >= 0)
                queue.splice(waiting, 1);
        }
        queue.push(text);
        if (!speaking)
            speakQueue();
    }

    return { say, heard };
})();
