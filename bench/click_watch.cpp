// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Click to answer: the time from a click on a button, sent through XTest,
// until a text field's pixels show the answer again, for two programs in
// alternating rounds, each on its own X server.
//
//   click_watch [--name TITLE] ROUNDS NAME DISPLAY BUTTON FIELD program [args...] -- NAME ...
//
// --name: each program's window of that title (under a window manager).
// BUTTON and FIELD are "x,y,w,h" in window coordinates. The answer is what
// the field shows once the program has started: each round first empties
// the field (a click into it, Ctrl+A, BackSpace), then clicks the button
// and waits for the damage report after which the field shows the answer.
// Prints "NAME first_click_us N" for a first round (the first lookup reads
// the resolver's files), "NAME click_us N" for each round after it, then
// "NAME hwm_kib N", the peak resident set after all rounds.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "x_watch.h"

namespace {

constexpr std::uint32_t kKeyA = 0x61;
constexpr std::uint32_t kKeyBackSpace = 0xff08;
constexpr std::uint32_t kKeyControl = 0xffe3;

struct Side {
    std::string name;
    Area button;
    Area field;
    std::unique_ptr<XWatch> x;
    Pixels answer;
};

void StartSide(Side& side, char** command, const std::string& title) {
    side.x->Start(command);
    side.x->WaitMapped(title);
    side.x->WaitQuiet(200);
    // The pointer rests on the button as it will after each click: its
    // hover look is in every picture alike.
    side.x->Focus();
    side.x->MovePointer(side.button.CentreX(), side.button.CentreY());
    side.x->Flush();
    side.x->WaitQuiet(100);
    side.answer = side.x->Grab(side.field);
}

void EmptyField(Side& side) {
    XWatch& x = *side.x;
    x.Click(side.field.CentreX(), side.field.CentreY());
    x.Key(kKeyA, kKeyControl);
    x.Key(kKeyBackSpace);
    x.MovePointer(side.button.CentreX(), side.button.CentreY());
    x.Flush();
    while (x.Grab(side.field) == side.answer) {
        if (x.WaitDamage(5000) == 0) {
            Fail(side.name + ": the field did not empty");
        }
    }
    x.WaitQuiet(30);
}

long long ClickToAnswerUs(Side& side) {
    XWatch& x = *side.x;
    x.Grab(side.field);
    const std::int64_t start = NowNs();
    x.PressButton();
    x.ReleaseButton();
    x.Flush();
    const std::int64_t shown = x.WaitShows(side.field, side.answer, 5000);
    return (shown - start) / 1000;
}

}  // namespace

int main(int argc, char* argv[]) {
    int i = 1;
    std::string title;
    if (i + 1 < argc && std::string(argv[i]) == "--name") {
        title = argv[i + 1];
        i += 2;
    }
    if (argc - i < 6) {
        Fail(
            "usage: click_watch [--name TITLE] ROUNDS NAME DISPLAY BUTTON FIELD program [args] -- "
            "...");
    }
    const int rounds = std::max(1, std::atoi(argv[i++]));
    std::vector<Side> sides;
    std::vector<char**> commands;
    for (const WatchedProgram& program : ReadPrograms(i, argc, argv, "click_watch", "FIELD")) {
        Side side;
        side.name = program.name;
        side.x = std::make_unique<XWatch>(program.display);
        side.button = program.button;
        side.field = program.area;
        commands.push_back(program.command);
        sides.push_back(std::move(side));
    }
    for (std::size_t s = 0; s < sides.size(); ++s) {
        StartSide(sides[s], commands[s], title);
    }
    for (int round = 0; round <= rounds; ++round) {
        for (Side& side : sides) {
            EmptyField(side);
            const long long us = ClickToAnswerUs(side);
            std::printf("%s %s %lld\n", side.name.c_str(),
                        round == 0 ? "first_click_us" : "click_us", us);
        }
    }
    for (Side& side : sides) {
        std::printf("%s hwm_kib %ld\n", side.name.c_str(), side.x->PeakResidentKib());
        side.x->Stop();
    }
    std::fflush(stdout);
    return 0;
}
