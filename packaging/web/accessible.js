// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

// ミルトカ's windows for a screen reader. The browser sees only the canvas they are drawn on, so
// the canvas holds an element for each control the program describes (its role, name, value and
// states), in the program's order, which browsers expose as the canvas's content and never draw:
// a screen reader moves through the controls there, and its press on one presses the control.
// The canvas keeps the keyboard; the control that has the program's focus is its active
// descendant. What the program announces is said through a live region.
'use strict';

globalThis.miltokaAccessible = (() => {
    const elements = new Map();
    let root, live, canvas;
    // What was announced, for those who check.
    const announced = [];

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
        root.addEventListener('click', event => {
            const element = event.target.closest('[data-node]');
            if (!element)
                return;
            event.preventDefault();
            press(Number(element.dataset.node));
        });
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
        let focused = null;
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
    }

    function announce(text) {
        announced.push(text);
        // Emptied first, so that the same text again is said again.
        live.textContent = '';
        setTimeout(() => { live.textContent = text; }, 100);
    }

    return { start, show, announce, announced };
})();
