// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: the nsswitch guard against glibc itself, inside run-in-sandbox.
// For a generated table of nsswitch.conf texts, each bind-mounted over
// /etc/nsswitch.conf in a private mount namespace of a child process, the
// real gethostbyname and gethostbyaddr run in one child and the program's
// resolver in another; what each does (answers, no answer, crash) is
// compared with the guard's reading of the text. Every configuration glibc
// survives must keep glibc's answers; every one it crashes on, the guard
// must refuse. Files that are no text (a FIFO, /dev/zero, /dev/urandom, a
// sparse file of 8 GiB, one beyond the guard's bound) on which glibc hangs,
// crashes or reads without end, the guard must refuse without blocking. Then
// the same while the file is renamed over, between the lookups and under them.
//
// glibc reads past the end of an empty list of services; whether that
// crashes depends on what lies in the heap there, so each child first
// leaves freed, filled blocks behind, as a program that has run a while has.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "nss_hosts.h"
#include "resolver.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TERVALO_SANITIZER_ALLOCATOR
#endif
#endif

namespace {

using namespace std::string_literals;

// The sanitizer's allocator leaves other bytes past glibc's list: there a
// text that crashes glibc may instead just answer nothing.
#ifdef TERVALO_SANITIZER_ALLOCATOR
constexpr bool kCrashMayHide = true;
#else
constexpr bool kCrashMayHide = false;
#endif

// A name and an address from the sandbox's hosts file, and from dnsmasq.
const char* const kFilesName = "ordered.test";
const char* const kFilesAddress = "203.0.113.5";
const char* const kDnsName = "one.test";
const char* const kDnsAddress = "198.51.100.21";
const std::string kNothing = "- - - -";
const std::string kFilesAndDns = "203.0.113.5 198.51.100.21 ordered.test one.test";
const std::string kFilesOnly = "203.0.113.5 - ordered.test -";

// How a child ended that was stopped from outside.
const std::string kHangs = "hangs";
const std::string kUnbounded = "reads without bound";
// What a child may take before it counts as hanging, or as reading without
// end: far above what any lookup here needs, however loaded the machine.
constexpr std::chrono::seconds kPatience{60};
constexpr long kMemoryLimit = 1L << 30;

int Skip(const std::string& why) {
    std::printf("SKIP: %s\n", why.c_str());
    return 77;
}

std::string ReadFile(const char* path) {
    std::string text;
    FILE* file = std::fopen(path, "rb");
    if (file == nullptr) {
        return text;
    }
    char chunk[4096];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
        text.append(chunk, got);
    }
    std::fclose(file);
    return text;
}

bool WriteFile(const std::string& path, const std::string& text) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return false;
    }
    const bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    return close(fd) == 0 && written;
}

// The sandbox's hosts and resolv.conf, for an /etc of a child's own.
std::string hostsFile;
std::string resolvConf;

// A private mount namespace in which /etc/nsswitch.conf is `source`, or an
// /etc of its own that holds the hosts and resolv.conf only (no
// nsswitch.conf: `source` empty). Error text, or empty.
std::string EnterNamespace(const std::string& source, bool ownEtc) {
    if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr)) {
        return "cannot enter a mount namespace: "s + std::strerror(errno);
    }
    if (ownEtc) {
        if (mount("tervalo-etc", "/etc", "tmpfs", 0, "size=1m") != 0 ||
            !WriteFile("/etc/hosts", hostsFile) || !WriteFile("/etc/resolv.conf", resolvConf)) {
            return "cannot make an /etc: "s + std::strerror(errno);
        }
        return {};
    }
    if (mount(source.c_str(), "/etc/nsswitch.conf", nullptr, MS_BIND, nullptr) != 0) {
        return "cannot mount over /etc/nsswitch.conf: "s + std::strerror(errno);
    }
    return {};
}

void DirtyHeap() {
    std::vector<void*> blocks;
    for (std::size_t size = 16; size <= 128; size += 8) {
        for (int i = 0; i < 64; ++i) {
            void* block = std::malloc(size);
            std::memset(block, 0xa5, size);
            blocks.push_back(block);
        }
    }
    for (void* block : blocks) {
        std::free(block);
    }
}

long ResidentBytes(pid_t pid) {
    FILE* statm = std::fopen(("/proc/" + std::to_string(pid) + "/statm").c_str(), "r");
    long size = 0;
    long resident = 0;
    if (statm != nullptr) {
        if (std::fscanf(statm, "%ld %ld", &size, &resident) != 2) {
            resident = 0;
        }
        std::fclose(statm);
    }
    return resident * sysconf(_SC_PAGESIZE);
}

