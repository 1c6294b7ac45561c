// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
#include "x_watch.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xtest.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace {

// Runs one program at a time as an outside X client and times what its window does. A run goes
// through Start(), WaitMapped(), then grabs, damage waits and input, and ends in Stop(), which
// resets the state so the same object can start another program. Window, damage object, size and
// screen offset are set by WaitMapped(), so the calls that use them have to follow it. Damage
// waits depend on the damage being subtracted between reports. Pids of running children are kept
// in this list so that Fail() can kill them from anywhere.
std::vector<pid_t> started;

// The 0 asks the server to create the atom if nobody has interned it yet, so a missing name is not
// a failure here.
xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    if (reply == nullptr) {
        Fail(std::string("cannot intern ") + name);
    }
    const xcb_atom_t atom = reply->atom;
    std::free(reply);
    return atom;
}

// _NET_WM_PID of a window; 0 when it has none.
std::uint32_t WindowPid(xcb_connection_t* c, xcb_window_t window, xcb_atom_t pidAtom) {
    // Lengths in this request count 32-bit units, so 1 is exactly one CARDINAL. A window without
    // the property gives an empty value, which the length test turns into 0.
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, pidAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr);
    std::uint32_t pid = 0;
    if (reply != nullptr && xcb_get_property_value_length(reply) == 4) {
        std::memcpy(&pid, xcb_get_property_value(reply), 4);
    }
    std::free(reply);
    return pid;
}

std::string WindowName(xcb_connection_t* c, xcb_window_t window, xcb_atom_t nameAtom,
                       xcb_atom_t utf8Atom) {
    // 256 units of four bytes: at most 1024 bytes of the name are read. A longer one is cut and
    // would not compare equal in Ours().
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, nameAtom, utf8Atom, 0, 256), nullptr);
    std::string name;
    if (reply != nullptr) {
        const char* value = static_cast<const char*>(xcb_get_property_value(reply));
        // The value has no terminating NUL, so its end comes from the reply's length.
        name.assign(value, value + xcb_get_property_value_length(reply));
    }
    std::free(reply);
    return name;
}

int Type(const xcb_generic_event_t* event) {
    // The top bit marks events sent by another client with SendEvent; without the mask those would
    // not match their type.
    return event->response_type & 0x7f;
}

}  // namespace

void Fail(const std::string& what) {
    std::fprintf(stderr, "bench: %s\n", what.c_str());
    // exit() does not run the destructors of local objects, so the children have to be killed here
    // or they would outlive the benchmark. Reaping each one makes sure it has ended first.
    for (const pid_t pid : started) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    std::exit(1);
}

