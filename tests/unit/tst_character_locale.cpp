// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: the UTF-8 character locale the program takes before Qt starts.
#include <gtest/gtest.h>
#include <langinfo.h>

#include <clocale>
#include <cstdlib>
#include <string>

#include "character_locale.h"

namespace {

const char* const kVariables[] = {
    "LC_ALL",     "LANG",         "LC_CTYPE",       "LC_NUMERIC",       "LC_TIME",
    "LC_COLLATE", "LC_MONETARY",  "LC_MESSAGES",    "LC_PAPER",         "LC_NAME",
    "LC_ADDRESS", "LC_TELEPHONE", "LC_MEASUREMENT", "LC_IDENTIFICATION"};

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "(unset)";
}

struct LocaleCase {
    const char* name;
    const char* variable;  // the user's one setting
    const char* value;
    const char* ctype;     // LC_CTYPE in the environment afterwards
    const char* all;       // LC_ALL afterwards
    const char* messages;  // LC_MESSAGES afterwards
    bool loads;            // the environment then names a locale that loads
};

// What Qt reads when it starts: the environment. Each case alone, from an
// environment without locale variables.
TEST(CharacterLocale, TheEnvironmentSaysUtf8) {
    const LocaleCase cases[] = {
        // LC_ALL gives way to every category's own variable.
        {"LC_ALL=C", "LC_ALL", "C", "C.UTF-8", "(unset)", "C", true},
        {"LANG=C", "LANG", "C", "C.UTF-8", "(unset)", "(unset)", true},
        {"LANG=POSIX, which has no UTF-8 variant", "LANG", "POSIX", "C.UTF-8", "(unset)", "(unset)",
         true},
        {"LC_CTYPE=C", "LC_CTYPE", "C", "C.UTF-8", "(unset)", "(unset)", true},
        {"already UTF-8", "LC_ALL", "C.UTF-8", "(unset)", "C.UTF-8", "(unset)", true},
        // The user's to mend; Qt says so.
        {"a locale that cannot be loaded", "LANG", "xx_XX.TERVALO-NONE", "(unset)", "(unset)",
         "(unset)", false},
    };
    for (const LocaleCase& c : cases) {
        for (const char* variable : kVariables) {
            unsetenv(variable);
        }
        setenv(c.variable, c.value, 1);
        UseUtf8CharacterLocale();
        EXPECT_EQ(Env("LC_CTYPE"), c.ctype) << c.name;
        EXPECT_EQ(Env("LC_ALL"), c.all) << c.name;
        EXPECT_EQ(Env("LC_MESSAGES"), c.messages) << c.name;
        // As Qt then finds it.
        const bool loads = std::setlocale(LC_ALL, "") != nullptr;
        EXPECT_EQ(loads, c.loads) << c.name;
        if (loads) {
            EXPECT_STREQ(nl_langinfo(CODESET), "UTF-8") << c.name;
        }
    }
}

}  // namespace