// Runs `work` in a child, and any process it starts in the child's process
// group: what it returned, or how it died, or that it was stopped because it
// took longer than `patience` or more memory than kMemoryLimit.
std::string InChild(const std::function<std::string()>& work,
                    std::chrono::seconds patience = kPatience) {
    int ends[2];
    if (pipe(ends) != 0) {
        return "pipe failed";
    }
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        setpgid(0, 0);
        // A crash is to end the child by its signal, not in a sanitizer's report.
        for (const int fault : {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT}) {
            signal(fault, SIG_DFL);
        }
        close(ends[0]);
        const std::string out = work();
        const bool written =
            write(ends[1], out.data(), out.size()) == static_cast<ssize_t>(out.size());
        _exit(written ? 0 : 1);
    }
    close(ends[1]);
    if (child < 0) {
        close(ends[0]);
        return "fork failed";
    }
    setpgid(child, child);
    const auto deadline = std::chrono::steady_clock::now() + patience;
    std::string out;
    std::string stopped;
    char chunk[4096];
    for (;;) {
        pollfd end{ends[0], POLLIN, 0};
        if (poll(&end, 1, 10) > 0) {
            const ssize_t got = read(ends[0], chunk, sizeof chunk);
            if (got > 0) {
                out.append(chunk, static_cast<std::size_t>(got));
                continue;
            }
            if (got == 0) {
                break;
            }
        }
        if (stopped.empty() && std::chrono::steady_clock::now() > deadline) {
            stopped = kHangs;
        } else if (stopped.empty() && ResidentBytes(child) > kMemoryLimit) {
            stopped = kUnbounded;
        }
        if (!stopped.empty()) {
            kill(-child, SIGKILL);
        }
    }
    close(ends[0]);
    int status = 0;
    if (waitpid(child, &status, 0) != child) {
        return "waitpid failed";
    }
    if (!stopped.empty()) {
        return stopped;
    }
    if (WIFSIGNALED(status)) {
        return "crash: "s + strsignal(WTERMSIG(status));
    }
    return out;
}

// `work` in a child, as InChild runs it, in an /etc of the child's own and on
// a heap already used: what it returned, or why the /etc could not be made.
std::string InOwnEtc(const std::function<std::string()>& work) {
    return InChild([&] {
        const std::string error = EnterNamespace({}, true);
        if (!error.empty()) {
            return error;
        }
        DirtyHeap();
        return work();
    });
}

// Where glibc gives no answer at all, not even "none".
bool Fails(const std::string& outcome) {
    return outcome.rfind("crash", 0) == 0 || outcome == kHangs || outcome == kUnbounded;
}

// glibc reads until an allocation fails, where the sanitizer's allocator
// does not stand in for its own: then it shows what it does after.
void LimitMemory() {
#ifndef TERVALO_SANITIZER_ALLOCATOR
    const rlimit limit{kMemoryLimit, kMemoryLimit};
    setrlimit(RLIMIT_AS, &limit);
#endif
}

std::string Or(const std::string& text) {
    return text.empty() ? "-" : text;
}

std::string GlibcForward(const char* name) {
    const hostent* answer = gethostbyname(name);
    if (answer == nullptr || answer->h_addrtype != AF_INET || answer->h_addr_list[0] == nullptr) {
        return "-";
    }
    in_addr address{};
    std::memcpy(&address, answer->h_addr_list[0], sizeof address);
    return inet_ntoa(address);
}

std::string GlibcReverse(const char* text) {
    in_addr address{};
    inet_aton(text, &address);
    const hostent* answer = gethostbyaddr(&address, sizeof address, AF_INET);
    return answer != nullptr && answer->h_name != nullptr ? answer->h_name : "-";
}

std::string GlibcLookups() {
    return GlibcForward(kFilesName) + " " + GlibcForward(kDnsName) + " " +
           GlibcReverse(kFilesAddress) + " " + GlibcReverse(kDnsAddress);
}

std::string OurForward(const char* name) {
    const std::vector<Ipv4Address> addresses = HostAddresses(name);
    return addresses.empty() ? "-" : AddressText(addresses.front());
}

std::string OurLookups() {
    return OurForward(kFilesName) + " " + OurForward(kDnsName) + " " +
           Or(HostName(ParseAddress(kFilesAddress))) + " " +
           Or(HostName(ParseAddress(kDnsAddress)));
}

