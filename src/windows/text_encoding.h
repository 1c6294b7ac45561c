// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: texts between the core's UTF-8, the window API's UTF-16 and the
// ANSI code page that Windows Sockets reads.
#ifndef TERVALO_TEXT_ENCODING_H
#define TERVALO_TEXT_ENCODING_H

#include <optional>
#include <string>

std::wstring WideOf(const std::string& utf8);
std::string Utf8Of(const std::wstring& wide);

// None when a character has no byte in the ANSI code page: a name with a
// character put in its place would be another name.
std::optional<std::string> AnsiOf(const std::string& utf8);
std::string Utf8OfAnsi(const std::string& ansi);

#endif
