// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo test driver: the forms in which the driver and its hook library
// write their answers.
#ifndef TERVALO_TESTS_WINDOWS_ANSWER_TEXT_H
#define TERVALO_TESTS_WINDOWS_ANSWER_TEXT_H

#include <windows.h>

#include <cstdio>
#include <string>

inline std::string Utf8(const std::wstring& text) {
    const int length = static_cast<int>(text.size());
    const int bytes =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(bytes > 0 ? bytes : 0), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), length, out.data(), bytes, nullptr, nullptr);
    return out;
}

// Appends PART, after SEP unless OUT is empty.
inline void Join(std::string& out, const char* sep, const std::string& part) {
    if (!out.empty()) {
        out += sep;
    }
    out += part;
}

inline std::string Hex(unsigned long long value) {
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "0x%llx", value);
    return buffer;
}

#endif
