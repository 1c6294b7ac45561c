// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: the hosts services of the name service switch, read as glibc
// 2.36 reads nsswitch.conf, and handed to glibc.
#include "nss_hosts.h"

#include <fcntl.h>
#include <nss.h>
#include <strings.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <mutex>

namespace {

constexpr const char* kNsswitchConf = "/etc/nsswitch.conf";
// What glibc uses where no line names the hosts database.
constexpr const char* kDefaultHostsServices = "files dns";

// The databases glibc knows, sorted as it searches them; lines naming
// others are skipped unread.
constexpr std::array<std::string_view, 17> kDatabases = {
    "aliases",    "ethers",   "group",    "group_compat", "gshadow",       "hosts",
    "initgroups", "netgroup", "networks", "passwd",       "passwd_compat", "protocols",
    "publickey",  "rpc",      "services", "shadow",       "shadow_compat"};

// isspace as glibc calls it, in the program's locale.
bool IsSpace(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// glibc reads each line as a C string.
std::string_view UpToNul(std::string_view text) {
    return text.substr(0, text.find('\0'));
}

// Reads a service list as glibc's parser does:
//   ( <service> ( "[" ( "!"? <status> "=" <action> )+ "]" )? )*
// and stops without complaint at a "[" where a service should be. The number
// of services, or none where glibc rejects the list.
std::optional<int> ServiceCount(std::string_view list) {
    std::size_t i = 0;
    const auto at = [&list](std::size_t n) { return n < list.size() ? list[n] : '\0'; };
    const auto skipSpace = [&] {
        while (at(i) != '\0' && IsSpace(at(i))) {
            ++i;
        }
    };
    // A word up to white space, "=" or "]".
    const auto word = [&] {
        const std::size_t start = i;
        while (at(i) != '\0' && !IsSpace(at(i)) && at(i) != '=' && at(i) != ']') {
            ++i;
        }
        return list.substr(start, i - start);
    };
    const auto isOneOf = [](std::string_view w, std::initializer_list<const char*> names) {
        return std::any_of(names.begin(), names.end(), [w](const char* name) {
            return w.size() == std::char_traits<char>::length(name) &&
                   strncasecmp(w.data(), name, w.size()) == 0;
        });
    };
    int count = 0;
    for (;;) {
        skipSpace();
        const std::size_t name = i;
        while (at(i) != '\0' && !IsSpace(at(i)) && at(i) != '[') {
            ++i;
        }
        if (i == name) {
            return count;
        }
        skipSpace();
        if (at(i) == '[') {
            ++i;
            skipSpace();
            do {
                if (at(i) == '!') {
                    ++i;
                }
                if (!isOneOf(word(), {"SUCCESS", "UNAVAIL", "NOTFOUND", "TRYAGAIN"})) {
                    return std::nullopt;
                }
                skipSpace();
                if (at(i) != '=') {
                    return std::nullopt;
                }
                ++i;
                skipSpace();
                if (!isOneOf(word(), {"RETURN", "CONTINUE", "MERGE"})) {
                    return std::nullopt;
                }
                skipSpace();
            } while (at(i) != ']');
            ++i;
        }
        ++count;
    }
}

// The lines of a file, fed one by one with their line breaks, as glibc's
// reader sees them.
class Reader {
public:
    // False where glibc refuses the whole file.
    bool Line(std::string_view line) {
        line = UpToNul(line);
        std::size_t i = 0;
        while (i < line.size() && IsSpace(line[i])) {
            ++i;
        }
        const std::size_t nameStart = i;
        while (i < line.size() && !IsSpace(line[i]) && line[i] != ':') {
            ++i;
        }
        // A name that runs to the end of the line is a syntax error that
        // glibc skips.
        if (i == line.size() || i == nameStart) {
            return true;
        }
        const std::string_view name = line.substr(nameStart, i - nameStart);
        while (i < line.size() && (IsSpace(line[i]) || line[i] == ':')) {
            ++i;
        }
        if (!std::binary_search(kDatabases.begin(), kDatabases.end(), name)) {
            return true;
        }
        const std::string_view list = line.substr(i);
        if (!ServiceCount(list)) {
            return false;
        }
        // A later line for the same database replaces an earlier one.
        if (name == "hosts") {
            hosts_ = std::string(list);
        }
        return true;
    }

    std::optional<std::string> Services() const {
        if (!hosts_) {
            return kDefaultHostsServices;
        }
        if (ServiceCount(*hosts_) == 0) {
            return std::nullopt;
        }
        return hosts_;
    }

private:
    std::optional<std::string> hosts_;
};

// What glibc compares to see whether nsswitch.conf changed, and a little
// more: the device, so that a file on another mount never passes for it.
struct Identity {
    bool exists = false;
    // Only a regular file keeps its identity while its content changes.
    bool regular = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};

    bool operator==(const Identity& other) const {
        const auto same = [](timespec a, timespec b) {
            return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
        };
        if (!exists || !other.exists) {
            return exists == other.exists;
        }
        return regular && other.regular && device == other.device && inode == other.inode &&
               size == other.size && same(modified, other.modified) && same(changed, other.changed);
    }
};

Identity IdentityOf(const struct stat& file) {
    return {true,         S_ISREG(file.st_mode) != 0,
            file.st_dev,  file.st_ino,
            file.st_size, file.st_mtim,
            file.st_ctim};
}

// The errors glibc takes for a file that is not there, where it uses its
// defaults; any other error fails its lookups.
bool MeansNoFile(int error) {
    return error == EACCES || error == EISDIR || error == ELOOP || error == ENOENT ||
           error == ENOTDIR || error == EPERM;
}

std::optional<Identity> IdentityOfPath() {
    struct stat file = {};
    if (stat(kNsswitchConf, &file) == 0) {
        return IdentityOf(file);
    }
    if (MeansNoFile(errno)) {
        return Identity{};
    }
    return std::nullopt;
}

struct Reading {
    // Whether glibc could have read it; the services are none otherwise.
    bool read = false;
    Identity identity;
    std::optional<std::string> services;
};

// The one device that reads empty at once, always: glibc takes it for an
// empty file and uses its defaults, and so does the guard. Any other file
// that is not a regular one (a FIFO, /dev/zero, a terminal) may block glibc's
// own reading or never end it.
bool IsDevNull(const struct stat& file) {
    return S_ISCHR(file.st_mode) && file.st_rdev == makedev(1, 3);
}

// The whole file, or false where the reading fails or ends beyond the bound:
// only a read that reaches the end of the file is a file.
bool ReadWhole(int fd, const struct stat& opened, std::string& text) {
    if (opened.st_size < 0 || static_cast<std::size_t>(opened.st_size) > kLargestNsswitchConf) {
        return false;
    }
    text.reserve(static_cast<std::size_t>(opened.st_size));
    std::array<char, 4096> chunk;
    for (;;) {
        const ssize_t got = read(fd, chunk.data(), chunk.size());
        if (got == 0) {
            return true;
        }
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0 || text.size() + static_cast<std::size_t>(got) > kLargestNsswitchConf) {
            return false;
        }
        text.append(chunk.data(), static_cast<std::size_t>(got));
    }
}