struct Case {
    std::string name;
    std::optional<std::string> text;  // none: no nsswitch.conf, or `place` makes it
    // What glibc must do, where the case says it.
    std::optional<std::string> glibc;
    // A file that is no text: makes /etc/nsswitch.conf in an /etc of the
    // child's own; error text, or empty.
    std::function<std::string()> place;
    // What the guard lets through there.
    std::optional<std::string> services;
    // Refused by the guard's bound although glibc reads it.
    bool beyondBound = false;
};

// Files the special cases link to, made once: a sparse file of 8 GiB of NUL
// bytes, and two files of comment lines and "hosts: files", one of exactly
// the guard's bound and one a byte longer.
std::string sparseFile;
std::string atBoundFile;
std::string overBoundFile;

std::string Placed(bool made) {
    return made ? std::string() : "cannot make /etc/nsswitch.conf: "s + std::strerror(errno);
}

std::function<std::string()> LinkTo(const std::string& target) {
    return [target] { return Placed(symlink(target.c_str(), "/etc/nsswitch.conf") == 0); };
}

std::string WithBoundSize(std::size_t size) {
    const std::string hosts = "hosts: files\n";
    return "#" + std::string(size - hosts.size() - 2, 'x') + "\n" + hosts;
}

bool MakeSpecialFiles(const std::string& dir) {
    sparseFile = dir + "/sparse";
    atBoundFile = dir + "/at-bound";
    overBoundFile = dir + "/over-bound";
    const int fd = open(sparseFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const bool sparse = fd >= 0 && ftruncate(fd, off_t{8} << 30) == 0;
    if (fd >= 0) {
        close(fd);
    }
    return sparse && WriteFile(atBoundFile, WithBoundSize(kLargestNsswitchConf)) &&
           WriteFile(overBoundFile, WithBoundSize(kLargestNsswitchConf + 1));
}

void RemoveSpecialFiles(const std::string& dir) {
    for (const std::string& file : {sparseFile, atBoundFile, overBoundFile}) {
        unlink(file.c_str());
    }
    rmdir(dir.c_str());
}

std::vector<Case> Special() {
    const std::optional<std::string> refuses;
    std::vector<Case> cases = {
        {"/dev/zero", {}, {}, LinkTo("/dev/zero"), refuses},
        {"/dev/urandom", {}, kHangs, LinkTo("/dev/urandom"), refuses},
        {"a FIFO without a writer",
         {},
         kHangs,
         [] { return Placed(mkfifo("/etc/nsswitch.conf", 0644) == 0); },
         refuses},
        {"8 GiB of NUL bytes, sparse", {}, {}, LinkTo(sparseFile), refuses},
        {"a directory",
         {},
         kNothing,
         [] { return Placed(mkdir("/etc/nsswitch.conf", 0755) == 0); },
         refuses},
        // glibc reads /dev/null as an empty file and uses its defaults.
        {"/dev/null", {}, kFilesAndDns, LinkTo("/dev/null"), "files dns"},
        {"at the guard's bound", {}, kFilesOnly, LinkTo(atBoundFile), "files"},
        {"a byte beyond the guard's bound", {}, kFilesOnly, LinkTo(overBoundFile), refuses, true},
    };
    return cases;
}

std::string Shown(const std::string& text) {
    std::string shown;
    for (const char c : text) {
        static const char* const kNames[] = {"\\0",   nullptr, nullptr, nullptr, nullptr,
                                             nullptr, nullptr, nullptr, nullptr, "\\t",
                                             "\\n",   "\\v",   "\\f",   "\\r"};
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 14 && kNames[byte] != nullptr) {
            shown += kNames[byte];
        } else if (byte < 0x20 || byte >= 0x7f) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", byte);
            shown += hex;
        } else {
            shown += c;
        }
    }
    return shown;
}

