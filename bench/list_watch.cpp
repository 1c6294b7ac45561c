// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// "MY IP" as a user sees it: the time from a click on the button, sent
// through XTest, until the list's pixels show its lines again, for two
// programs in alternating rounds, each on its own X server.
//
//   list_watch [--save DIR] [--name TITLE] ROUNDS NAME DISPLAY BUTTON LIST program [args...]
//              -- NAME ...
//
// --name: each program's window of that title (under a window manager).
// BUTTON and LIST are "x,y,w,h" in window coordinates. A first click fills
// the list; what it then shows is the answer. Each round first takes the
// selection off the first line (a click on it with Control held), then
// clicks the button and waits for the damage report after which the list
// shows the answer again. Prints "NAME fill_us N" for each round. --save writes each program's
// answer, the list's raw pixels, to DIR/NAME.pixels.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "x_watch.h"

namespace {

constexpr std::uint32_t kKeyControl = 0xffe3;

struct Side {
    std::string name;
    Area button;
    Area list;
    std::unique_ptr<XWatch> x;
    Pixels answer;
};

long long ClickUntilShown(Side& side, const Pixels& wanted) {
    XWatch& x = *side.x;
    x.Grab(side.list);
    const std::int64_t start = NowNs();
    x.PressButton();
    x.ReleaseButton();
    x.Flush();
    const std::int64_t shown = x.WaitShows(side.list, wanted, 10000);
    return (shown - start) / 1000;
}

void FirstFill(Side& side, char** command, const std::string& title) {
    XWatch& x = *side.x;
    x.Start(command);
    x.WaitMapped(title);
    x.WaitQuiet(200);
    x.Focus();
    x.MovePointer(side.button.CentreX(), side.button.CentreY());
    x.Flush();
    x.WaitQuiet(100);
    const Pixels empty = x.Grab(side.list);
    x.PressButton();
    x.ReleaseButton();
    x.Flush();
    while (x.Grab(side.list) == empty) {
        if (x.WaitDamage(10000) == 0) {
            Fail(side.name + ": the list stayed empty");
        }
    }
    x.WaitQuiet(300);
    side.answer = x.Grab(side.list);
}

// The first line loses its selection, and the list shows something else.
void Unselect(Side& side) {
    XWatch& x = *side.x;
    x.ClickHolding(side.list.x + side.list.width / 3, side.list.y + 6, kKeyControl);
    x.MovePointer(side.button.CentreX(), side.button.CentreY());
    x.Flush();
    while (x.Grab(side.list) == side.answer) {
        if (x.WaitDamage(5000) == 0) {
            Fail(side.name + ": the first line stayed selected");
        }
    }
    x.WaitQuiet(30);
}

}  // namespace

int main(int argc, char* argv[]) {
    int i = 1;
    std::string saveDir;
    std::string title;
    for (bool more = true; more && i + 1 < argc;) {
        if (std::strcmp(argv[i], "--save") == 0) {
            saveDir = argv[i + 1];
        } else if (std::strcmp(argv[i], "--name") == 0) {
            title = argv[i + 1];
        } else {
            more = false;
            continue;
        }
        i += 2;
    }
    if (argc - i < 6) {
        Fail(
            "usage: list_watch [--save DIR] [--name TITLE] ROUNDS NAME DISPLAY BUTTON LIST program "
            "[args] -- ...");
    }
    const int rounds = std::max(1, std::atoi(argv[i++]));
    std::vector<Side> sides;
    std::vector<char**> commands;
    for (const WatchedProgram& program : ReadPrograms(i, argc, argv, "list_watch", "LIST")) {
        Side side;
        side.name = program.name;
        side.x = std::make_unique<XWatch>(program.display);
        side.button = program.button;
        side.list = program.area;
        commands.push_back(program.command);
        sides.push_back(std::move(side));
    }
    for (std::size_t s = 0; s < sides.size(); ++s) {
        FirstFill(sides[s], commands[s], title);
        if (!saveDir.empty()) {
            std::ofstream out(saveDir + "/" + sides[s].name + ".pixels", std::ios::binary);
            out.write(reinterpret_cast<const char*>(sides[s].answer.data()),
                      static_cast<std::streamsize>(sides[s].answer.size()));
            if (!out) {
                Fail("cannot write into " + saveDir);
            }
        }
    }
    for (int round = 0; round < rounds; ++round) {
        for (Side& side : sides) {
            Unselect(side);
            std::printf("%s fill_us %lld\n", side.name.c_str(), ClickUntilShown(side, side.answer));
        }
    }
    for (Side& side : sides) {
        side.x->Stop();
    }
    std::fflush(stdout);
    return 0;
}