std::int64_t NowNs() {
    // The steady clock is not moved by changes to the wall clock, and a forked child reads the
    // same one, so its start time can be subtracted from times read here.
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

Area Area::Parse(const std::string& text) {
    Area area;
    if (std::sscanf(text.c_str(), "%d,%d,%d,%d", &area.x, &area.y, &area.width, &area.height) !=
            4 ||
        area.width <= 0 || area.height <= 0) {
        Fail("not an area x,y,w,h: " + text);
    }
    return area;
}

std::vector<WatchedProgram> ReadPrograms(int first, int argc, char* argv[], const std::string& tool,
                                         const std::string& areaName) {
    std::vector<WatchedProgram> programs;
    for (int i = first; i < argc;) {
        // Four fields and at least one command word are needed. With i = 1 the command is argv[5],
        // so argc must be 6 or more.
        if (i + 4 >= argc) {
            Fail(tool + ": a program needs NAME DISPLAY BUTTON " + areaName + " program");
        }
        WatchedProgram program;
        program.name = argv[i];
        program.display = argv[i + 1];
        program.button = Area::Parse(argv[i + 2]);
        program.area = Area::Parse(argv[i + 3]);
        program.command = argv + i + 4;
        int end = i + 4;
        while (end < argc && std::strcmp(argv[end], "--") != 0) {
            ++end;
        }
        // execvp() needs a null after the last argument. For "n d b a prog x -- n2 ..." the "--"
        // becomes that null; the last program ends at argv[argc], which is null already.
        argv[end < argc ? end : argc] = nullptr;
        programs.push_back(program);
        i = end + 1;
    }
    return programs;
}

XWatch::XWatch(const char* display) : display_(display != nullptr ? display : "") {
    c_ = xcb_connect(display, nullptr);
    if (xcb_connection_has_error(c_) != 0) {
        Fail("cannot open the display " + display_);
    }
    // Start() exports display_ to the child, so the name xcb_connect() took from the environment
    // is filled in here.
    if (display_.empty() && std::getenv("DISPLAY") != nullptr) {
        display_ = std::getenv("DISPLAY");
    }
    root_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
    pidAtom_ = Atom(c_, "_NET_WM_PID");
    nameAtom_ = Atom(c_, "_NET_WM_NAME");
    utf8Atom_ = Atom(c_, "UTF8_STRING");
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(c_, &xcb_damage_id);
    if (damage == nullptr || damage->present == 0) {
        Fail("the X server has no DAMAGE extension");
    }
    // The server assigns extension event codes when it runs, so the base is kept and WaitDamage()
    // adds XCB_DAMAGE_NOTIFY to it.
    damageEvent_ = damage->first_event;
    // The extension expects the version exchange before its other requests; the answer itself is
    // not used.
    std::free(xcb_damage_query_version_reply(c_, xcb_damage_query_version(c_, 1, 1), nullptr));
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_void_cookie_t selected =
        xcb_change_window_attributes_checked(c_, root_, XCB_CW_EVENT_MASK, &mask);
    // The checked request brings its error back here instead of leaving it in the event queue.
    if (xcb_generic_error_t* error = xcb_request_check(c_, selected)) {
        std::free(error);
        Fail("cannot watch the root window");
    }
}

XWatch::~XWatch() {
    xcb_disconnect(c_);
}

std::int64_t XWatch::Start(char** command) {
    // The child sends the clock reading taken just before exec, then the
    // errno of a failed exec; the pipe closes on a successful one.
    int channel[2];
    // Close-on-exec makes a successful exec close the child's write end, which the parent sees as
    // end of file.
    if (pipe2(channel, O_CLOEXEC) != 0) {
        Fail("pipe");
    }
    const pid_t pid = fork();
    if (pid < 0) {
        Fail("fork");
    }
    if (pid == 0) {
        close(channel[0]);
        setenv("DISPLAY", display_.c_str(), 1);
        // Read after setenv(), so that preparing the environment is not counted as start-up time.
        const std::int64_t start = NowNs();
        if (write(channel[1], &start, sizeof start) != sizeof start) {
            // _exit() skips the exit handlers and stdio buffers copied from the parent, which
            // would otherwise run or be written twice.
            _exit(127);
        }
        execvp(command[0], command);
        const int error = errno;
        (void)!write(channel[1], &error, sizeof error);
        _exit(127);
    }
    pid_ = pid;
    started.push_back(pid);
    // While the parent held its own write end, the second read below would never reach end of
    // file.
    close(channel[1]);
    std::int64_t start = 0;
    int execError = 0;
    if (read(channel[0], &start, sizeof start) != sizeof start) {
        Fail("no start time from the child");
    }
    // A whole errno means exec failed; end of file gives 0 bytes and means the program is running.
    if (read(channel[0], &execError, sizeof execError) == sizeof execError) {
        Fail(std::string("cannot run ") + command[0] + ": " + std::strerror(execError));
    }
    close(channel[0]);
    return start;
}

xcb_generic_event_t* XWatch::NextEvent(int timeoutMs) {
    // Events xcb has already read from the socket would not wake poll(), so its queue is looked at
    // first.
    if (xcb_generic_event_t* event = xcb_poll_for_event(c_)) {
        return event;
    }
    pollfd fd{xcb_get_file_descriptor(c_), POLLIN, 0};
    if (poll(&fd, 1, timeoutMs) <= 0) {
        return nullptr;
    }
    if (xcb_connection_has_error(c_) != 0) {
        Fail("lost the X connection");
    }
    // The socket can become readable for a reply or part of an event, so this may be null before
    // the timeout is over. Callers keep their own deadline.
    return xcb_poll_for_event(c_);
}

xcb_window_t XWatch::Ours(xcb_window_t window, const std::string& name, int depth) {
    // Searches depth first and returns the first match. Pid and name must both fit the same
    // window; depth 2 covers the window, its children and its grandchildren.
    if (WindowPid(c_, window, pidAtom_) == static_cast<std::uint32_t>(pid_) &&
        (name.empty() || WindowName(c_, window, nameAtom_, utf8Atom_) == name)) {
        return window;
    }
    if (depth == 0) {
        return XCB_NONE;
    }
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c_, xcb_query_tree(c_, window), nullptr);
    xcb_window_t found = XCB_NONE;
    if (tree != nullptr) {
        const xcb_window_t* children = xcb_query_tree_children(tree);
        for (int i = 0; i < xcb_query_tree_children_length(tree) && found == XCB_NONE; ++i) {
            found = Ours(children[i], name, depth - 1);
        }
    }
    std::free(tree);
    return found;
}

