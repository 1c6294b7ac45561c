// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// What the benchmarks see of a program from outside, as another client of
// its X server: the program started with the clock read just before exec,
// its top-level window mapped, the window's pixels and the damage reports
// that say when they changed, and input sent through XTest.
#ifndef TERVALO_BENCH_X_WATCH_H
#define TERVALO_BENCH_X_WATCH_H

#include <sys/types.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <cstdint>
#include <string>
#include <vector>

[[noreturn]] void Fail(const std::string& what);

std::int64_t NowNs();

// A rectangle in window coordinates, read from "x,y,w,h".
struct Area {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    static Area Parse(const std::string& text);
    int CentreX() const { return x + width / 2; }
    int CentreY() const { return y + height / 2; }
};

using Pixels = std::vector<std::uint8_t>;

// One program of those a watcher compares, from its command line:
// NAME DISPLAY BUTTON AREA program [args], the programs apart by "--".
struct WatchedProgram {
    std::string name;
    const char* display = nullptr;
    Area button;
    Area area;
    char** command = nullptr;
};

// The programs from argv[first] on; each command is ended in place, where
// its "--" stood. `tool` and `areaName` word the failure.
std::vector<WatchedProgram> ReadPrograms(int first, int argc, char* argv[], const std::string& tool,
                                         const std::string& areaName);

class XWatch {
public:
    // The X server named by `display` (nullptr: DISPLAY); watches the root
    // window for windows being mapped and destroyed.
    explicit XWatch(const char* display);
    ~XWatch();
    XWatch(const XWatch&) = delete;
    XWatch& operator=(const XWatch&) = delete;

    // Starts the program with `display` as its DISPLAY; returns the clock
    // reading taken just before exec.
    std::int64_t Start(char** command);
    pid_t Program() const { return pid_; }

    // Waits for the program's top-level window to be mapped; returns the
    // time the MapNotify was read. The window is then watched for damage.
    // Under a window manager that is its frame's MapNotify, and the window
    // the one inside the frame; with a `name`, only a window of that
    // _NET_WM_NAME counts.
    std::int64_t WaitMapped(const std::string& name = {});
    xcb_window_t Window() const { return window_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

    // The window's pixels; the whole window when `area` is empty. Damage
    // reported so far is cleared first, so any later drawing is reported.
    Pixels Grab(const Area& area = {});

    // Waits for the next damage report; returns the time it was read, or 0
    // after `timeoutMs` without one.
    std::int64_t WaitDamage(int timeoutMs);
    // Waits until no damage has been reported for `quietMs`.
    void WaitQuiet(int quietMs, int timeoutMs = 10000);
    // Waits until `area` shows `wanted`; returns the time of the damage
    // report after which it did (of the call if it did at once).
    std::int64_t WaitShows(const Area& area, const Pixels& wanted, int timeoutMs);

    void MovePointer(int x, int y);
    void Click(int x, int y);
    // A click with a key held down, Control for one.
    void ClickHolding(int x, int y, std::uint32_t heldKeysym);
    void PressButton();
    void ReleaseButton();
    void Key(std::uint32_t keysym, std::uint32_t heldKeysym = 0);
    void Flush();
    void Focus();

    // The program's peak resident set, VmHWM.
    long PeakResidentKib() const;
    // Kills the program and waits until its window is gone.
    void Stop();

private:
    xcb_generic_event_t* NextEvent(int timeoutMs);
    std::uint8_t Keycode(std::uint32_t keysym);

    std::string display_;
    xcb_connection_t* c_ = nullptr;
    xcb_window_t root_ = XCB_NONE;
    xcb_atom_t pidAtom_ = XCB_NONE;
    std::uint8_t damageEvent_ = 0;
    xcb_damage_damage_t damage_ = XCB_NONE;
    pid_t pid_ = 0;
    // The program's window, and what the root window holds it by: itself,
    // or a window manager's frame.
    xcb_window_t Ours(xcb_window_t window, const std::string& name, int depth);

    xcb_window_t window_ = XCB_NONE;
    xcb_window_t mappedOnRoot_ = XCB_NONE;
    xcb_atom_t nameAtom_ = XCB_NONE;
    xcb_atom_t utf8Atom_ = XCB_NONE;
    int width_ = 0;
    int height_ = 0;
    int left_ = 0;
    int top_ = 0;
    std::int64_t mapped_ = 0;
};

#endif
