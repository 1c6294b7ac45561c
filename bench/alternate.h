// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Google Benchmark's registered benchmarks run one at a time, by name, so
// that a program and its yardstick alternate run by run; each run's real
// time per iteration is kept.
#ifndef TERVALO_BENCH_ALTERNATE_H
#define TERVALO_BENCH_ALTERNATE_H

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

class Alternation : public benchmark::BenchmarkReporter {
public:
    // Runs the benchmark registered as `name` once; ends the program if it
    // fails or is not there.
    void Measure(const std::string& name);
    // Nanoseconds per iteration of each run so far.
    const std::vector<double>& Times(const std::string& name) { return times_[name]; }

    bool ReportContext(const Context& /*context*/) override { return true; }
    void ReportRuns(const std::vector<Run>& runs) override;

private:
    std::string current_;
    std::map<std::string, std::vector<double>> times_;
};

// The value below which `share` of the values lie (nearest rank).
double Quantile(std::vector<double> values, double share);

// The least time of each run, in seconds.
inline constexpr double kMinTime = 0.02;

// The number of rounds: the program's first argument, 31 without one.
int RoundsArgument(int argc, char* argv[]);

#endif
