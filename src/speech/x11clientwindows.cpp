// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "speech/x11clientwindows.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace speech {

namespace {

// Finds top-level X11 windows by title in two ways that share this comparison. findClientWindow()
// walks the root's children through Xlib afresh at each call; ClientWindowFinder works through xcb
// and keeps what it has read in known_. Its find() asks for the root's children, lets readEvents()
// drop the entries that events have made stale, has read() fetch the windows that are new or still
// unnamed, and then replaces known_ with entries for windows that are still there.
bool matches(const std::string& name, const std::string& title, bool prefixAllowed) {
    return name == title || (prefixAllowed && name.rfind(title, 0) == 0);
}

} // namespace

bool hasWindowProperty(Display* display, Window window, Atom property) {
    Atom type = None;
    int format;
    unsigned long count, remaining;
    unsigned char* data = nullptr;
    // A length of 0 asks for the type alone: a property that is there reports its type without its
    // value, a missing one reports None.
    XGetWindowProperty(display, window, property, 0, 0, False, AnyPropertyType, &type, &format,
                       &count, &remaining, &data);
    // Xlib allocates a spare byte even for an empty value, so there can be data to free here.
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
    // The length counts units of four bytes, so 4096 reads up to 16384 bytes of title.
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
        // A title is enough without WM_STATE. Such a window is judged by its own title alone: its
        // children are not searched, even where the title does not match.
        if (hasWindowProperty(display, frames[i], wmState) || !name.empty()) {
            if (matches(name, title, prefixAllowed))
                found = frames[i];
            continue;
        }
        // Stays null where the frame has vanished and the query fails, which the check before
        // XFree relies on.
        Window* children = nullptr;
        unsigned int childCount = 0;
        if (XQueryTree(display, frames[i], &root, &parent, &children, &childCount)) {
            // Goes on past a client whose title does not match, whereas ClientWindowFinder::read()
            // settles for the first child with WM_STATE.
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
// The windows whose requests go out together before their answers are read.
constexpr std::size_t batchSize = 500;
// The longest title read; "Quibrane" needs eight bytes.
constexpr std::uint32_t titleLength = 1024;

using Clock = std::chrono::steady_clock;

// Only queues the request; the caller must take the reply of each cookie once. The length counts
// units of four bytes: titleLength asks for up to 4096 bytes, and 0 for the type alone.
xcb_get_property_cookie_t askProperty(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property,
                                      xcb_atom_t type, std::uint32_t length) {
    return xcb_get_property(c, 0, window, property, type, 0, length);
}

// A window's title, from the answers to its _NET_WM_NAME and WM_NAME: the first, where it is
// there as UTF-8; otherwise the second, where it is a STRING. Both answers are taken, so that
// none is left waiting in the connection.
std::string titleFrom(xcb_connection_t* c, xcb_get_property_cookie_t netWmName,
                      xcb_get_property_cookie_t wmName, xcb_atom_t utf8String) {
    std::string title;
    bool found = false;
    for (const auto& [cookie, type] :
         {std::pair{netWmName, utf8String}, std::pair{wmName, xcb_atom_t(XCB_ATOM_STRING)}}) {
        // A window that has gone gives a null reply here and xcb drops the error, so this needs no
        // error handler as the Xlib functions above do.
        xcb_get_property_reply_t* reply = xcb_get_property_reply(c, cookie, nullptr);
        // A property of another type replies with its real type and no value, so it fails this
        // test. An empty _NET_WM_NAME of the right type passes it, and WM_NAME is then not used.
        if (reply && !found && reply->type == type && reply->format == 8) {
            title.assign(static_cast<const char*>(xcb_get_property_value(reply)),
                         std::size_t(xcb_get_property_value_length(reply)));
            found = true;
        }
        std::free(reply);
    }
    return title;
}

bool propertyThere(xcb_connection_t* c, xcb_get_property_cookie_t cookie) {
    xcb_get_property_reply_t* reply = xcb_get_property_reply(c, cookie, nullptr);
    const bool there = reply && reply->type != XCB_NONE;
    std::free(reply);
    return there;
}

} // namespace

// The connection is not closed by this class and must outlive it. One that is null or already
// broken is kept as null, which find() and readEvents() test first.
ClientWindowFinder::ClientWindowFinder(xcb_connection_t* connection, xcb_window_t root)
    : connection_(connection && !xcb_connection_has_error(connection) ? connection : nullptr)
    , root_(root) {
    if (!connection_)
        return;
    const std::pair<const char*, xcb_atom_t*> names[] = {{"_NET_WM_NAME", &atoms_.netWmName},
                                                         {"UTF8_STRING", &atoms_.utf8String},
                                                         {"WM_STATE", &atoms_.wmState}};
    xcb_intern_atom_cookie_t cookies[3];
    // All three requests go out before the first reply is awaited, so the atoms cost one round
    // trip instead of three.
    for (int i = 0; i < 3; ++i)
        cookies[i] = xcb_intern_atom(connection_, 0, std::uint16_t(std::strlen(names[i].first)),
                                     names[i].first);
    for (int i = 0; i < 3; ++i)
        if (xcb_intern_atom_reply_t* reply =
                xcb_intern_atom_reply(connection_, cookies[i], nullptr)) {
            *names[i].second = reply->atom;
            std::free(reply);
        }
    // The root's children being created, destroyed and reparented come as events.
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    // This sets the connection's whole event mask on the root: any further event wanted there must
    // be added to `mask`, as a second call would replace it.
    xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
    // No reply is awaited after the request above, so nothing else would send it off now.
    xcb_flush(connection_);
}

// A window that has gone, or come, is read anew when next seen: its number may be another's now.
void ClientWindowFinder::readEvents() {
    if (!connection_)
        return;
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
        // The top bit marks an event that a client sent with SendEvent; it is masked off to leave
        // the type. Errors arrive in the same queue with type 0 and are just freed.
        switch (event->response_type & 0x7f) {
        case XCB_CREATE_NOTIFY:
            known_.erase(reinterpret_cast<xcb_create_notify_event_t*>(event)->window);
            break;
        case XCB_DESTROY_NOTIFY:
            known_.erase(reinterpret_cast<xcb_destroy_notify_event_t*>(event)->window);
            break;
        case XCB_REPARENT_NOTIFY:
            known_.erase(reinterpret_cast<xcb_reparent_notify_event_t*>(event)->window);
            break;
        default:
            break;
        }
        std::free(event);
    }
}

