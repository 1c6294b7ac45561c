// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: the few iconv calls the unit tests make, over the Windows code
// page functions, so the help text is converted by Windows itself.
#ifndef TERVALO_TESTS_WINDOWS_ICONV_H
#define TERVALO_TESTS_WINDOWS_ICONV_H

#include <windows.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

// Only UTF-8 to a Windows code page; the handle is the code page.
using iconv_t = void*;

inline iconv_t iconv_open(const char* to, const char* from) {
    if (std::strcmp(from, "UTF-8") != 0 || std::strncmp(to, "WINDOWS-", 8) != 0) {
        errno = EINVAL;
        return reinterpret_cast<iconv_t>(-1);
    }
    return reinterpret_cast<iconv_t>(static_cast<std::uintptr_t>(std::stoul(to + 8)));
}

inline int iconv_close(iconv_t) {
    return 0;
}

// Converts the whole input at once, or nothing; a character the code page
// lacks is an error, as it is for glibc.
inline std::size_t iconv(iconv_t cd, char** in, std::size_t* inLeft, char** out,
                         std::size_t* outLeft) {
    const auto codePage = static_cast<UINT>(reinterpret_cast<std::uintptr_t>(cd));
    const int inBytes = static_cast<int>(*inLeft);
    const int wide = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, *in, inBytes, nullptr, 0);
    if (inBytes != 0 && wide == 0) {
        errno = EILSEQ;
        return static_cast<std::size_t>(-1);
    }
    std::wstring text(static_cast<std::size_t>(wide), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, *in, inBytes, text.data(), wide);
    BOOL lost = FALSE;
    const int bytes = WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, text.data(), wide,
                                          nullptr, 0, nullptr, &lost);
    if (lost || static_cast<std::size_t>(bytes) > *outLeft) {
        errno = lost ? EILSEQ : E2BIG;
        return static_cast<std::size_t>(-1);
    }
    WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, text.data(), wide, *out, bytes, nullptr,
                        nullptr);
    *in += *inLeft;
    *inLeft = 0;
    *out += bytes;
    *outLeft -= static_cast<std::size_t>(bytes);
    return 0;
}

#endif