std::int64_t XWatch::WaitMapped(const std::string& name) {
    const std::int64_t deadline = NowNs() + 20'000'000'000;
    while (window_ == XCB_NONE) {
        if (NowNs() > deadline) {
            Fail("no window mapped within 20 s");
        }
        xcb_generic_event_t* event = NextEvent(100);
        if (event == nullptr) {
            // Asked only when no event came, without blocking, so a program that exits early is
            // noticed well before the 20 s are over.
            if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
                pid_ = 0;
                Fail("the program ended before mapping a window");
            }
            continue;
        }
        // Taken before Ours(), whose round trips to the server would otherwise be added to the
        // measured time.
        const std::int64_t seen = NowNs();
        if (Type(event) == XCB_MAP_NOTIFY) {
            const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
            // Override-redirect windows, such as menus and tooltips, bypass the window manager and
            // are not taken for the top-level window.
            if (map->event == root_ && map->override_redirect == 0) {
                // A window manager's frame holds the window a level or two down.
                window_ = Ours(map->window, name, 2);
                // Also set when Ours() found nothing, but then the loop goes on and the next
                // mapping overwrites it, so after the loop both values belong to the match.
                mappedOnRoot_ = map->window;
                mapped_ = seen;
            }
        }
        std::free(event);
    }
    damage_ = xcb_generate_id(c_);
    // At this level one report comes when the damage goes from empty to non-empty, then no more
    // until it is subtracted. Grab() and WaitQuiet() subtract for that reason.
    xcb_damage_create(c_, damage_, window_, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
    xcb_get_geometry_reply_t* geometry =
        xcb_get_geometry_reply(c_, xcb_get_geometry(c_, window_), nullptr);
    if (geometry == nullptr) {
        Fail("no geometry for the window");
    }
    width_ = geometry->width;
    height_ = geometry->height;
    std::free(geometry);
    // Where the window is on the screen, inside a frame or not.
    xcb_translate_coordinates_reply_t* place = xcb_translate_coordinates_reply(
        c_, xcb_translate_coordinates(c_, window_, root_, 0, 0), nullptr);
    if (place == nullptr) {
        Fail("no place on the screen for the window");
    }
    left_ = place->dst_x;
    top_ = place->dst_y;
    std::free(place);
    return mapped_;
}

Pixels XWatch::Grab(const Area& area) {
    const Area a = area.width > 0 ? area : Area{0, 0, width_, height_};
    // The server handles requests in order, so subtracting first means drawing after this point is
    // reported even if the image just misses it. The other way round, a change between the two
    // would be lost.
    xcb_damage_subtract(c_, damage_, XCB_NONE, XCB_NONE);
    xcb_get_image_reply_t* reply = xcb_get_image_reply(
        c_,
        xcb_get_image(c_, XCB_IMAGE_FORMAT_Z_PIXMAP, window_, static_cast<std::int16_t>(a.x),
                      static_cast<std::int16_t>(a.y), static_cast<std::uint16_t>(a.width),
                      static_cast<std::uint16_t>(a.height), ~0U),
        nullptr);
    Pixels pixels;
    if (reply != nullptr) {
        const std::uint8_t* data = xcb_get_image_data(reply);
        pixels.assign(data, data + xcb_get_image_data_length(reply));
    }
    // A failed request leaves the pixels empty, which WaitShows() sees as not matching unless
    // `wanted` is empty too.
    std::free(reply);
    return pixels;
}

