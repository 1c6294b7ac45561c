// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: the hosts line of nsswitch.conf, read as glibc 2.36 reads it. The
// lines that name no service are those on which glibc's lookups crash; every
// other line, however odd, must keep the real lookup.
#include <gtest/gtest.h>

#include <string>

#include "nss_hosts.h"

namespace {

TEST(NamesNoHostsService, ReadsTheHostsLineAsGlibcDoes) {
    using namespace std::string_literals;
    struct {
        const char* name;
        std::string text;
        bool namesNoService;
    } const cases[] = {
        // An empty list of services.
        {"empty", "hosts:\n", true},
        {"spaces and tabs only", "hosts: \t \n", true},
        {"bracket alone", "hosts: [\n", true},
        {"action before the first service", "hosts: [NOTFOUND=return] files dns\n", true},
        {"action alone", "hosts: [NOTFOUND=return]\n", true},
        {"no colon, line break", "hosts\n", true},
        {"several colons", "hosts:::\n", true},
        {"last line, no line break", "passwd: files\nhosts:", true},
        {"leading white space", "  \thosts:\n", true},
        {"later line wins", "hosts: files dns\nhosts:\n", true},
        {"among the Debian lines", "passwd: files\ngroup: files\nhosts:\nnetworks: files\n", true},
        {"CR LF", "hosts:\r\n", true},
        {"NUL ends the line", "hosts:\0 files dns\n"s, true},

        // Services, valid or not: glibc's own handling, no crash.
        {"files dns", "hosts: files dns\n", false},
        {"tabs", "hosts:\tfiles\tdns\n", false},
        {"action after a service", "hosts: files [NOTFOUND=return] dns\n", false},
        {"Debian default with mdns", "hosts: files mdns4_minimal [NOTFOUND=return] dns\n", false},
        {"dns first", "hosts: dns [!UNAVAIL=return] files\n", false},
        {"no colon", "hosts files dns\n", false},
        {"space before colon", "hosts :files\n", false},
        {"colon in the list", "hosts: :files\n", false},
        {"earlier empty line replaced", "hosts:\nhosts: files\n", false},
        // Not a comment to glibc: "#" is read as a service name.
        {"hash after colon", "hosts: # files dns\n", false},
        {"trailing comment", "hosts: files dns # local first\n", false},
        {"closing bracket is a name", "hosts: ]\n", false},
        {"unknown service", "hosts: nosuch\n", false},
        // A parse error: glibc refuses the whole file and fails the lookup.
        {"unclosed bracket after a service", "hosts: files [\n", false},

        // No hosts line: glibc's default "files dns".
        {"no file content", "", false},
        {"no hosts line", "passwd: files\ngroup: files\n", false},
        {"commented out", "#hosts:\n", false},
        {"comment line", "# hosts:\n", false},
        {"other database", "hostsx:\n", false},
        {"upper case", "HOSTS:\n", false},
        {"prefix only", "host:\n", false},
        {"last line, name only", "passwd: files\nhosts", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NamesNoHostsService(c.text), c.namesNoService) << c.name;
    }
}

}  // namespace
