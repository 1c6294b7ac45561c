// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: the name functions over Windows Sockets 1.1 (wsock32). Winsock
// reads and writes names in the ANSI code page; the core's are UTF-8.
//
// The library is loaded at the first lookup, not with the program: it and
// the libraries it brings lengthen every start-up, and most runs look up
// little. It stays loaded; each operation still starts and releases the
// sockets layer.
#include <winsock.h>

#include <string>

#include "resolver.h"
#include "resolver_common.h"
#include "text_encoding.h"

static_assert(AF_INET == kInternetFamily);

namespace {

struct Winsock {
    decltype(&::WSAStartup) startup = nullptr;
    decltype(&::WSACleanup) cleanup = nullptr;
    decltype(&::gethostbyname) byName = nullptr;
    decltype(&::gethostbyaddr) byAddress = nullptr;
    decltype(&::gethostname) hostName = nullptr;
    decltype(&::inet_addr) parse = nullptr;
};

template <typename Function>
bool Find(HMODULE library, const char* name, Function& function) {
    // Through void (*)(): the one function type a cast from FARPROC may
    // name without a warning.
    function =
        reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(library, name)));
    return function != nullptr;
}

Winsock Load() {
    // From the system directory by its full path: a wsock32.dll beside the
    // program or in the working directory is never the one loaded.
    wchar_t directory[MAX_PATH] = {};
    const UINT length = GetSystemDirectoryW(directory, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) {
        return {};
    }
    const std::wstring path = std::wstring(directory, length) + L"\\wsock32.dll";
    HMODULE library = LoadLibraryW(path.c_str());
    if (library == nullptr) {
        return {};
    }
    Winsock loaded;
    if (Find(library, "WSAStartup", loaded.startup) &&
        Find(library, "WSACleanup", loaded.cleanup) &&
        Find(library, "gethostbyname", loaded.byName) &&
        Find(library, "gethostbyaddr", loaded.byAddress) &&
        Find(library, "gethostname", loaded.hostName) && Find(library, "inet_addr", loaded.parse)) {
        return loaded;
    }
    FreeLibrary(library);
    return {};
}

// Null where the library or one of its functions is missing: then the
// sockets layer does not start, and no other function is called.
const Winsock* Sockets() {
    static const Winsock loaded = Load();
    return loaded.startup != nullptr ? &loaded : nullptr;
}

}  // namespace

bool StartSockets() {
    const Winsock* sockets = Sockets();
    WSADATA data{};
    return sockets != nullptr && sockets->startup(0x0101, &data) == 0;
}

void ReleaseSockets() {
    if (const Winsock* sockets = Sockets()) {
        sockets->cleanup();
    }
}

std::vector<Ipv4Address> HostAddresses(const std::string& name) {
    // A NUL inside would silently shorten the name, a character the code
    // page lacks would make it another name: neither is looked up.
    if (HasEmbeddedNul(name)) {
        return {};
    }
    const std::optional<std::string> ansi = AnsiOf(name);
    const Winsock* sockets = Sockets();
    if (!ansi || sockets == nullptr) {
        return {};
    }
    // The null pointer stands for the computer's own name.
    const hostent* answer = sockets->byName(ansi->empty() ? nullptr : ansi->c_str());
    if (answer == nullptr) {
        return {};
    }
    // Copied at once: the next sockets call of this thread overwrites it.
    return AddressesOf(answer->h_addrtype, answer->h_length, answer->h_addr_list);
}

std::string HostName(Ipv4Address address) {
    const Winsock* sockets = Sockets();
    if (sockets == nullptr) {
        return {};
    }
    in_addr raw{};
    raw.s_addr = ToInAddr(address);
    const hostent* answer =
        sockets->byAddress(reinterpret_cast<const char*>(&raw), sizeof raw, AF_INET);
    if (answer == nullptr || answer->h_name == nullptr) {
        return {};
    }
    return Utf8OfAnsi(answer->h_name);
}

Ipv4Address ParseAddress(const std::string& text) {
    // A text inet_addr cannot be given whole is no address: all bits set, as
    // inet_addr gives for the empty text and any other that is not one.
    in_addr address{};
    address.s_addr = INADDR_NONE;
    const std::optional<std::string> ansi = AnsiOf(text);
    const Winsock* sockets = Sockets();
    if (!HasEmbeddedNul(text) && ansi && sockets != nullptr) {
        address.s_addr = sockets->parse(ansi->c_str());
    }
    return FromInAddr(address.s_addr);
}

std::optional<std::string> LocalHostName() {
    const Winsock* sockets = Sockets();
    HostNameBuffer buffer{};
    if (sockets == nullptr ||
        sockets->hostName(buffer.data(), static_cast<int>(buffer.size())) != 0) {
        return std::nullopt;
    }
    const std::optional<std::string> name = NameIn(buffer);
    if (!name) {
        return std::nullopt;
    }
    return Utf8OfAnsi(*name);
}