std::int64_t XWatch::WaitDamage(int timeoutMs) {
    const std::int64_t deadline = NowNs() + std::int64_t{timeoutMs} * 1'000'000;
    for (;;) {
        // The division drops fractions, so 0.4 ms past the deadline still gives 0 and one more
        // poll without waiting; the loop gives up once a full millisecond has passed.
        const auto left = static_cast<int>((deadline - NowNs()) / 1'000'000);
        if (left < 0) {
            return 0;
        }
        xcb_generic_event_t* event = NextEvent(left);
        if (event == nullptr) {
            continue;
        }
        const bool damaged = Type(event) == damageEvent_ + XCB_DAMAGE_NOTIFY;
        std::free(event);
        if (damaged) {
            // The time is taken before the queue is emptied, and emptying it drops events of every
            // type.
            const std::int64_t seen = NowNs();
            // Reports already queued say nothing more.
            while (xcb_generic_event_t* more = xcb_poll_for_event(c_)) {
                std::free(more);
            }
            return seen;
        }
    }
}

void XWatch::WaitQuiet(int quietMs, int timeoutMs) {
    const std::int64_t deadline = NowNs() + std::int64_t{timeoutMs} * 1'000'000;
    xcb_damage_subtract(c_, damage_, XCB_NONE, XCB_NONE);
    // Polling for events does not send queued requests, so without the flush the server would not
    // start reporting again.
    xcb_flush(c_);
    // Each report restarts the quiet period: with quietMs 200, reports at 50 and 180 ms end the
    // wait at about 380 ms. The deadline is checked only after a report.
    while (WaitDamage(quietMs) != 0) {
        xcb_damage_subtract(c_, damage_, XCB_NONE, XCB_NONE);
        xcb_flush(c_);
        if (NowNs() > deadline) {
            Fail("the window never settled");
        }
    }
}

std::int64_t XWatch::WaitShows(const Area& area, const Pixels& wanted, int timeoutMs) {
    const std::int64_t deadline = NowNs() + std::int64_t{timeoutMs} * 1'000'000;
    std::int64_t seen = NowNs();
    // Each Grab() also clears the damage, so a drawing that comes after it ends the wait below and
    // leads to another look.
    while (Grab(area) != wanted) {
        const auto left = static_cast<int>((deadline - NowNs()) / 1'000'000);
        seen = left > 0 ? WaitDamage(left) : 0;
        if (seen == 0) {
            Fail("the window never showed what was expected");
        }
    }
    return seen;
}

std::uint8_t XWatch::Keycode(std::uint32_t keysym) {
    const xcb_setup_t* setup = xcb_get_setup(c_);
    const auto count = static_cast<std::uint8_t>(setup->max_keycode - setup->min_keycode + 1);
    xcb_get_keyboard_mapping_reply_t* reply = xcb_get_keyboard_mapping_reply(
        c_, xcb_get_keyboard_mapping(c_, setup->min_keycode, count), nullptr);
    if (reply == nullptr) {
        Fail("no keyboard mapping");
    }
    const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(reply);
    // X keycodes start at 8, so 0 can stand for not found.
    std::uint8_t found = 0;
    for (int i = 0; i < count && found == 0; ++i) {
        // Only the first column, the key without modifiers, is compared. With 7 keysyms per
        // keycode and a lowest keycode of 8, i = 2 looks at index 14 and gives keycode 10.
        if (keysyms[i * reply->keysyms_per_keycode] == keysym) {
            found = static_cast<std::uint8_t>(setup->min_keycode + i);
        }
    }
    std::free(reply);
    if (found == 0) {
        Fail("no key for keysym " + std::to_string(keysym));
    }
    return found;
}

