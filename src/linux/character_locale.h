// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: the locale's character set, as the toolkit needs it.
#ifndef TERVALO_CHARACTER_LOCALE_H
#define TERVALO_CHARACTER_LOCALE_H

// Qt reads and writes all text as UTF-8, and from 6.5 on switches a locale
// of another character set (ru_RU.CP1251, or plain C) to a UTF-8 one with a
// warning of several lines. The program makes that switch itself, quietly,
// before Qt starts: LC_CTYPE becomes the UTF-8 variant of the user's locale
// (ru_RU.UTF-8), else C.UTF-8; every other category stays the user's. The
// environment says so too, as Qt reads the locale from it again. Where the
// user's locale cannot be loaded, or no UTF-8 locale exists, nothing
// changes and Qt's warning stands: a fault of the system's set-up, not a
// choice. Called before any thread starts.
void UseUtf8CharacterLocale();

#endif
