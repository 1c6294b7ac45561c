// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// What a "GO" lookup costs beyond the resolver call it makes, in
// nanoseconds: each handler on the real main window against the bare
// reentrant resolver call on the same input, in the same process, measured
// round by round, alternately.
//
//   lookup_bench [rounds]
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <QApplication>
#include <QPushButton>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "alternate.h"
#include "bare_lookup.h"
#include "bench_window.h"
#include "controls.h"
#include "resolver_glibc.h"

namespace {

MainForm* form = nullptr;

void BM_HostToAddressClick(benchmark::State& state) {
    SetText(form->HostEdit, "localhost");
    for (auto _ : state) {
        HostToAddressClick(form, form->HostGoButton);
    }
}

void BM_AddressToHostClick(benchmark::State& state) {
    SetText(form->AddressEdit, "127.0.0.1");
    for (auto _ : state) {
        AddressToHostClick(form, form->AddressGoButton);
    }
}

void BM_gethostbyaddr_r(benchmark::State& state) {
    in_addr address{};
    address.s_addr = htonl(INADDR_LOOPBACK);
    for (auto _ : state) {
        hostent storage{};
        hostent* answer = nullptr;
        int error = 0;
        // The handler's first try, the same size.
        char buffer[kFirstAnswerBuffer];
        gethostbyaddr_r(&address, sizeof address, AF_INET, &storage, buffer, sizeof buffer, &answer,
                        &error);
        benchmark::DoNotOptimize(answer);
    }
}

BENCHMARK(BM_HostToAddressClick)->MinTime(kMinTime);
BENCHMARK(BM_gethostbyname2_r)->MinTime(kMinTime);
BENCHMARK(BM_AddressToHostClick)->MinTime(kMinTime);
BENCHMARK(BM_gethostbyaddr_r)->MinTime(kMinTime);

}  // namespace

int main(int argc, char* argv[]) {
    const int rounds = RoundsArgument(argc, argv);
    BenchWindow window(argv[0]);
    form = window.form;
    const std::vector<std::pair<std::string, std::string>> pairs = {
        {"BM_HostToAddressClick", "BM_gethostbyname2_r"},
        {"BM_AddressToHostClick", "BM_gethostbyaddr_r"},
    };
    Alternation runs;
    for (int round = 0; round < rounds; ++round) {
        for (const auto& [ours, bare] : pairs) {
            runs.Measure(ours);
            runs.Measure(bare);
        }
        // What the handlers asked to repaint is painted between rounds.
        QApplication::processEvents();
    }

    // The overhead is what a round's handler took beyond the bare call of
    // the same round: nanoseconds a user cannot see, but can be kept small.
    for (const auto& [ours, bare] : pairs) {
        const std::vector<double>& a = runs.Times(ours);
        const std::vector<double>& b = runs.Times(bare);
        std::vector<double> overhead;
        for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
            overhead.push_back(a[i] - b[i]);
        }
        std::printf("%-18s %6.0f ns, %-16s %6.0f ns: overhead %5.0f ns (p10-p90 %.0f-%.0f)\n",
                    ours.substr(3).c_str(), Quantile(a, 0.5), bare.substr(3).c_str(),
                    Quantile(b, 0.5), Quantile(overhead, 0.5), Quantile(overhead, 0.1),
                    Quantile(overhead, 0.9));
    }
    std::fflush(stdout);
    return 0;
}