void XWatch::MovePointer(int x, int y) {
    // XTest takes screen coordinates, so the window's offset from WaitMapped() is added; detail 0
    // makes the motion absolute. The input calls only queue their requests, and Flush() sends
    // them.
    xcb_test_fake_input(c_, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root_,
                        static_cast<std::int16_t>(left_ + x), static_cast<std::int16_t>(top_ + y),
                        0);
}

void XWatch::PressButton() {
    // The press lands wherever the pointer is, so the pointer has to be moved first.
    xcb_test_fake_input(c_, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
}

void XWatch::ReleaseButton() {
    xcb_test_fake_input(c_, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
}

void XWatch::Click(int x, int y) {
    MovePointer(x, y);
    PressButton();
    ReleaseButton();
}

void XWatch::ClickHolding(int x, int y, std::uint32_t heldKeysym) {
    // Looked up before anything is queued, since Keycode() waits for the server and may fail.
    const std::uint8_t held = Keycode(heldKeysym);
    MovePointer(x, y);
    xcb_test_fake_input(c_, XCB_KEY_PRESS, held, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    PressButton();
    ReleaseButton();
    xcb_test_fake_input(c_, XCB_KEY_RELEASE, held, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
}

void XWatch::Key(std::uint32_t keysym, std::uint32_t heldKeysym) {
    // 0 stands for no held key, and both lookups come before the first press so that a missing key
    // leaves nothing pressed.
    const std::uint8_t held = heldKeysym != 0 ? Keycode(heldKeysym) : 0;
    const std::uint8_t key = Keycode(keysym);
    if (held != 0) {
        xcb_test_fake_input(c_, XCB_KEY_PRESS, held, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    }
    xcb_test_fake_input(c_, XCB_KEY_PRESS, key, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_test_fake_input(c_, XCB_KEY_RELEASE, key, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    if (held != 0) {
        xcb_test_fake_input(c_, XCB_KEY_RELEASE, held, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    }
}

void XWatch::Flush() {
    xcb_flush(c_);
}

void XWatch::Focus() {
    // Fake key events go to the focused window, and without a window manager nothing else may give
    // it the focus.
    xcb_set_input_focus(c_, XCB_INPUT_FOCUS_POINTER_ROOT, window_, XCB_CURRENT_TIME);
    xcb_flush(c_);
}

long XWatch::PeakResidentKib() const {
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        // For "VmHWM:   12345 kB", strtol() skips the blanks after the six-character label and
        // stops at the unit, giving 12345.
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::strtol(line.c_str() + 6, nullptr, 10);
        }
    }
    Fail("no VmHWM for the program");
}

void XWatch::Stop() {
    if (pid_ == 0) {
        return;
    }
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    // Once reaped, the pid may be given to another process, so Fail() must no longer find it in
    // the list.
    std::erase(started, pid_);
    pid_ = 0;
    // The next run starts on an empty screen.
    const std::int64_t deadline = NowNs() + 5'000'000'000;
    for (bool gone = window_ == XCB_NONE; !gone && NowNs() < deadline;) {
        xcb_generic_event_t* event = NextEvent(100);
        if (event != nullptr && Type(event) == XCB_DESTROY_NOTIFY) {
            const xcb_window_t destroyed =
                reinterpret_cast<xcb_destroy_notify_event_t*>(event)->window;
            // Under a window manager the root may report only the frame, so either window counts.
            // After 5 s the wait ends without failing.
            gone = destroyed == window_ || destroyed == mappedOnRoot_;
        }
        std::free(event);
    }
    if (damage_ != XCB_NONE) {
        damage_ = XCB_NONE;  // went with the window
    }
    // WaitMapped() looks for a window only while this is XCB_NONE, so the next run depends on the
    // reset.
    window_ = XCB_NONE;
    mappedOnRoot_ = XCB_NONE;
}
