// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
#include "bare_lookup.h"

#include <sys/socket.h>

#include "resolver_glibc.h"

int BareLookup(const char* name, std::vector<char>& buffer, hostent** answer) {
    hostent storage{};
    int error = 0;
    return gethostbyname2_r(name, AF_INET, &storage, buffer.data(), buffer.size(), answer, &error);
}

void BM_gethostbyname2_r(benchmark::State& state) {
    // Allocated once, outside the timed loop, so that the iterations measure the lookup and not
    // the vector's allocation.
    std::vector<char> buffer(kFirstAnswerBuffer);
    for (auto _ : state) {
        hostent* answer = nullptr;
        BareLookup("localhost", buffer, &answer);
        // Keeps the compiler from treating the answer as unused.
        benchmark::DoNotOptimize(answer);
    }
}
