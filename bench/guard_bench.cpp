// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// What the nsswitch guard costs a lookup while nsswitch.conf stays as it
// is, in nanoseconds, against its floor (one stat of the file) and against
// the bare lookup it guards, measured round by round, alternately.
//
//   guard_bench [rounds]
#include <benchmark/benchmark.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

#include "alternate.h"
#include "bare_lookup.h"
#include "nss_hosts.h"

namespace {

// The three registered benchmarks are run by name through one Alternation, in the same order
// within each round, so entry i of every series comes from round i. That lets main subtract and
// divide the series entry by entry before it takes medians and the 10th and 90th percentiles. The
// guard must have run once before the rounds start, or the first timing would include reading the
// file.
void BM_ConfigureHostsLookup(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(ConfigureHostsLookup());
    }
}

void BM_stat(benchmark::State& state) {
    for (auto _ : state) {
        struct stat file = {};
        benchmark::DoNotOptimize(stat("/etc/nsswitch.conf", &file));
    }
}

BENCHMARK(BM_ConfigureHostsLookup)->MinTime(kMinTime);
BENCHMARK(BM_stat)->MinTime(kMinTime);
BENCHMARK(BM_gethostbyname2_r)->MinTime(kMinTime);

}  // namespace

int main(int argc, char* argv[]) {
    const int rounds = RoundsArgument(argc, argv);
    int benchArgc = 1;
    benchmark::Initialize(&benchArgc, argv);
    // The first call reads the file and hands glibc its services.
    if (!ConfigureHostsLookup()) {
        std::printf("the hosts line of /etc/nsswitch.conf resolves nothing: nothing to measure\n");
        return 0;
    }
    const std::vector<std::string> names = {"BM_ConfigureHostsLookup", "BM_stat",
                                            "BM_gethostbyname2_r"};
    Alternation alternation;
    for (int round = 0; round < rounds; ++round) {
        for (const std::string& name : names) {
            alternation.Measure(name);
        }
    }
    const std::vector<double>& guard = alternation.Times("BM_ConfigureHostsLookup");
    const std::vector<double>& floor = alternation.Times("BM_stat");
    const std::vector<double>& lookup = alternation.Times("BM_gethostbyname2_r");
    std::vector<double> beyondStat;
    std::vector<double> share;
    for (std::size_t i = 0; i < guard.size() && i < floor.size() && i < lookup.size(); ++i) {
        beyondStat.push_back(guard[i] - floor[i]);
        share.push_back(guard[i] / lookup[i]);
    }
    std::printf("guard, file unchanged %6.0f ns (p10-p90 %.0f-%.0f)\n", Quantile(guard, 0.5),
                Quantile(guard, 0.1), Quantile(guard, 0.9));
    std::printf("one stat of the file  %6.0f ns (p10-p90 %.0f-%.0f); the guard beyond it %.0f ns\n",
                Quantile(floor, 0.5), Quantile(floor, 0.1), Quantile(floor, 0.9),
                Quantile(beyondStat, 0.5));
    std::printf(
        "gethostbyname2_r(\"localhost\") %6.0f ns; the guard %.3f of it (p10-p90 %.3f-%.3f)\n",
        Quantile(lookup, 0.5), Quantile(share, 0.5), Quantile(share, 0.1), Quantile(share, 0.9));
    return 0;
}