std::vector<Case> Generated() {
    std::vector<Case> cases;
    const auto add = [&cases](const std::string& text, std::optional<std::string> glibc = {}) {
        cases.push_back({Shown(text), text, std::move(glibc), {}, {}});
    };
    // The issue's table: the guard that read the last line glibc leaves unread.
    add("hosts:\nhosts: files dns", "crash: Segmentation fault");
    add("hosts:", kFilesAndDns);
    add("hosts: [NOTFOUND=return] files", kFilesAndDns);
    add("hosts: files\nhosts:", kFilesOnly);
    cases.push_back({"(no file)", std::nullopt, kFilesAndDns, {}, {}});
    add("", kFilesAndDns);
    add(ReadFile("/etc/nsswitch.conf"), kFilesAndDns);

    // Service lists by line ends.
    const char* const lists[] = {"",
                                 " ",
                                 "files",
                                 "files dns",
                                 "dns",
                                 "dns files",
                                 "[NOTFOUND=return] files",
                                 "files [NOTFOUND=return] dns",
                                 "dns [!UNAVAIL=return] files",
                                 "files [notfound=Return] dns",
                                 "files [ SUCCESS = continue ] dns",
                                 "files [NOTFOUND=merge] dns",
                                 "[",
                                 "files [",
                                 "files []",
                                 "files [NOTFOUND=return",
                                 "files [FOUND=return] dns",
                                 "files [NOTFOUND=stop] dns",
                                 "files [NOTFOUND] dns",
                                 "# files dns",
                                 "files # local first",
                                 "]",
                                 "files]dns",
                                 "nosuch",
                                 "nosuch files",
                                 "\xd1\x84\xd0\xb0\xd0\xb9\xd0\xbb files"};
    const std::string ends[] = {"\n", "\r\n", "", "\0 files dns\n"s, " \n"};
    for (const char* list : lists) {
        for (const std::string& end : ends) {
            add("hosts: "s + list + end);
        }
    }

    // White space of every kind, around and inside the line.
    for (const char* space : {" ", "\t", "\v", "\f", "\r", " \t\v\f\r"}) {
        const std::string s = space;
        add(s + "hosts:" + s + "files" + s + "dns" + s + "\n");
        add("hosts" + s + "files\n");
        add("hosts:" + s + "\n");
        add("hosts" + s + ":" + s + "files\n");
        add("hosts:" + s + "[NOTFOUND=return]" + s + "files\n");
        add("hosts: files" + s + "[" + s + "NOTFOUND" + s + "=" + s + "return" + s + "]" + s +
            "dns\n");
    }
    // The name and its colon.
    for (const char* head : {"hosts:", "hosts::", "hosts :", "hosts", ":hosts:", "Hosts:", "HOSTS:",
                             "host:", "hostsx:", "#hosts:", "# hosts:", "hosts#:", "hosts[:"}) {
        add(head + " files\n"s);
        add(head + "\n"s);
    }
    // Several lines, the hosts line among them.
    const char* const before[] = {
        "",     "passwd: files\n",   "hosts: files dns\n", "hosts:\n", "# hosts: dns\n",
        "\n\n", "passwd: files [\n", "sudoers: files [\n"};
    const char* const after[] = {
        "", "networks: files\n", "hosts: dns\n", "hosts:", "hosts:\n", "group: files [x]\n", "#\n"};
    for (const char* b : before) {
        for (const char* a : after) {
            for (const char* line : {"hosts: files", "hosts:", "hosts: [NOTFOUND=return] dns"}) {
                add(b + std::string(line) + "\n" + a);
                add(b + std::string(line));
            }
        }
    }
    add("\0hosts:\n"s);
    // Binary noise where a line should be.
    add("\xff\xfe\x00\x01\nhosts: files\n"s);
    add("hosts: files\n\xff\xfehosts:\n");
    add(std::string(100000, 'x') + "\nhosts: dns\n");
    return cases;
}

struct Outcome {
    std::string glibc;
    std::string ours;
    bool guardLets = false;
};

std::string Expected(const std::optional<std::string>& services) {
    return services ? "lets " + Shown(*services) : "refuses";
}

// One case in two children: glibc alone, then the program's resolver.
// On the files that are no text glibc is given a few seconds, as it may
// hang there; the guard more, though it is to answer at once.
Outcome Run(const Case& c, const std::string& scratch) {
    if (c.text && !WriteFile(scratch, *c.text)) {
        return {"cannot write " + scratch, "", false};
    }
    const bool ownEtc = !c.text;
    const auto enter = [&] {
        std::string error = EnterNamespace(scratch, ownEtc);
        if (error.empty() && c.place) {
            error = c.place();
        }
        return error;
    };
    Outcome outcome;
    outcome.glibc = InChild(
        [&] {
            const std::string error = enter();
            if (!error.empty()) {
                return error;
            }
            LimitMemory();
            DirtyHeap();
            return GlibcLookups();
        },
        c.place ? std::chrono::seconds(3) : kPatience);
    outcome.ours = InChild(
        [&] {
            const std::string error = enter();
            if (!error.empty()) {
                return error;
            }
            DirtyHeap();
            const bool lets = ConfigureHostsLookup();
            return (lets ? "1 " : "0 ") + OurLookups();
        },
        c.place ? std::chrono::seconds(20) : kPatience);
    outcome.guardLets = outcome.ours.rfind("1 ", 0) == 0;
    if (outcome.ours.size() > 2 && (outcome.ours[0] == '0' || outcome.ours[0] == '1')) {
        outcome.ours.erase(0, 2);
    }
    return outcome;
}

