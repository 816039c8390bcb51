// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "speech/x11clientwindows.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

namespace speech {

namespace {

bool matches(const std::string& name, const std::string& title, bool prefixAllowed) {
    return name == title || (prefixAllowed && name.rfind(title, 0) == 0);
}

} // namespace

bool hasWindowProperty(Display* display, Window window, Atom property) {
    Atom type = None;
    int format;
    unsigned long count, remaining;
    unsigned char* data = nullptr;
    XGetWindowProperty(display, window, property, 0, 0, False, AnyPropertyType, &type, &format,
                       &count, &remaining, &data);
    if (data)
        XFree(data);
    return type != None;
}

std::string windowTitle(Display* display, Window window) {
    const Atom netWmName = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8String = XInternAtom(display, "UTF8_STRING", False);
    Atom type;
    int format;
    unsigned long count, remaining;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, netWmName, 0, 4096, False, utf8String, &type, &format,
                           &count, &remaining, &data) == Success &&
        data) {
        std::string title(reinterpret_cast<const char*>(data), count);
        XFree(data);
        return title;
    }
    if (data)
        XFree(data);
    char* name = nullptr;
    if (XFetchName(display, window, &name) && name) {
        std::string title(name);
        XFree(name);
        return title;
    }
    return {};
}

Window findClientWindow(Display* display, const std::string& title, bool prefixAllowed,
                        Window skip) {
    const Atom wmState = XInternAtom(display, "WM_STATE", False);
    Window root, parent, *frames = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &frames, &count))
        return 0;
    Window found = 0;
    for (unsigned int i = 0; i < count && !found; ++i) {
        if (frames[i] == skip)
            continue;
        const std::string name = windowTitle(display, frames[i]);
        if (hasWindowProperty(display, frames[i], wmState) || !name.empty()) {
            if (matches(name, title, prefixAllowed))
                found = frames[i];
            continue;
        }
        Window* children = nullptr;
        unsigned int childCount = 0;
        if (XQueryTree(display, frames[i], &root, &parent, &children, &childCount)) {
            for (unsigned int j = 0; j < childCount && !found; ++j)
                if (children[j] != skip && hasWindowProperty(display, children[j], wmState) &&
                    matches(windowTitle(display, children[j]), title, prefixAllowed))
                    found = children[j];
        }
        if (children)
            XFree(children);
    }
    if (frames)
        XFree(frames);
    return found;
}

namespace {

// How long a window without a title is read again.
constexpr std::chrono::seconds namingTime{3};

} // namespace

// A root child that carries WM_STATE or a title is a client itself; otherwise its first child
// with WM_STATE is, under a window manager's frame.
ClientWindowFinder::Known ClientWindowFinder::read(Display* display, Window window,
                                                   Window skip) const {
    Known known{windowTitle(display, window), 0, std::chrono::steady_clock::now()};
    const Atom wmState = XInternAtom(display, "WM_STATE", False);
    if (hasWindowProperty(display, window, wmState) || !known.title.empty()) {
        known.client = window;
        return known;
    }
    Window root, parent, *children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, window, &root, &parent, &children, &count)) {
        for (unsigned int j = 0; j < count && !known.client; ++j)
            if (children[j] != skip && hasWindowProperty(display, children[j], wmState)) {
                known.client = children[j];
                known.title = windowTitle(display, children[j]);
            }
    }
    if (children)
        XFree(children);
    return known;
}

Window ClientWindowFinder::find(Display* display, const std::string& title, bool prefixAllowed,
                                Window skip) {
    Window root, parent, *frames = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &frames, &count))
        return 0;
    const auto now = std::chrono::steady_clock::now();
    std::unordered_map<Window, Known> present;
    present.reserve(count);
    Window found = 0;
    for (unsigned int i = 0; i < count; ++i) {
        if (frames[i] == skip)
            continue;
        const auto before = known_.find(frames[i]);
        const bool fresh = before == known_.end() ||
                           (before->second.title.empty() && now - before->second.seen < namingTime);
        Known known = fresh ? read(display, frames[i], skip) : before->second;
        if (before != known_.end())
            known.seen = before->second.seen; // first seen then
        if (!found && known.client && matches(known.title, title, prefixAllowed))
            found = known.client;
        present.emplace(frames[i], std::move(known));
    }
    if (frames)
        XFree(frames);
    known_ = std::move(present);
    return found;
}

} // namespace speech
