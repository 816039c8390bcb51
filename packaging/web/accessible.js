// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

// ミルトカ's windows for a screen reader. The browser sees only the canvas they are drawn on, so
// the canvas holds an element for each control the program describes (its role, name, value and
// states), in the program's order, which browsers expose as the canvas's content and never draw:
// a screen reader moves through the controls there, and its press on one presses the control.
// The canvas keeps the keyboard; the control that has the program's focus is its active
// descendant. What the program announces is said through a live region.
// Newer Qt (6.8 on Debian 13) makes the page's element a container of its own elements, in a
// shadow root: a canvas for each window and a text input in the page for the widget with the
// focus, one of which has the keyboard instead. Its own accessibility layer, which gets no word
// from the program while this one does, is kept out of the screen reader's way.
'use strict';

globalThis.miltokaAccessible = (() => {
    const elements = new Map();
    let root, live, canvas;
    // Whether the page's element is newer Qt's container rather than Qt 6.4's canvas; the
    // element of newer Qt's that has the keyboard; the element of the control with the
    // program's focus.
    let qtContainer = false, keyboard = null, focused = null;

    function setAttribute(element, name, value) {
        if (value === undefined || value === null || value === '') {
            if (element.hasAttribute(name))
                element.removeAttribute(name);
        } else if (element.getAttribute(name) !== String(value)) {
            element.setAttribute(name, value);
        }
    }

    function start(press) {
        canvas = document.getElementById('window');
        // Not editable, as the canvas around it is for Qt's clipboard.
        root = Object.assign(document.createElement('div'),
                             { id: 'accessible', contentEditable: 'false' });
        live = Object.assign(document.createElement('div'), { id: 'announcements' });
        live.setAttribute('aria-live', 'polite');
        canvas.append(root);
        document.body.append(live);
        // The canvas is the program: keys go to it as they are.
        canvas.setAttribute('role', 'application');
        canvas.setAttribute('aria-label', 'ミルトカ');
        qtContainer = canvas.tagName !== 'CANVAS';
        if (qtContainer) {
            hideQtLayer();
            document.addEventListener('focusin', followKeyboard);
        }
        root.addEventListener('click', event => {
            const element = event.target.closest('[data-node]');
            if (!element)
                return;
            event.preventDefault();
            press(Number(element.dataset.node));
        });
    }

    // Qt 6.8 puts a button "Enable Screen Reader" in each of its windows, which would start its
    // own layer beside this one. Not laid out, it is hidden from every screen reader, even while
    // the canvas beside it has the focus (which voids an aria-hidden around both).
    function hideQtLayer() {
        for (const element of canvas.querySelectorAll('*')) {
            if (element.shadowRoot) {
                element.shadowRoot.append(Object.assign(document.createElement('style'), {
                    textContent: '.qt-window-a11y-container { display: none; }',
                }));
            }
        }
    }

    // Qt's element with the keyboard: one in the page's element (inside Qt's shadow root too),
    // or Qt's text input, which it adds to the body; none when the keyboard is elsewhere.
    function keyboardElement() {
        let element = document.activeElement;
        if (!element || !(canvas.contains(element) || element.parentElement === document.body))
            return null;
        while (element.shadowRoot && element.shadowRoot.activeElement)
            element = element.shadowRoot.activeElement;
        return element;
    }

    // A screen reader follows the active descendant of the element with the keyboard only: that
    // one of newer Qt's elements is the application, named, with the active descendant (named by
    // reference, which reaches out of Qt's shadow root). The others are hidden as Qt hides its
    // canvases: the text input is a blank text box otherwise.
    function followKeyboard() {
        const element = keyboardElement();
        if (keyboard && keyboard !== element) {
            keyboard.ariaActiveDescendantElement = null;
            keyboard.removeAttribute('role');
            keyboard.removeAttribute('aria-label');
            keyboard.setAttribute('aria-hidden', 'true');
        }
        keyboard = element;
        if (!keyboard)
            return;
        keyboard.removeAttribute('aria-hidden');
        setAttribute(keyboard, 'role', 'application');
        setAttribute(keyboard, 'aria-label', 'ミルトカ');
        keyboard.ariaActiveDescendantElement = focused;
    }

    // The role the element takes, from the one the program names.
    function roleOf(node, hasChildren) {
        if (node.role === 'menuitem' && node.checked !== undefined)
            return 'menuitemcheckbox';
        if (node.role === 'text')
            return '';
        if (node.role === '' && node.name !== '')
            return hasChildren ? 'group' : '';
        return node.role;
    }

    function describe(element, node, hasChildren) {
        const role = roleOf(node, hasChildren);
        setAttribute(element, 'role', role);
        // A text is read as what it holds; a control by its name.
        const text = !hasChildren && (role === '' || role === 'textbox')
            ? (role === 'textbox' ? node.valueText : node.name) || '' : '';
        if (!hasChildren && element.textContent !== text)
            element.textContent = text;
        setAttribute(element, 'aria-label', role !== '' && role !== 'textbox' ? node.name : null);
        setAttribute(element, 'aria-description', node.description);
        const checkable = ['checkbox', 'radio', 'menuitemcheckbox'].includes(role);
        setAttribute(element, 'aria-checked', checkable ? String(!!node.checked) : null);
        setAttribute(element, 'aria-disabled', node.disabled ? 'true' : null);
        setAttribute(element, 'aria-modal', node.modal && role === 'dialog' ? 'true' : null);
        setAttribute(element, 'aria-haspopup', node.popup ? 'menu' : null);
        setAttribute(element, 'aria-expanded',
                     node.expanded === undefined ? null : String(node.expanded));
        const ranged = role === 'spinbutton' || role === 'slider';
        setAttribute(element, 'aria-valuenow', ranged ? node.value : null);
        setAttribute(element, 'aria-valuemin', ranged ? node.minimum : null);
        setAttribute(element, 'aria-valuemax', ranged ? node.maximum : null);
        setAttribute(element, 'aria-valuetext', ranged ? node.valueText : null);
        // The program's message is told through the announcements, not again as a live region.
        setAttribute(element, 'aria-live', role === 'status' ? 'off' : null);
    }

    // The program's nodes, each after its parent: the elements follow them, moved only where
    // their order changed, so that a screen reader keeps its place among them.
    function show(nodes) {
        const parents = new Set(nodes.map(node => node.parent));
        const previous = new Map();
        const shown = new Set();
        focused = null;
        for (const node of nodes) {
            let element = elements.get(node.id);
            if (!element) {
                element = document.createElement('div');
                element.id = 'accessible-' + node.id;
                element.dataset.node = node.id;
                elements.set(node.id, element);
            }
            const parent = elements.get(node.parent) || root;
            const before = previous.has(parent) ? previous.get(parent).nextSibling
                                                : parent.firstChild;
            if (element !== before)
                parent.insertBefore(element, before);
            previous.set(parent, element);
            describe(element, node, parents.has(node.id));
            shown.add(node.id);
            if (node.focused)
                focused = element;
        }
        for (const [id, element] of elements) {
            if (!shown.has(id)) {
                element.remove();
                elements.delete(id);
            }
        }
        setAttribute(canvas, 'aria-activedescendant', focused ? focused.id : null);
        if (qtContainer)
            followKeyboard();
    }

    function announce(text) {
        // Emptied first, so that the same text again is said again.
        live.textContent = '';
        setTimeout(() => { live.textContent = text; }, 100);
    }

    return { start, show, announce };
})();
