// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: where the main window and its controls stand and what they say at
// start, the one table that the windows of every platform and the
// benchmarks read. Texts are UTF-8.
#ifndef TERVALO_MAIN_FORM_LAYOUT_H
#define TERVALO_MAIN_FORM_LAYOUT_H

#include <string_view>

// Pixels of the reference font (DejaVu Sans 9 pt); a larger font scales
// them all alike (layout_scale.h).
struct ControlPlace {
    const char* name;  // the record's field, and the control's object name
    const char* text;  // at start; empty for the list
    int left;          // from the client area's left edge
    int top;           // from the menu bar's bottom edge
    int width;         // 0 for a label: it is fitted to its text
    int height;
};

inline constexpr const char* kMainFormCaption = "Конвертор Tervalo";
// The outer top-left corner on the screen, and the client area, menu bar
// included.
inline constexpr int kMainFormLeft = 339;
inline constexpr int kMainFormTop = 133;
inline constexpr int kMainFormWidth = 325;
inline constexpr int kMainFormHeight = 208;

// The menu bar's one item, which opens a help window of the same caption.
inline constexpr const char* kHelpCaption = "HELP";

// In the order the window creates them. The "c" of the seconds' caption is
// the Latin letter, as it always was.
inline constexpr ControlPlace kMainFormControls[] = {
    {"HostLabel", "Host", 32, 24, 0, 0},
    {"AddressLabel", "IP adres", 16, 48, 0, 0},
    {"SecondsCaptionLabel", "Время cекунд:", 80, 72, 0, 0},
    {"ElapsedLabel", "0000", 184, 72, 0, 0},
    {"HostGoButton", "GO", 240, 16, 64, 22},
    {"HostEdit", "localhost", 80, 16, 153, 22},
    {"AddressEdit", "127.0.0.1", 80, 40, 153, 22},
    {"AddressGoButton", "GO", 240, 40, 64, 22},
    {"MyIpButton", "MY IP", 240, 96, 64, 22},
    {"AddressList", "", 80, 96, 153, 80},
};

// The place of the control of that name; a name not in the table does not
// compile.
consteval ControlPlace MainFormPlace(std::string_view name) {
    for (const ControlPlace& place : kMainFormControls) {
        if (name == place.name) {
            return place;
        }
    }
    throw "no control of that name in kMainFormControls";
}

#endif
