// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// The yardstick of the lookup benchmarks: glibc's reentrant forward lookup
// called bare, as the resolver layer calls it, without a handler around it.
#ifndef TERVALO_BENCH_BARE_LOOKUP_H
#define TERVALO_BENCH_BARE_LOOKUP_H

#include <benchmark/benchmark.h>
#include <netdb.h>

#include <vector>

// gethostbyname2_r for IPv4 into `buffer`; its return code (ERANGE: the
// buffer is too small).
int BareLookup(const char* name, std::vector<char>& buffer, hostent** answer);

// BareLookup of "localhost" from the hosts file, with a buffer of the
// resolver layer's first size, for BENCHMARK().
void BM_gethostbyname2_r(benchmark::State& state);

#endif
