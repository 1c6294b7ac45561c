// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: window manager hints that Qt has no setting for.
#include "x11_hints.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWidget>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

// xcb hands each reply over as a malloc'd block that the caller has to free. As the deleter of a
// unique_ptr this frees it on every return path; a null reply never reaches it.
struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};

// Waits for the server's answer. The 0 lets the server create a name it doesn't know yet, so
// XCB_ATOM_NONE means that no reply came, not that the name is unused.
xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    const std::unique_ptr<xcb_intern_atom_reply_t, FreeReply> reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name),
        nullptr));
    return reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// Whether the window's _NET_WM_STATE already holds the atom.
bool HasState(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
              xcb_atom_t state) {
    // The length counts 32-bit units, so this reads up to 1024 atoms and deletes nothing.
    const std::unique_ptr<xcb_get_property_reply_t, FreeReply> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, XCB_ATOM_ATOM, 0, 1024),
        nullptr));
    // A window without the property still gets a reply, with type none and format 0; it counts as
    // not holding the atom.
    if (reply == nullptr || reply->format != 32 || reply->type != XCB_ATOM_ATOM) {
        return false;
    }
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    // The length comes in bytes: 8 bytes are two atoms.
    const int count = xcb_get_property_value_length(reply.get()) / int{sizeof(xcb_atom_t)};
    for (int i = 0; i < count; ++i) {
        if (atoms[i] == state) {
            return true;
        }
    }
    return false;
}

// Null when Qt runs on another platform than X11, which the callers take as their cue to do
// nothing. The connection stays Qt's and must not be closed here.
xcb_connection_t* Connection() {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

// Reads at most 4096 bytes. A missing property, or one of another type, still gives a reply, with
// an empty value, so callers check format or length as well as null.
std::unique_ptr<xcb_get_property_reply_t, FreeReply> Property(xcb_connection_t* connection,
                                                              xcb_window_t window,
                                                              xcb_atom_t property,
                                                              xcb_atom_t type) {
    return std::unique_ptr<xcb_get_property_reply_t, FreeReply>(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, type, 0, 1024), nullptr));
}

// The name the running window manager gives itself (EWMH), or an empty one.
std::string WindowManagerName(xcb_connection_t* connection) {
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    // Atoms keep their value as long as the server runs, so each is asked for at the first call
    // only.
    static const xcb_atom_t check = Atom(connection, "_NET_SUPPORTING_WM_CHECK");
    static const xcb_atom_t name = Atom(connection, "_NET_WM_NAME");
    static const xcb_atom_t utf8 = Atom(connection, "UTF8_STRING");
    if (screen == nullptr || check == XCB_ATOM_NONE) {
        return {};
    }
    // Two steps: the root window's property holds the id of a window the manager keeps, and that
    // window carries the name.
    const auto reply = Property(connection, screen->root, check, XCB_ATOM_WINDOW);
    if (reply == nullptr || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4) {
        return {};
    }
    const auto manager = *static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
    const auto text = Property(connection, manager, name, utf8);
    if (text == nullptr || text->format != 8) {
        return {};
    }
    // The value has no terminating zero, so the length goes with it; the string is a copy that
    // outlives the reply.
    return {static_cast<const char*>(xcb_get_property_value(text.get())),
            static_cast<std::size_t>(xcb_get_property_value_length(text.get()))};
}

// The type's atom is looked up at each call, since callers pass different names; a static would
// keep the first one.
void SetWindowType(xcb_connection_t* connection, xcb_window_t window, const char* type) {
    static const xcb_atom_t property = Atom(connection, "_NET_WM_WINDOW_TYPE");
    static const xcb_atom_t normal = Atom(connection, "_NET_WM_WINDOW_TYPE_NORMAL");
    // The window managers that know the first use it; the others see an
    // ordinary window.
    const xcb_atom_t types[] = {Atom(connection, type), normal};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, property, XCB_ATOM_ATOM, 32, 2,
                        types);
}

