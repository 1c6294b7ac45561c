// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Starts one program on the X server named by DISPLAY and reports how long it
// took from just before exec until its top-level window was mapped, seen as
// a MapNotify on the root window (no window manager: nothing reparents).
//
//   map_watch [--memory] [--press-space] -- program [arguments...]
//
// Prints "startup_us N". With --memory it then waits until the window's
// contents are painted and stable and prints the program's peak resident
// set ("hwm_kib N", VmHWM). --press-space focuses the window, presses and
// releases Space through XTest (xdotool) and waits until the window's left
// part (left of x 240, where the result label is; the pressed button is to
// the right) changes before reading the peak. The program is killed at the
// end, and map_watch returns once its window is gone.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

pid_t child = 0;

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "map_watch: %s\n", what.c_str());
    if (child > 0) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    std::exit(1);
}

std::int64_t NowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch())
        .count();
}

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
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, pidAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr);
    std::uint32_t pid = 0;
    if (reply != nullptr && xcb_get_property_value_length(reply) == 4) {
        std::memcpy(&pid, xcb_get_property_value(reply), 4);
    }
    std::free(reply);
    return pid;
}

// The next event, or nullptr after `timeoutMs` without one.
xcb_generic_event_t* NextEvent(xcb_connection_t* c, int timeoutMs) {
    if (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
        return event;
    }
    pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
    if (poll(&fd, 1, timeoutMs) <= 0) {
        return nullptr;
    }
    if (xcb_connection_has_error(c) != 0) {
        Fail("lost the X connection");
    }
    return xcb_poll_for_event(c);
}

// The window's pixels in the rectangle from the top-left corner.
std::vector<std::uint8_t> Pixels(xcb_connection_t* c, xcb_window_t window, std::uint16_t width,
                                 std::uint16_t height) {
    xcb_get_image_reply_t* reply = xcb_get_image_reply(
        c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, width, height, ~0U), nullptr);
    std::vector<std::uint8_t> pixels;
    if (reply != nullptr) {
        const std::uint8_t* data = xcb_get_image_data(reply);
        pixels.assign(data, data + xcb_get_image_data_length(reply));
    }
    std::free(reply);
    return pixels;
}

bool IsUniform(const std::vector<std::uint8_t>& pixels) {
    for (std::size_t i = 4; i + 4 <= pixels.size(); i += 4) {
        if (std::memcmp(pixels.data(), pixels.data() + i, 4) != 0) {
            return false;
        }
    }
    return true;
}

// Waits until the rectangle holds something other than one colour (the
// server's black before the first paint) and stays the same for 30 ms.
std::vector<std::uint8_t> SettledPixels(xcb_connection_t* c, xcb_window_t window,
                                        std::uint16_t width, std::uint16_t height) {
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    std::vector<std::uint8_t> last;
    int stable = 0;
    while (Clock::now() < deadline) {
        std::vector<std::uint8_t> now = Pixels(c, window, width, height);
        stable = (!now.empty() && now == last && !IsUniform(now)) ? stable + 1 : 0;
        if (stable == 6) {
            return now;
        }
        last = std::move(now);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    Fail("the window never settled");
}

void PressSpace() {
    const pid_t pid = fork();
    if (pid == 0) {
        execlp("xdotool", "xdotool", "key", "space", static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        Fail("xdotool key space failed");
    }
}

long PeakResidentKib(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::strtol(line.c_str() + 6, nullptr, 10);
        }
    }
    Fail("no VmHWM for the program");
}

}  // namespace