// A root child that carries WM_STATE or a title is a client itself; otherwise its first child
// with WM_STATE is, under a window manager's frame. Each batch asks the titles and WM_STATE of
// its windows, then the children of those that are neither, then their WM_STATE, then the
// titles of the clients found among them: four round trips however many windows it holds.
std::vector<std::pair<Window, ClientWindowFinder::Known>>
ClientWindowFinder::read(const std::vector<Window>& windows, Window skip,
                         Clock::time_point until) const {
    xcb_connection_t* c = connection_;
    std::vector<std::pair<Window, Known>> read;
    // The time is checked between batches only: a batch once begun is finished, even past `until`.
    // 1200 windows make batches of 500, 500 and 200, and what is returned is a run from the front
    // of `windows`.
    for (std::size_t begin = 0; begin < windows.size() && Clock::now() < until;
         begin += batchSize) {
        const std::size_t end = std::min(windows.size(), begin + batchSize);
        struct Asked {
            xcb_get_property_cookie_t netWmName, wmName, wmState;
        };
        std::vector<Asked> asked;
        for (std::size_t i = begin; i < end; ++i)
            asked.push_back({askProperty(c, xcb_window_t(windows[i]), atoms_.netWmName,
                                         atoms_.utf8String, titleLength),
                             askProperty(c, xcb_window_t(windows[i]), XCB_ATOM_WM_NAME,
                                         XCB_ATOM_STRING, titleLength),
                             askProperty(c, xcb_window_t(windows[i]), atoms_.wmState,
                                         XCB_GET_PROPERTY_TYPE_ANY, 0)});
        // Pairs the place that the window's entry is about to take in `read` with its query. An
        // index stays good while `read` grows, where a pointer would not.
        std::vector<std::pair<std::size_t, xcb_query_tree_cookie_t>> frames;
        for (std::size_t i = begin; i < end; ++i) {
            const Asked& a = asked[i - begin];
            Known known{titleFrom(c, a.netWmName, a.wmName, atoms_.utf8String), 0, Clock::now()};
            // propertyThere() stands first so that it runs for each window: behind the title test
            // it would be skipped for titled ones, and their replies would stay in the connection.
            if (propertyThere(c, a.wmState) || !known.title.empty())
                known.client = windows[i];
            else
                frames.emplace_back(read.size(), xcb_query_tree(c, xcb_window_t(windows[i])));
            read.emplace_back(windows[i], std::move(known));
        }

        struct Frame {
            std::size_t at;
            std::vector<std::pair<xcb_window_t, xcb_get_property_cookie_t>> children;
        };
        std::vector<Frame> framed;
        for (const auto& [at, cookie] : frames) {
            // Stays without children where the window has gone meanwhile; its entry then keeps
            // client 0.
            Frame frame{at, {}};
            if (xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, cookie, nullptr)) {
                const xcb_window_t* children = xcb_query_tree_children(tree);
                for (int j = 0; j < xcb_query_tree_children_length(tree); ++j)
                    if (children[j] != skip)
                        frame.children.emplace_back(children[j],
                                                    askProperty(c, children[j], atoms_.wmState,
                                                                XCB_GET_PROPERTY_TYPE_ANY, 0));
                // `children` points into this reply, so it is freed only once the requests for
                // them are made.
                std::free(tree);
            }
            framed.push_back(std::move(frame));
        }
        std::vector<std::pair<std::size_t, Asked>> clients;
        for (const Frame& frame : framed) {
            bool found = false;
            for (const auto& [child, cookie] : frame.children) {
                // The reply is taken before `found` is looked at, so that those of the later
                // children do not stay behind either.
                if (propertyThere(c, cookie) && !found) {
                    found = true;
                    read[frame.at].second.client = child;
                    // The third cookie is left empty and is not read: WM_STATE is known by now.
                    clients.emplace_back(
                        frame.at,
                        Asked{
                            askProperty(c, child, atoms_.netWmName, atoms_.utf8String, titleLength),
                            askProperty(c, child, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, titleLength),
                            {}});
                }
            }
        }
        for (const auto& [at, a] : clients)
            read[at].second.title = titleFrom(c, a.netWmName, a.wmName, atoms_.utf8String);
    }
    return read;
}