// WM_HINTS without the window group Qt puts every window of the program in.
void LeaveWindowGroup(xcb_connection_t* connection, xcb_window_t window) {
    constexpr uint32_t kWindowGroupHint = 1U << 6;
    constexpr int kFields = 9;
    const auto reply = Property(connection, window, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS);
    // All nine fields take 36 bytes; a missing or shorter property is left as it is.
    if (reply == nullptr || reply->format != 32 ||
        xcb_get_property_value_length(reply.get()) < kFields * 4) {
        return;
    }
    uint32_t hints[kFields];
    std::memcpy(hints, xcb_get_property_value(reply.get()), sizeof hints);
    if ((hints[0] & kWindowGroupHint) == 0) {
        return;
    }
    // Only the group's bit and field change: flags 0x43 become 0x03, so the input and initial
    // state hints stay valid.
    hints[0] &= ~kWindowGroupHint;
    hints[kFields - 1] = 0;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_HINTS,
                        XCB_ATOM_WM_HINTS, 32, kFields, hints);
}

}  // namespace

void AskNoMinimizeOrMaximize(QWidget* window) {
    xcb_connection_t* connection = Connection();
    if (connection == nullptr) {
        return;
    }
    // winId() creates the native window if there is none yet, so the properties have a window to
    // go on before the first show.
    const auto id = static_cast<xcb_window_t>(window->winId());
    // Asked again at every show: the window manager may have been replaced.
    const std::string manager = WindowManagerName(connection);
    if (manager == "Openbox") {
        SetWindowType(connection, id, "_NET_WM_WINDOW_TYPE_TOOLBAR");
        LeaveWindowGroup(connection, id);
    } else if (manager == "KWin") {
        SetWindowType(connection, id, "_NET_WM_WINDOW_TYPE_UTILITY");
    }
    // xcb buffers requests; without the flush they could wait until something else sends them.
    xcb_flush(connection);
}

// The state of a mapped window is the manager's to change, so this sends a request instead of
// editing the property as AskNoTaskBarEntry does before the map.
void AskNoAttention(QWidget* window) {
    xcb_connection_t* connection = Connection();
    if (connection == nullptr) {
        return;
    }
    static const xcb_atom_t state = Atom(connection, "_NET_WM_STATE");
    static const xcb_atom_t attention = Atom(connection, "_NET_WM_STATE_DEMANDS_ATTENTION");
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (screen == nullptr || state == XCB_ATOM_NONE || attention == XCB_ATOM_NONE) {
        return;
    }
    // EWMH: remove (0) the state, asked by an application (source 1).
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = static_cast<xcb_window_t>(window->winId());
    message.type = state;
    message.data.data32[0] = 0;
    // data32[2], room for a second state, stays 0 from the initialisation.
    message.data.data32[1] = attention;
    message.data.data32[3] = 1;
    // Sent to the root window, where the manager listens with these masks; message.window tells it
    // which window is meant.
    xcb_send_event(connection, 0, screen->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
}

void AskNoTaskBarEntry(QWidget* window) {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr) {
        return;
    }
    xcb_connection_t* connection = x11->connection();
    const auto id = static_cast<xcb_window_t>(window->winId());
    // One X connection for the whole run: its atoms are asked for once.
    static const xcb_atom_t property = Atom(connection, "_NET_WM_STATE");
    static const xcb_atom_t skip = Atom(connection, "_NET_WM_STATE_SKIP_TASKBAR");
    // HasState comes last, so it is asked only with valid atoms. It keeps repeated shows from
    // appending the same atom again.
    if (property == XCB_ATOM_NONE || skip == XCB_ATOM_NONE ||
        HasState(connection, id, property, skip)) {
        return;
    }
    // Appended: Qt keeps what it finds in the property when it adds its own
    // states at the map that follows.
    xcb_change_property(connection, XCB_PROP_MODE_APPEND, id, property, XCB_ATOM_ATOM, 32, 1,
                        &skip);
    xcb_flush(connection);
}

bool PointerButtonHeld() {
    xcb_connection_t* connection = Connection();
    if (connection == nullptr) {
        return false;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const std::unique_ptr<xcb_query_pointer_reply_t, FreeReply> reply(
        xcb_query_pointer_reply(connection, xcb_query_pointer(connection, screen->root), nullptr));
    // The mask also carries modifier keys, in its low bits. Shift with button 1 is 0x0101 and
    // leaves 0x0100, so held; Shift alone is 0x0001 and leaves 0.
    constexpr std::uint16_t kButtons = XCB_BUTTON_MASK_1 | XCB_BUTTON_MASK_2 | XCB_BUTTON_MASK_3 |
                                       XCB_BUTTON_MASK_4 | XCB_BUTTON_MASK_5;
    // A failed query counts as no button held.
    return reply != nullptr && (reply->mask & kButtons) != 0;
}
