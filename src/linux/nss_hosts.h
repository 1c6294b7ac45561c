// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: the hosts services of the name service switch, read as glibc
// 2.36 reads nsswitch.conf, and handed to glibc.
//
// glibc 2.36 takes a hosts line that names no service ("hosts:", "hosts: [",
// "hosts: [NOTFOUND=return] files dns") as an empty list of services, and its
// host lookups then read past the end of that list and crash. Reading the
// file beside glibc cannot prevent that: the file may be replaced between
// our reading and glibc's. So glibc is given the services we read, and reads
// the file no more.
#ifndef TERVALO_NSS_HOSTS_H
#define TERVALO_NSS_HOSTS_H

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The services glibc would use for host lookups with this nsswitch.conf
// text, as the text after "hosts:" that names them ("files dns" where no
// line names the hosts database). None where the lookups would resolve
// nothing: the list is empty, or glibc refuses the file for a line it
// cannot parse.
std::optional<std::string> HostsServices(std::string_view nsswitchConf);

// A real nsswitch.conf holds a few hundred bytes; a larger file than this is
// refused unread, as is one that is not a regular file (/dev/null aside).
inline constexpr std::size_t kLargestNsswitchConf = std::size_t{1} << 20;

// Makes glibc's host lookups use the services of /etc/nsswitch.conf as it
// is now, read again only when it changed (its device, inode, size, change
// and modification times; like glibc, it misses a rewrite in place of the
// same size within one tick of the file system's clock). False where those
// resolve nothing or the file cannot be read to its end without blocking:
// the lookup is then not to be made, and glibc is not asked to read the
// file. Once called, glibc no longer follows edits of the file for any
// database.
bool ConfigureHostsLookup();

#endif