int main(int argc, char* argv[]) {
    bool memory = false;
    bool pressSpace = false;
    int first = 1;
    for (; first < argc && std::strcmp(argv[first], "--") != 0; ++first) {
        if (std::strcmp(argv[first], "--memory") == 0) {
            memory = true;
        } else if (std::strcmp(argv[first], "--press-space") == 0) {
            memory = pressSpace = true;
        } else {
            Fail(std::string("unknown option ") + argv[first]);
        }
    }
    if (first + 1 >= argc) {
        Fail("usage: map_watch [--memory] [--press-space] -- program [arguments...]");
    }
    char** command = argv + first + 1;

    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c) != 0) {
        Fail("cannot open the display");
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const xcb_atom_t pidAtom = Atom(c, "_NET_WM_PID");
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_void_cookie_t selected =
        xcb_change_window_attributes_checked(c, root, XCB_CW_EVENT_MASK, &mask);
    if (xcb_generic_error_t* error = xcb_request_check(c, selected)) {
        std::free(error);
        Fail("cannot watch the root window");
    }

    // The child sends the clock reading taken just before exec, then the
    // errno of a failed exec; the pipe closes on a successful one.
    int channel[2];
    if (pipe2(channel, O_CLOEXEC) != 0) {
        Fail("pipe");
    }
    const pid_t pid = fork();
    if (pid < 0) {
        Fail("fork");
    }
    child = pid;
    if (pid == 0) {
        close(channel[0]);
        const std::int64_t start = NowNs();
        if (write(channel[1], &start, sizeof start) != sizeof start) {
            _exit(127);
        }
        execvp(command[0], command);
        const int error = errno;
        (void)!write(channel[1], &error, sizeof error);
        _exit(127);
    }
    close(channel[1]);
    std::int64_t start = 0;
    int execError = 0;
    if (read(channel[0], &start, sizeof start) != sizeof start) {
        Fail("no start time from the child");
    }
    if (read(channel[0], &execError, sizeof execError) == sizeof execError) {
        Fail(std::string("cannot run ") + command[0] + ": " + std::strerror(execError));
    }
    close(channel[0]);

    xcb_window_t window = XCB_NONE;
    std::uint16_t width = 0;
    std::uint16_t height = 0;
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    while (window == XCB_NONE) {
        if (Clock::now() > deadline) {
            Fail("no window mapped within 20 s");
        }
        xcb_generic_event_t* event = NextEvent(c, 100);
        if (event == nullptr) {
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) {
                child = 0;
                Fail("the program ended before mapping a window");
            }
            continue;
        }
        const std::int64_t seen = NowNs();
        if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
            const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
            if (map->event == root && map->override_redirect == 0 &&
                WindowPid(c, map->window, pidAtom) == static_cast<std::uint32_t>(pid)) {
                window = map->window;
                std::printf("startup_us %lld\n", static_cast<long long>((seen - start) / 1000));
            }
        }
        std::free(event);
    }

    if (memory) {
        xcb_get_geometry_reply_t* geometry =
            xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr);
        if (geometry == nullptr) {
            Fail("no geometry for the window");
        }
        width = geometry->width;
        height = geometry->height;
        std::free(geometry);
        SettledPixels(c, window, width, height);
        if (pressSpace) {
            const auto left = static_cast<std::uint16_t>(width < 240 ? width : 240);
            xcb_set_input_focus(c, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
            // The window repaints as it becomes active: that is not the lookup.
            SettledPixels(c, window, width, height);
            const std::vector<std::uint8_t> before = Pixels(c, window, left, height);
            PressSpace();
            const auto changeDeadline = Clock::now() + std::chrono::seconds(10);
            while (Pixels(c, window, left, height) == before) {
                if (Clock::now() > changeDeadline) {
                    Fail("the window did not change after Space");
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        }
        std::printf("hwm_kib %ld\n", PeakResidentKib(pid));
    }
    std::fflush(stdout);

    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    // The next run starts on an empty screen.
    const auto goneDeadline = Clock::now() + std::chrono::seconds(5);
    for (bool gone = false; !gone && Clock::now() < goneDeadline;) {
        xcb_generic_event_t* event = NextEvent(c, 100);
        if (event != nullptr && (event->response_type & 0x7f) == XCB_DESTROY_NOTIFY) {
            gone = reinterpret_cast<xcb_destroy_notify_event_t*>(event)->window == window;
        }
        std::free(event);
    }
    xcb_disconnect(c);
    return 0;
}
