// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
#include "alternate.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

// Runs exactly one benchmark: the anchors keep a name from also matching longer ones that merely
// contain it.
void Alternation::Measure(const std::string& name) {
    // Must be set before the run, during which ReportRuns is called back and files its times under
    // this name.
    current_ = name;
    // The name carries a "/min_time:" suffix.
    if (benchmark::RunSpecifiedBenchmarks(this, "^" + name + "(/|$)") != 1) {
        std::fprintf(stderr, "bench: no benchmark %s\n", name.c_str());
        std::exit(1);
    }
}

void Alternation::ReportRuns(const std::vector<Run>& runs) {
    for (const Run& run : runs) {
        if (run.error_occurred) {
            std::fprintf(stderr, "bench: %s failed: %s\n", run.benchmark_name().c_str(),
                         run.error_message.c_str());
            std::exit(1);
        }
        times_[current_].push_back(run.GetAdjustedRealTime());
    }
}

int RoundsArgument(int argc, char* argv[]) {
    // Text that is not a number gives 0 from atoi, which becomes one round.
    return argc > 1 ? std::max(1, std::atoi(argv[1])) : 31;
}

double Quantile(std::vector<double> values, double share) {
    std::sort(values.begin(), values.end());
    // For 31 values and share 0.1, ceil(3.1) is rank 4, index 3; the clamp lets share 0 give the
    // smallest.
    const auto rank =
        static_cast<std::size_t>(std::ceil(share * static_cast<double>(values.size())));
    return values[std::clamp<std::size_t>(rank, 1, values.size()) - 1];
}
