// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo desktop tests: other X clients around the program's clipboard.
//
//   clipboard_client thief            owns the CLIPBOARD again every 2 ms and
//                                     never answers a request for it; prints
//                                     "ready" once it owns it first
//   clipboard_client ping WINDOW      sends _NET_WM_PING to the window and
//                                     prints the milliseconds until the
//                                     program's event loop answers ("timeout"
//                                     after 30 s)
//   clipboard_client reader SECONDS   asks for the CLIPBOARD's text as fast as
//                                     answers come, for that long; prints
//                                     "reads N empty M", M being the answers
//                                     with no text (no owner, or refused)
#include <poll.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// The xcb library allocates replies and events with malloc, so they must go back through free, not
// delete.
struct Free {
    void operator()(void* p) const { std::free(p); }
};
template <typename T>
using Reply = std::unique_ptr<T, Free>;

// Waits for the server's reply, so each call costs a round trip. The 0 asks the server to create
// the atom if it does not exist yet.
xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The window is never mapped. It only serves as the owner of the selection or as the place where
// the answer is put.
xcb_window_t NewWindow(xcb_connection_t* c, xcb_screen_t* screen) {
    const xcb_window_t window = xcb_generate_id(c);
    const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                      &events);
    return window;
}

// The next event, or none once `deadline` has passed.
Reply<xcb_generic_event_t> WaitEvent(xcb_connection_t* c, Clock::time_point deadline) {
    for (;;) {
        // The queue comes before the poll: an event the library has already read would not make
        // the socket readable again.
        if (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
            return Reply<xcb_generic_event_t>(event);
        }
        // No event can also mean a broken connection, whose socket may stay readable and keep this
        // loop spinning until the deadline.
        if (xcb_connection_has_error(c) != 0) {
            return nullptr;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        // Whole milliseconds only: 0.9 ms left becomes 0 and counts as passed. The rest is worked
        // out anew in each round, as poll can also wake for data that is no event.
        if (left <= 0) {
            return nullptr;
        }
        pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
        poll(&fd, 1, static_cast<int>(left));
    }
}

int Thief(xcb_connection_t* c, xcb_screen_t* screen) {
    const xcb_atom_t clipboard = Atom(c, "CLIPBOARD");
    const xcb_window_t window = NewWindow(c, screen);
    bool announced = false;
    for (;;) {
        // Claimed again without asking who owns it, so a program that took the selection loses it
        // in the next round.
        xcb_set_selection_owner(c, window, clipboard, XCB_CURRENT_TIME);
        // Requests for the selection are read and dropped, never answered.
        while (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
            std::free(event);
        }
        // Claiming has no reply of its own, so the owner is asked for. If another client got in
        // between, the next round tries again.
        if (!announced) {
            const Reply<xcb_get_selection_owner_reply_t> owner(
                xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, clipboard), nullptr));
            if (owner && owner->owner == window) {
                std::puts("ready");
                // Output to a pipe is buffered, and this loop does not end by itself, so a waiting
                // script would not see the word without the flush.
                std::fflush(stdout);
                announced = true;
            }
        }
        // A failed connection is the only way out of the loop.
        if (xcb_flush(c) <= 0) {
            return 1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

int Ping(xcb_connection_t* c, xcb_screen_t* screen, xcb_window_t target) {
    const xcb_atom_t protocols = Atom(c, "WM_PROTOCOLS");
    const xcb_atom_t ping = Atom(c, "_NET_WM_PING");
    // The answer goes to the root window, as to a window manager.
    const std::uint32_t events =
        XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    // Selected before the ping is sent. The server handles one client's requests in order, so even
    // an immediate answer is not missed.
    xcb_change_window_attributes(c, screen->root, XCB_CW_EVENT_MASK, &events);
    // The low 32 bits of the clock's count. The program sends them back unchanged, which tells
    // this ping's answer from that of another.
    const std::uint32_t token = static_cast<std::uint32_t>(Clock::now().time_since_epoch().count());
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = target;
    message.type = protocols;
    message.data.data32[0] = ping;
    message.data.data32[1] = token;
    message.data.data32[2] = target;
    const Clock::time_point start = Clock::now();
    // With an empty event mask the server delivers the message to the client that created the
    // window.
    xcb_send_event(c, 0, target, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
    xcb_flush(c);
    const Clock::time_point deadline = start + std::chrono::seconds(30);
    // Ends at the deadline or when the connection breaks; both are reported as a timeout.
    while (const Reply<xcb_generic_event_t> event = WaitEvent(c, deadline)) {
        // The top bit marks an event sent by another client, as the answer is: 161 & 0x7f gives
        // 33, a client message.
        if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE) {
            continue;
        }
        const auto* answer = reinterpret_cast<const xcb_client_message_event_t*>(event.get());
        if (answer->type == protocols && answer->data.data32[0] == ping &&
            answer->data.data32[1] == token) {
            const double ms =
                std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            std::printf("%.1f\n", ms);
            return 0;
        }
    }
    std::puts("timeout");
    return 1;
}

int Reader(xcb_connection_t* c, xcb_screen_t* screen, double seconds) {
    const xcb_atom_t clipboard = Atom(c, "CLIPBOARD");
    const xcb_atom_t utf8 = Atom(c, "UTF8_STRING");
    const xcb_atom_t property = Atom(c, "TERVALO_READ");
    const xcb_window_t window = NewWindow(c, screen);
    const Clock::time_point end = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                     std::chrono::duration<double>(seconds));
    long reads = 0;
    long empty = 0;
    // The time is checked only between reads, so the last one may run past the end while it waits.
    while (Clock::now() < end) {
        xcb_convert_selection(c, window, clipboard, utf8, property, XCB_CURRENT_TIME);
        xcb_flush(c);
        bool text = false;
        // Each skipped event starts a new wait of 2 s. If no answer comes in that time, the read
        // counts as empty.
        while (const Reply<xcb_generic_event_t> event =
                   WaitEvent(c, Clock::now() + std::chrono::seconds(2))) {
            if ((event->response_type & 0x7f) != XCB_SELECTION_NOTIFY) {
                continue;
            }
            const auto* notify = reinterpret_cast<const xcb_selection_notify_event_t*>(event.get());
            // No property means that nobody owns the selection or that the owner refused the
            // request.
            if (notify->property != XCB_ATOM_NONE) {
                // Up to 64 units of 4 bytes, 256 bytes, are enough to see whether there is text.
                // The 1 has the server delete the property, which it does only when nothing is
                // left unread.
                const Reply<xcb_get_property_reply_t> value(xcb_get_property_reply(
                    c, xcb_get_property(c, 1, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 64),
                    nullptr));
                text = value && xcb_get_property_value_length(value.get()) > 0;
            }
            break;
        }
        ++reads;
        empty += text ? 0 : 1;
    }
    std::printf("reads %ld empty %ld\n", reads, empty);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    int screenNumber = 0;
    xcb_connection_t* c = xcb_connect(nullptr, &screenNumber);
    // A failed xcb_connect still returns a connection object, so the error state is asked for
    // instead of testing for null.
    if (xcb_connection_has_error(c) != 0) {
        std::fprintf(stderr, "clipboard_client: cannot open the display\n");
        return 2;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
    // The display name can select a screen other than the first; the iterator is moved on to that
    // one.
    for (int i = 0; i < screenNumber; ++i) {
        xcb_screen_next(&screens);
    }
    int rc = 2;
    if (mode == "thief") {
        rc = Thief(c, screens.data);
    } else if (mode == "ping" && argc == 3) {
        // Base 0 takes the window's number in decimal or, with 0x in front, in hexadecimal: 0x1a
        // is 26.
        rc = Ping(c, screens.data, static_cast<xcb_window_t>(std::strtoul(argv[2], nullptr, 0)));
    } else if (mode == "reader" && argc == 3) {
        rc = Reader(c, screens.data, std::strtod(argv[2], nullptr));
    } else {
        std::fprintf(stderr, "usage: clipboard_client thief | ping WINDOW | reader SECONDS\n");
    }
    xcb_disconnect(c);
    return rc;
}
