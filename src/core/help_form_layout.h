// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: where a help window and its text box stand, the one place that
// the windows of every platform read. Its caption is the menu item's,
// kHelpCaption.
#ifndef TERVALO_HELP_FORM_LAYOUT_H
#define TERVALO_HELP_FORM_LAYOUT_H

#include "main_form_layout.h"

// The outer top-left corner on the screen, absolute: every help window opens
// there, over the ones before it.
inline constexpr int kHelpFormLeft = 414;
inline constexpr int kHelpFormTop = 254;
// The client area.
inline constexpr int kHelpFormWidth = 336;
inline constexpr int kHelpFormHeight = 318;

// In the client area, outer size, edge included; a platform whose font needs
// more lines grows the box from these.
inline constexpr ControlPlace kHelpMemoPlace = {"HelpMemo", "", 8, 8, 321, 305};

#endif
