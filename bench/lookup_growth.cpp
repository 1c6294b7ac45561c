// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// How a forward lookup's cost grows with its answer: the host "GO" handler
// on the real window (offscreen) against the bare gethostbyname2_r with a
// buffer that already fits, for a name with N records in the hosts file,
// alternating run by run; then what the nsswitch guard costs a lookup,
// against the bare lookup of "localhost". Runs inside
// `bench/in-namespace --hosts`, whose /etc/hosts it rewrites for each N.
//
//   lookup_growth [rounds] [N...]
//
// Prints one line a run: "forward_N tervalo NS", "forward_N bare NS",
// "guard tervalo NS" (the guard alone), "guard bare NS" (the localhost
// lookup); nanoseconds per call.
#include <netdb.h>
#include <sys/stat.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "alternate.h"
#include "bare_lookup.h"
#include "bench_window.h"
#include "controls.h"
#include "nss_hosts.h"
#include "resolver_glibc.h"

namespace {

const char* const kHosts = "/etc/hosts";
const char* const kName = "many.bench";

MainForm* form = nullptr;
std::vector<char> fitting;

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "lookup_growth: %s\n", what.c_str());
    std::exit(1);
}

// Only a hosts file of a private mount namespace is rewritten: one on
// another file system than /etc.
void WriteHosts(int records) {
    struct stat hosts = {};
    struct stat etc = {};
    if (stat(kHosts, &hosts) != 0 || stat("/etc", &etc) != 0 || hosts.st_dev == etc.st_dev) {
        Fail("/etc/hosts is the system's own; run me inside bench/in-namespace --hosts");
    }
    std::ofstream out(kHosts, std::ios::trunc);
    out << "127.0.0.1\tlocalhost\n";
    for (int i = 0; i < records; ++i) {
        out << "198." << 18 + i / 65536 << '.' << i / 256 % 256 << '.' << i % 256 << '\t' << kName
            << '\n';
    }
    if (!out.flush()) {
        Fail("cannot write /etc/hosts");
    }
}

// The smallest buffer of the resolver layer's sizes (1 KiB doubled) that
// takes the whole answer; the answer holds `records` addresses.
std::vector<char> FittingBuffer(int records) {
    std::vector<char> buffer(kFirstAnswerBuffer);
    hostent* answer = nullptr;
    while (BareLookup(kName, buffer, &answer) == ERANGE) {
        buffer.resize(buffer.size() * 2);
    }
    int count = 0;
    for (char** entry = answer != nullptr ? answer->h_addr_list : nullptr;
         entry != nullptr && *entry != nullptr; ++entry) {
        ++count;
    }
    if (count != records) {
        Fail("the hosts file gave " + std::to_string(count) + " addresses, not " +
             std::to_string(records));
    }
    return buffer;
}

void BM_Handler(benchmark::State& state) {
    for (auto _ : state) {
        HostToAddressClick(form, form->HostGoButton);
    }
}

void BM_Bare(benchmark::State& state) {
    for (auto _ : state) {
        hostent* answer = nullptr;
        BareLookup(kName, fitting, &answer);
        benchmark::DoNotOptimize(answer);
    }
}

void BM_Guard(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(ConfigureHostsLookup());
    }
}

BENCHMARK(BM_Handler)->MinTime(kMinTime);
BENCHMARK(BM_Bare)->MinTime(kMinTime);
BENCHMARK(BM_Guard)->MinTime(kMinTime);
BENCHMARK(BM_gethostbyname2_r)->MinTime(kMinTime);

void Print(const std::string& work, const std::string& side, const std::vector<double>& times) {
    for (const double ns : times) {
        std::printf("%s %s %.0f\n", work.c_str(), side.c_str(), ns);
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    const int rounds = RoundsArgument(argc, argv);
    std::vector<int> sizes;
    for (int i = 2; i < argc; ++i) {
        sizes.push_back(std::max(1, std::atoi(argv[i])));
    }
    if (sizes.empty()) {
        sizes = {1, 100, 1000, 10000};
    }
    BenchWindow window(argv[0]);
    form = window.form;
    SetText(form->HostEdit, kName);

    for (const int records : sizes) {
        WriteHosts(records);
        fitting = FittingBuffer(records);
        HostToAddressClick(form, form->HostGoButton);
        if (form->AddressEdit->text() != QStringLiteral("198.18.0.0")) {
            Fail("the handler did not show the first record");
        }
        Alternation runs;
        for (int round = 0; round < rounds; ++round) {
            runs.Measure("BM_Handler");
            runs.Measure("BM_Bare");
            QApplication::processEvents();
        }
        const std::string work = "forward_" + std::to_string(records);
        Print(work, "tervalo", runs.Times("BM_Handler"));
        Print(work, "bare", runs.Times("BM_Bare"));
        std::fflush(stdout);
    }

    WriteHosts(0);
    Alternation runs;
    for (int round = 0; round < rounds; ++round) {
        runs.Measure("BM_Guard");
        runs.Measure("BM_gethostbyname2_r");
    }
    Print("guard", "tervalo", runs.Times("BM_Guard"));
    Print("guard", "bare", runs.Times("BM_gethostbyname2_r"));
    std::fflush(stdout);
    return 0;
}
