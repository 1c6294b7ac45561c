// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Starts one program on the X server named by DISPLAY and reports how long
// it took from just before exec until its top-level window was mapped (a
// MapNotify on the root window: no window manager reparents it) and until
// the window first showed its finished contents.
//
//   map_watch [--capture FILE [--drawn AREA]...] [--reference FILE] [--memory]
//             [--name NAME] -- program [arguments...]
//
// Under a window manager the map is that of the window's frame; --name
// chooses the program's window of that title (_NET_WM_NAME).
// Prints "map_us N". --capture waits until the window has drawn nothing for
// 300 ms and writes its pixels to FILE: the reference of a finished window.
// Each --drawn AREA ("x,y,w,h", a control's place) must then hold a pixel
// of another colour than the window's background, its bottom-left pixel.
// --reference then prints "paint_us N": the time of the damage report after
// which the window's pixels were those of FILE, every control drawn.
// --memory waits until the window has drawn nothing for 100 ms and prints the
// program's peak resident set ("hwm_kib N", VmHWM). The program is killed at
// the end, and map_watch returns once its window is gone.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "x_watch.h"

namespace {

// Black everywhere: the root window's colour, nothing drawn.
bool IsBlank(const Pixels& pixels) {
    for (std::size_t i = 0; i + 4 <= pixels.size(); i += 4) {
        if (pixels[i] != 0 || pixels[i + 1] != 0 || pixels[i + 2] != 0) {
            return false;
        }
    }
    return true;
}

// Whether the area of the window's pixels holds a colour other than `colour`.
bool HasOtherColour(const Pixels& pixels, int width, const Area& area, const std::uint8_t* colour) {
    for (int y = area.y; y < area.y + area.height; ++y) {
        for (int x = area.x; x < area.x + area.width; ++x) {
            const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                    static_cast<std::size_t>(x)) *
                                   4;
            if (at + 3 <= pixels.size() && std::memcmp(pixels.data() + at, colour, 3) != 0) {
                return true;
            }
        }
    }
    return false;
}

Pixels ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Fail("cannot read " + path);
    }
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

int main(int argc, char* argv[]) {
    std::string capture;
    std::string reference;
    std::vector<Area> drawn;
    bool memory = false;
    std::string name;
    int first = 1;
    for (; first < argc && std::strcmp(argv[first], "--") != 0; ++first) {
        if (std::strcmp(argv[first], "--capture") == 0 && first + 1 < argc) {
            capture = argv[++first];
        } else if (std::strcmp(argv[first], "--drawn") == 0 && first + 1 < argc) {
            drawn.push_back(Area::Parse(argv[++first]));
        } else if (std::strcmp(argv[first], "--reference") == 0 && first + 1 < argc) {
            reference = argv[++first];
        } else if (std::strcmp(argv[first], "--name") == 0 && first + 1 < argc) {
            name = argv[++first];
        } else if (std::strcmp(argv[first], "--memory") == 0) {
            memory = true;
        } else {
            Fail(std::string("map_watch: unknown option ") + argv[first]);
        }
    }
    if (first + 1 >= argc) {
        Fail(
            "usage: map_watch [--capture FILE [--drawn AREA]...] [--reference FILE] [--memory] "
            "[--name NAME] -- program [args]");
    }
    const Pixels finished = reference.empty() ? Pixels{} : ReadFile(reference);

    XWatch x(nullptr);
    const std::int64_t start = x.Start(argv + first + 1);
    const std::int64_t mapped = x.WaitMapped(name);
    std::printf("map_us %lld\n", static_cast<long long>((mapped - start) / 1000));
    if (!finished.empty()) {
        if (finished.size() != static_cast<std::size_t>(x.Width() * x.Height() * 4)) {
            Fail("the window is not the size of " + reference);
        }
        const std::int64_t painted = x.WaitShows({}, finished, 10000);
        std::printf("paint_us %lld\n", static_cast<long long>((painted - start) / 1000));
    }
    if (!capture.empty()) {
        x.WaitQuiet(300);
        const Pixels pixels = x.Grab();
        if (IsBlank(pixels)) {
            Fail("the window settled with nothing drawn");
        }
        const std::size_t corner =
            static_cast<std::size_t>(x.Height() - 1) * static_cast<std::size_t>(x.Width()) * 4;
        for (const Area& area : drawn) {
            if (area.x + area.width > x.Width() || area.y + area.height > x.Height() ||
                !HasOtherColour(pixels, x.Width(), area, pixels.data() + corner)) {
                Fail("the settled window shows nothing at " + std::to_string(area.x) + "," +
                     std::to_string(area.y));
            }
        }
        std::ofstream out(capture, std::ios::binary);
        out.write(reinterpret_cast<const char*>(pixels.data()),
                  static_cast<std::streamsize>(pixels.size()));
        if (!out) {
            Fail("cannot write " + capture);
        }
    }
    if (memory) {
        x.WaitQuiet(100);
        std::printf("hwm_kib %ld\n", x.PeakResidentKib());
    }
    std::fflush(stdout);
    x.Stop();
    return 0;
}
