// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: the name functions over glibc's resolver.
#include "resolver_glibc.h"

#include "nss_hosts.h"
#include "resolver_common.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <netinet/in.h>
#include <strings.h>
#include <unistd.h>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <memory>

namespace {

static_assert(AF_INET == kInternetFamily);

// A hosts file line or DNS answer beyond this is not one we want to hold.
constexpr std::size_t kLargestAnswerBuffer = 1 << 20;

bool IsOwnName(const std::string& name) {
    if (name.empty()) {
        return true;
    }
    const std::optional<std::string> own = LocalHostName();
    return own && strcasecmp(own->c_str(), name.c_str()) == 0;
}

// The buffer size the last lookup ended with. A large hosts file or DNS
// answer would otherwise be fetched again at every doubling, on every
// lookup. Only a size survives a lookup, never an answer.
std::atomic<std::size_t> answerBufferHint{kFirstAnswerBuffer};

// Calls one of the reentrant NSS host functions, growing its buffer while it
// reports ERANGE, and hands the answer to `take` before the buffer goes.
template <typename Lookup, typename Take>
void WithAnswer(Lookup lookup, Take take) {
    // glibc 2.36 crashes on a hosts database with no service; such a
    // configuration resolves nothing, so nothing is lost by not asking.
    if (!ConfigureHostsLookup()) {
        return;
    }
    // The first try on the stack where it fits: most answers do, and need
    // no allocation.
    std::array<char, kFirstAnswerBuffer> first;
    std::unique_ptr<char[]> larger;
    std::size_t size = answerBufferHint.load(std::memory_order_relaxed);
    char* buffer = first.data();
    if (size > first.size()) {
        larger = std::make_unique_for_overwrite<char[]>(size);
        buffer = larger.get();
    }
    for (;;) {
        hostent storage{};
        hostent* answer = nullptr;
        int resolverError = 0;
        const int rc = lookup(&storage, buffer, size, &answer, &resolverError);
        if (rc == ERANGE && size < kLargestAnswerBuffer) {
            size *= 2;
            larger = std::make_unique_for_overwrite<char[]>(size);
            buffer = larger.get();
            continue;
        }
        answerBufferHint.store(size, std::memory_order_relaxed);
        if (rc == 0 && answer != nullptr) {
            take(*answer);
        }
        return;
    }
}

}  // namespace

// glibc needs no start-up.
bool StartSockets() {
    return true;
}

void ReleaseSockets() {}

std::vector<Ipv4Address> HostAddresses(const std::string& name) {
    // The resolver reads a C string: a NUL inside would silently shorten the name.
    if (HasEmbeddedNul(name)) {
        return {};
    }
    if (IsOwnName(name)) {
        return LocalAddresses();
    }
    std::vector<Ipv4Address> addresses;
    WithAnswer(
        [&](hostent* storage, char* buffer, std::size_t size, hostent** answer, int* error) {
            return gethostbyname2_r(name.c_str(), AF_INET, storage, buffer, size, answer, error);
        },
        [&](const hostent& answer) {
            addresses = AddressesOf(answer.h_addrtype, answer.h_length, answer.h_addr_list);
        });
    return addresses;
}

std::string HostName(Ipv4Address address) {
    in_addr raw{};
    raw.s_addr = ToInAddr(address);
    std::string name;
    WithAnswer(
        [&](hostent* storage, char* buffer, std::size_t size, hostent** answer, int* error) {
            return gethostbyaddr_r(&raw, sizeof raw, AF_INET, storage, buffer, size, answer, error);
        },
        [&](const hostent& answer) {
            if (answer.h_name != nullptr) {
                name = answer.h_name;
            }
        });
    return name;
}

Ipv4Address ParseAddress(const std::string& text) {
    in_addr address{};
    address.s_addr = HasEmbeddedNul(text) ? INADDR_NONE : inet_addr(text.c_str());
    return FromInAddr(address.s_addr);
}

std::optional<std::string> LocalHostName() {
    HostNameBuffer buffer{};
    if (gethostname(buffer.data(), buffer.size()) != 0) {
        return std::nullopt;
    }
    return NameIn(buffer);
}

std::vector<Ipv4Address> LocalAddresses() {
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) {
        return {};
    }
    std::vector<Ipv4Address> addresses;
    for (const ifaddrs* i = interfaces; i != nullptr; i = i->ifa_next) {
        const bool up = (i->ifa_flags & IFF_UP) != 0;
        const bool loopback = (i->ifa_flags & IFF_LOOPBACK) != 0;
        if (i->ifa_addr == nullptr || i->ifa_addr->sa_family != AF_INET || !up || loopback) {
            continue;
        }
        sockaddr_in address{};
        std::memcpy(&address, i->ifa_addr, sizeof address);
        addresses.push_back(FromInAddr(address.sin_addr.s_addr));
    }
    freeifaddrs(interfaces);
    if (addresses.empty()) {
        addresses.push_back(ParseAddress("127.0.0.1"));
    }
    return addresses;
}