// nsswitch.conf as glibc's reader takes it, where glibc could read it
// without harm: opened without blocking (a FIFO without a writer blocks a
// plain open), and read to its end.
Reading ReadNsswitchConf() {
    Reading result;
    const int fd = open(kNsswitchConf, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        result.read = MeansNoFile(errno);
        if (result.read) {
            result.services = kDefaultHostsServices;
        }
        return result;
    }
    struct stat opened = {};
    std::string text;
    result.read = fstat(fd, &opened) == 0 && (S_ISREG(opened.st_mode) || IsDevNull(opened)) &&
                  ReadWhole(fd, opened, text);
    close(fd);
    if (result.read) {
        result.identity = IdentityOf(opened);
        result.services = HostsServices(text);
    }
    return result;
}

}  // namespace

std::optional<std::string> HostsServices(std::string_view nsswitchConf) {
    Reader reader;
    for (std::size_t end = nsswitchConf.find('\n'); end != std::string_view::npos;
         end = nsswitchConf.find('\n')) {
        if (!reader.Line(nsswitchConf.substr(0, end + 1))) {
            return std::nullopt;
        }
        nsswitchConf.remove_prefix(end + 1);
    }
    return reader.Services();
}

bool ConfigureHostsLookup() {
    static std::mutex mutex;
    // The file as last read, what it gave, and what glibc was last given.
    static bool known = false;
    static Identity identity;
    static bool resolves = false;
    static std::optional<std::string> configured;

    const std::lock_guard<std::mutex> lock(mutex);
    const std::optional<Identity> now = IdentityOfPath();
    if (!now) {
        known = false;
        return false;
    }
    if (known && *now == identity) {
        return resolves;
    }
    known = false;
    const Reading reading = ReadNsswitchConf();
    if (reading.services && reading.services != configured) {
        // From here on glibc keeps this list, whatever becomes of the file.
        // Its first call reads the file once more itself: a file swapped in
        // between our reading and that call is beyond the guard's reach.
        if (__nss_configure_lookup("hosts", reading.services->c_str()) != 0) {
            return false;
        }
        configured = reading.services;
    }
    // A file replaced after the stat above is read again next time.
    known = reading.read && *now == reading.identity;
    identity = reading.identity;
    resolves = reading.services.has_value();
    return resolves;
}