// Renames each text in turn over nsswitch.conf in an /etc of the child's
// own, a lookup of the hosts file's name between renames: each answer must
// be that of a process that read that text alone.
int RenamedBetweenLookups() {
    // Each text, and what the lookup gives with it.
    const std::pair<std::string, const char*> steps[] = {
        {"hosts: files dns\n", kFilesAddress},
        {"hosts:\n", "-"},
        {"hosts: files\n", kFilesAddress},
        {"hosts:\nhosts: dns", "-"},
        {"hosts: dns\n", "-"},
        {"hosts: [NOTFOUND=return] files\n", "-"},
        {"hosts: dns files\n", kFilesAddress},
    };
    std::string expected;
    for (const auto& [text, answer] : steps) {
        expected += answer + " "s;
    }
    expected.back() = '\n';
    int failures = 0;
    for (const bool ours : {true, false}) {
        const std::string got = InOwnEtc([&] {
            std::string out;
            for (const auto& step : steps) {
                if (!WriteFile("/etc/nsswitch.conf.new", step.first) ||
                    rename("/etc/nsswitch.conf.new", "/etc/nsswitch.conf") != 0) {
                    return "cannot rename over nsswitch.conf"s;
                }
                out += (ours ? OurForward(kFilesName) : GlibcForward(kFilesName)) + " ";
            }
            out.back() = '\n';
            return out;
        });
        const bool line = !got.empty() && got.back() == '\n';
        std::printf("renamed between lookups, %s: %s", ours ? "the resolver" : "glibc alone",
                    line ? got.c_str() : (got + "\n").c_str());
        if (ours && got != expected) {
            std::printf("FAIL - expected %s", expected.c_str());
            ++failures;
        }
    }
    return failures;
}

// One process, the file replaced between lookups of the hosts file's name by
// files the guard refuses: a refused file answers nothing, and does not
// leave glibc the last readable file's services nor its defaults.
int RefusedBetweenLookups() {
    const auto text = [](const char* line) {
        return [line] { return Placed(WriteFile("/etc/nsswitch.conf", line)); };
    };
    const std::pair<std::function<std::string()>, const char*> steps[] = {
        {text("hosts: files\n"), kFilesAddress},
        {LinkTo("/dev/zero"), "-"},
        {text("hosts: files\n"), kFilesAddress},
        {[] { return Placed(mkfifo("/etc/nsswitch.conf", 0644) == 0); }, "-"},
        {LinkTo("/dev/urandom"), "-"},
        {LinkTo(sparseFile), "-"},
        {LinkTo(overBoundFile), "-"},
        {LinkTo("/dev/null"), kFilesAddress},
        {text("hosts: dns\n"), "-"},
        {LinkTo(atBoundFile), kFilesAddress},
    };
    std::string expected;
    for (const auto& step : steps) {
        expected += step.second + " "s;
    }
    const std::string got = InOwnEtc([&] {
        std::string out;
        for (const auto& step : steps) {
            unlink("/etc/nsswitch.conf");
            const std::string placed = step.first();
            if (!placed.empty()) {
                return placed;
            }
            out += OurForward(kFilesName) + " ";
        }
        return out;
    });
    std::printf("refused files between lookups, the resolver: %s\n", got.c_str());
    if (got != expected) {
        std::printf("FAIL - expected %s\n", expected.c_str());
        return 1;
    }
    return 0;
}

