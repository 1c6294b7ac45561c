// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: where the main window and its controls stand, the one table that
// the windows of every platform, their tests and the benchmarks read.
#ifndef TERVALO_MAIN_FORM_LAYOUT_H
#define TERVALO_MAIN_FORM_LAYOUT_H

#include <string_view>

// Pixels of the reference font (DejaVu Sans 9 pt); a larger font scales
// them all alike (layout_scale.h).
struct ControlPlace {
    const char* name;  // the record's field, and the control's object name
    int left;          // from the client area's left edge
    int top;           // from the menu bar's bottom edge
    int width;         // 0 for a label: it is fitted to its text
    int height;
};

// The outer top-left corner on the screen, and the client area, menu bar
// included.
inline constexpr int kMainFormLeft = 339;
inline constexpr int kMainFormTop = 133;
inline constexpr int kMainFormWidth = 325;
inline constexpr int kMainFormHeight = 208;

// In the order the window creates them.
inline constexpr ControlPlace kMainFormControls[] = {
    {"HostLabel", 32, 24, 0, 0},           {"AddressLabel", 16, 48, 0, 0},
    {"SecondsCaptionLabel", 80, 72, 0, 0}, {"ElapsedLabel", 184, 72, 0, 0},
    {"HostGoButton", 240, 16, 64, 22},     {"HostEdit", 80, 16, 153, 22},
    {"AddressEdit", 80, 40, 153, 22},      {"AddressGoButton", 240, 40, 64, 22},
    {"MyIpButton", 240, 96, 64, 22},       {"AddressList", 80, 96, 153, 80},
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