Window ClientWindowFinder::find(const std::string& title, bool prefixAllowed, Window skip) {
    if (!connection_)
        return 0;
    xcb_query_tree_reply_t* tree =
        xcb_query_tree_reply(connection_, xcb_query_tree(connection_, root_), nullptr);
    // On a broken connection the answer is null, and known_ stays as it was.
    if (!tree)
        return 0;
    // The events that came before the answer: the windows gone or come since the last lookup.
    readEvents();
    const xcb_window_t* children = xcb_query_tree_children(tree);
    const int count = xcb_query_tree_children_length(tree);
    const auto now = Clock::now();
    // Windows never seen are read first, then those that may still be being named: where the
    // time is short, a new speech window is found before the others are read again.
    std::vector<Window> unread, naming;
    for (int i = 0; i < count; ++i) {
        if (children[i] == skip)
            continue;
        // A window first seen at 10 s without a title is read again by a lookup at 12.9 s, but not
        // by one at 13 s; from then on its entry stands until an event drops it.
        const auto before = known_.find(children[i]);
        if (before == known_.end())
            unread.push_back(children[i]);
        else if (before->second.title.empty() && now - before->second.seen < namingTime)
            naming.push_back(children[i]);
    }
    unread.insert(unread.end(), naming.begin(), naming.end());
    // Built anew at each lookup, so that windows no longer among the root's children fall out of
    // the memory.
    std::unordered_map<Window, Known> present;
    present.reserve(std::size_t(count));
    for (auto& [window, known] : read(unread, skip, now + readingBudget)) {
        const auto before = known_.find(window);
        // Without the first time carried over, each new reading would restart the naming time, and
        // a window that never gets a title would be read at every lookup.
        if (before != known_.end())
            known.seen = before->second.seen; // first seen then
        present.emplace(window, std::move(known));
    }
    Window found = 0;
    // Goes by the server's list, since the map has no order and the lowest match in the stack must
    // win. It runs on after a match, because the remaining windows' entries still have to reach
    // `present`.
    for (int i = 0; i < count; ++i) {
        if (children[i] == skip)
            continue;
        auto known = present.find(children[i]);
        if (known == present.end()) {
            // An unnamed window whose new reading did not fit in the time keeps its old entry, and
            // with it the time it was first seen.
            const auto before = known_.find(children[i]);
            if (before == known_.end())
                continue; // not read in time: the next lookup reads it
            known = present.emplace(children[i], before->second).first;
        }
        // Client 0 marks a window under which no client was found, so it cannot match, whatever
        // the title asked for.
        if (!found && known->second.client && matches(known->second.title, title, prefixAllowed))
            found = known->second.client;
    }
    std::free(tree);
    // A window left out for lack of time has no entry now, so the next lookup counts it among
    // those never seen.
    known_ = std::move(present);
    return found;
}

} // namespace speech
