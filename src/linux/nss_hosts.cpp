// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: the hosts line of the name service switch, read as glibc reads it.
#include "nss_hosts.h"

#include <fcntl.h>
#include <unistd.h>
#include <array>
#include <string>

namespace {

constexpr const char* kNsswitchConf = "/etc/nsswitch.conf";

// isspace in the C locale.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// One line with its line break, if any. Nothing after a NUL counts, as for
// glibc, which reads the line as a C string.
void ReadLine(std::string_view line, bool& namesNoService) {
    line = line.substr(0, line.find('\0'));
    std::size_t i = 0;
    while (i < line.size() && IsSpace(line[i])) {
        ++i;
    }
    const std::size_t nameStart = i;
    while (i < line.size() && !IsSpace(line[i]) && line[i] != ':') {
        ++i;
    }
    // A name that runs to the end of the text, with no colon or white space
    // after it (the last line, unterminated), is skipped.
    if (i == line.size() || i == nameStart) {
        return;
    }
    if (line.substr(nameStart, i - nameStart) != "hosts") {
        return;
    }
    while (i < line.size() && (IsSpace(line[i]) || line[i] == ':')) {
        ++i;
    }
    // A later hosts line replaces an earlier one.
    namesNoService = i == line.size() || line[i] == '[';
}

}  // namespace

bool NamesNoHostsService(std::string_view nsswitchConf) {
    bool namesNoService = false;
    while (!nsswitchConf.empty()) {
        const std::size_t end = nsswitchConf.find('\n');
        const std::size_t length = end == std::string_view::npos ? nsswitchConf.size() : end + 1;
        ReadLine(nsswitchConf.substr(0, length), namesNoService);
        nsswitchConf.remove_prefix(length);
    }
    return namesNoService;
}

bool SystemNamesNoHostsService() {
    const int fd = open(kNsswitchConf, O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    std::string text;
    std::array<char, 4096> chunk;
    for (;;) {
        const ssize_t got = read(fd, chunk.data(), chunk.size());
        if (got < 0) {
            text.clear();
            break;
        }
        if (got == 0) {
            break;
        }
        text.append(chunk.data(), static_cast<std::size_t>(got));
    }
    close(fd);
    return NamesNoHostsService(text);
}
