// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: the help window's text.
#ifndef TERVALO_HELP_TEXT_H
#define TERVALO_HELP_TEXT_H

#include <string>

// Eighteen lines, each ended by CR LF, the last too; UTF-8.
std::string HelpText();

#endif
