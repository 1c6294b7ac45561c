// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: the hosts line of nsswitch.conf, read as glibc 2.36 reads it. The
// lines that name no service are those on which glibc's lookups crash; every
// other line, however odd, must reach glibc as glibc would have read it.
// tests/sandbox/tst_nss_glibc.cpp holds the same reading against glibc itself.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "nss_hosts.h"

namespace {

TEST(HostsServices, ReadsTheHostsLineAsGlibcDoes) {
    using namespace std::string_literals;
    const std::optional<std::string> none;
    struct {
        const char* name;
        std::string text;
        std::optional<std::string> services;
    } const cases[] = {
        // An empty list of services.
        {"empty", "hosts:\n", none},
        {"spaces and tabs only", "hosts: \t \n", none},
        {"bracket alone", "hosts: [\n", none},
        {"action before the first service", "hosts: [NOTFOUND=return] files dns\n", none},
        {"action alone", "hosts: [NOTFOUND=return]\n", none},
        {"no colon, line break", "hosts\n", none},
        {"several colons", "hosts:::\n", none},
        {"leading white space", "  \thosts:\n", none},
        {"later line wins", "hosts: files dns\nhosts:\n", none},
        {"among the Debian lines", "passwd: files\ngroup: files\nhosts:\nnetworks: files\n", none},
        {"CR LF", "hosts:\r\n", none},
        {"NUL ends the line", "hosts:\0 files dns\n"s, none},
        // The last line, without a line break, is never parsed.
        {"empty line, then the last line unread", "hosts:\nhosts: files dns", none},

        // A list glibc refuses, here or on another database's line: it
        // refuses the whole file and resolves nothing.
        {"unclosed bracket after a service", "hosts: files [\n", none},
        {"unknown status", "hosts: files [FOUND=return] dns\n", none},
        {"unknown action", "hosts: files [NOTFOUND=stop] dns\n", none},
        {"refused passwd line", "passwd: files [\nhosts: files dns\n", none},
        {"refused line after hosts", "hosts: files dns\ngroup: files [x]\n", none},

        // Services, valid or not: handed to glibc as they are.
        {"files dns", "hosts: files dns\n", "files dns\n"},
        {"tabs", "hosts:\tfiles\tdns\n", "files\tdns\n"},
        {"action after a service", "hosts: files [NOTFOUND=return] dns\n",
         "files [NOTFOUND=return] dns\n"},
        {"actions in any case, negated, spaced", "hosts: dns [ !unavail = Return ] files\n",
         "dns [ !unavail = Return ] files\n"},
        {"no colon", "hosts files dns\n", "files dns\n"},
        {"space before colon", "hosts :files\n", "files\n"},
        {"colon in the list", "hosts: :files\n", "files\n"},
        {"earlier empty line replaced", "hosts:\nhosts: files\n", "files\n"},
        {"CR LF after a service", "hosts: files\r\n", "files\r\n"},
        // Not a comment to glibc: "#" is read as a service name.
        {"hash after colon", "hosts: # files dns\n", "# files dns\n"},
        {"closing bracket is a name", "hosts: ]\n", "]\n"},
        {"unknown service", "hosts: nosuch\n", "nosuch\n"},
        {"last line unread", "hosts: files\nhosts:", "files\n"},
        {"refused line of an unknown database", "sudoers: files [\nhosts: files\n", "files\n"},

        // No hosts line: glibc's default.
        {"no file content", "", "files dns"},
        {"no hosts line", "passwd: files\ngroup: files\n", "files dns"},
        {"only line unread", "hosts:", "files dns"},
        {"action only line unread", "hosts: [NOTFOUND=return] files", "files dns"},
        {"commented out", "#hosts:\n", "files dns"},
        {"other database", "hostsx:\n", "files dns"},
        {"upper case", "HOSTS:\n", "files dns"},
        {"name only, line break", "passwd: files\nhosts\n", none},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HostsServices(c.text), c.services) << c.name;
    }
}

}  // namespace
