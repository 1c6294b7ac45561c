// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: the hosts line of the name service switch, read as glibc reads it.
//
// glibc 2.36 takes a hosts line that names no service ("hosts:", "hosts: [",
// "hosts: [NOTFOUND=return] files dns") as an empty list of services, and its
// host lookups then read past the end of that list and crash. A missing file
// or a missing hosts line is another matter: glibc falls back to "files dns".
#ifndef TERVALO_NSS_HOSTS_H
#define TERVALO_NSS_HOSTS_H

#include <string_view>

// Whether nsswitch.conf text gives the hosts database an empty list of
// services: its last hosts line has nothing after the database name, or an
// action in brackets where the first service should be. glibc stops reading
// the list at such a bracket and ignores the rest of the line.
bool NamesNoHostsService(std::string_view nsswitchConf);

// The same for the system's /etc/nsswitch.conf as it is now; false when it
// cannot be read. Read again at every call: glibc follows edits of the file.
bool SystemNamesNoHostsService();

#endif
