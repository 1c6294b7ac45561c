// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo fuzzer: the seconds text of any elapsed time, NaN, infinities,
// subnormals and huge values included.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "elapsed.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    double elapsed = 0.0;
    std::memcpy(&elapsed, data, size < sizeof elapsed ? size : sizeof elapsed);

    const std::string text = ElapsedText(elapsed);
    // Empty, or a seconds field: "0" to "59", no sign, no leading zero.
    if (!text.empty()) {
        const bool digits =
            text.size() <= 2 && text.find_first_not_of("0123456789") == std::string::npos;
        if (!digits || (text.size() == 2 && text[0] == '0') || std::stoi(text) > 59) {
            std::abort();
        }
    }
    // Any time at all that has passed has a seconds field.
    if (elapsed >= 0.0 && elapsed <= 1e300 && text.empty()) {
        std::abort();
    }
    return 0;
}