// A second process renames "hosts: files dns" and "hosts:" over the file in
// turn while the resolver looks up again and again: no crash, and each
// answer is one of the two files'.
int RenamedUnderLookups() {
    constexpr int kLookups = 3000;
    const std::string got = InOwnEtc([] {
        if (!WriteFile("/etc/nsswitch.conf", "hosts: files dns\n")) {
            return "cannot write nsswitch.conf"s;
        }
        const pid_t renamer = fork();
        if (renamer == 0) {
            for (unsigned turn = 0;; ++turn) {
                const char* text = turn % 2 == 0 ? "hosts:\n" : "hosts: files dns\n";
                const std::string name = "/etc/nsswitch.conf." + std::to_string(turn % 2);
                if (!WriteFile(name, text) || rename(name.c_str(), "/etc/nsswitch.conf") != 0) {
                    _exit(1);
                }
            }
        }
        int answered = 0;
        int unanswered = 0;
        std::string odd;
        for (int i = 0; i < kLookups; ++i) {
            const std::string answer = OurForward(kFilesName);
            answered += answer == kFilesAddress ? 1 : 0;
            unanswered += answer == "-" ? 1 : 0;
            if (answer != kFilesAddress && answer != "-") {
                odd = answer;
            }
        }
        kill(renamer, SIGKILL);
        waitpid(renamer, nullptr, 0);
        return std::to_string(answered) + " answered, " + std::to_string(unanswered) +
               " unanswered" + (odd.empty() ? "" : ", odd answer " + odd);
    });
    std::printf("renamed under %d lookups of the resolver: %s\n", kLookups, got.c_str());
    const bool fine = got.find("crash") == std::string::npos &&
                      got.find("odd") == std::string::npos &&
                      got.find(" answered") != std::string::npos;
    if (!fine) {
        std::printf("FAIL - the resolver under renames\n");
    }
    return fine ? 0 : 1;
}

}  // namespace

int main() {
    const char* variant = std::getenv("TERVALO_SANDBOX_VARIANT");
    if (variant == nullptr || std::strcmp(variant, "default") != 0) {
        return Skip("needs the DNS sandbox: tests/sandbox/run-in-sandbox tst_nss_glibc");
    }
    hostsFile = ReadFile("/etc/hosts");
    resolvConf = ReadFile("/etc/resolv.conf");
    char scratch[] = "/tmp/tervalo-nsswitch.XXXXXX";
    const int fd = mkstemp(scratch);
    if (fd < 0) {
        return Skip("cannot make a scratch file in /tmp");
    }
    close(fd);
    const std::string probe = InChild([&] { return EnterNamespace(scratch, false); });
    if (!probe.empty()) {
        unlink(scratch);
        return Skip(probe);
    }

    char special[] = "/tmp/tervalo-nsswitch-files.XXXXXX";
    if (mkdtemp(special) == nullptr || !MakeSpecialFiles(special)) {
        unlink(scratch);
        return Skip("cannot make the special files in /tmp");
    }
    std::vector<Case> cases = Generated();
    for (Case& c : Special()) {
        cases.push_back(std::move(c));
    }
    int failures = 0;
    int guarded = 0;
    int failed = 0;
    int answered = 0;
    for (const Case& c : cases) {
        const Outcome o = Run(c, scratch);
        const std::optional<std::string> services = c.text    ? HostsServices(*c.text)
                                                    : c.place ? c.services
                                                              : "files dns";
        const bool glibcFailed = Fails(o.glibc);
        std::string why;
        const bool hidden =
            kCrashMayHide && c.glibc && c.glibc->rfind("crash", 0) == 0 && o.glibc == kNothing;
        if (c.glibc && o.glibc != *c.glibc && !hidden) {
            why = "glibc was to give " + *c.glibc;
        } else if (o.guardLets != services.has_value()) {
            why = "the guard in the namespace and on the text differ";
        } else if (services && glibcFailed) {
            why = "the guard lets through a text glibc fails on";
        } else if (services && o.ours != o.glibc) {
            why = "the resolver answers otherwise than glibc";
        } else if (!services && o.ours != kNothing) {
            why = "the resolver answers where the guard refuses";
        } else if (!services && !glibcFailed && o.glibc != kNothing && !c.beyondBound) {
            why = "the guard refuses a text on which glibc answers";
        }
        guarded += services ? 0 : 1;
        failed += glibcFailed ? 1 : 0;
        answered += o.glibc != kNothing && !glibcFailed ? 1 : 0;
        std::printf("%s %-40s guard %-34s glibc %-49s resolver %s\n", why.empty() ? "ok  " : "FAIL",
                    ("\"" + c.name + "\"").substr(0, 40).c_str(), Expected(services).c_str(),
                    o.glibc.c_str(), o.ours.c_str());
        if (!why.empty()) {
            std::printf("     %s\n", why.c_str());
            ++failures;
        }
    }
    unlink(scratch);
    std::printf("%zu texts: glibc answered on %d, failed on %d; the guard refused %d\n",
                cases.size(), answered, failed, guarded);
    failures += RenamedBetweenLookups();
    failures += RefusedBetweenLookups();
    RemoveSpecialFiles(special);
    failures += RenamedUnderLookups();
    return failures == 0 ? 0 : 1;
}
