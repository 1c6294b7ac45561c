// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: the locale's character set, as the toolkit needs it.
#include "character_locale.h"

#include <langinfo.h>
#include <strings.h>
#include <clocale>
#include <cstdlib>
#include <string>

namespace {

bool Utf8Characters() {
    const char* codeset = nl_langinfo(CODESET);
    return strcasecmp(codeset, "UTF-8") == 0 || strcasecmp(codeset, "utf8") == 0;
}

// The categories whose variables glibc reads, by their variables' names.
struct Category {
    int id;
    const char* variable;
};
constexpr Category kCategories[] = {
    {LC_CTYPE, "LC_CTYPE"},
    {LC_NUMERIC, "LC_NUMERIC"},
    {LC_TIME, "LC_TIME"},
    {LC_COLLATE, "LC_COLLATE"},
    {LC_MONETARY, "LC_MONETARY"},
    {LC_MESSAGES, "LC_MESSAGES"},
    {LC_PAPER, "LC_PAPER"},
    {LC_NAME, "LC_NAME"},
    {LC_ADDRESS, "LC_ADDRESS"},
    {LC_TELEPHONE, "LC_TELEPHONE"},
    {LC_MEASUREMENT, "LC_MEASUREMENT"},
    {LC_IDENTIFICATION, "LC_IDENTIFICATION"},
};

}  // namespace

void UseUtf8CharacterLocale() {
    // As Qt itself starts. A locale that cannot be loaded is the user's to
    // mend, and Qt says so.
    if (std::setlocale(LC_ALL, "") == nullptr || Utf8Characters()) {
        return;
    }
    // The same language and country without the character set and the
    // variant: ru_RU.CP1251 and ru_RU@euro become ru_RU.UTF-8.
    std::string name = std::setlocale(LC_CTYPE, nullptr);
    name = name.substr(0, name.find_first_of(".@")) + ".UTF-8";
    const char* utf8 = std::setlocale(LC_CTYPE, name.c_str());
    if (utf8 == nullptr) {
        utf8 = std::setlocale(LC_CTYPE, "C.UTF-8");
    }
    if (utf8 == nullptr || !Utf8Characters()) {
        return;
    }
    // LC_ALL would win over LC_CTYPE: it gives way to each category's own
    // variable, holding what it held.
    if (const char* all = std::getenv("LC_ALL"); all != nullptr && *all != '\0') {
        for (const Category& category : kCategories) {
            setenv(category.variable, std::setlocale(category.id, nullptr), 1);
        }
        unsetenv("LC_ALL");
    } else {
        setenv("LC_CTYPE", std::setlocale(LC_CTYPE, nullptr), 1);
    }
}
