// The coder's encoding side, for the packer and the tests: model.h's Decoder reversed.
#pragma once

#include <cstdint>
#include <vector>

#include "model.h"

namespace model {

struct Encoder {
    std::vector<uint8_t> out;
    uint32_t low = 0, high = 0xFFFFFFFFu;

    int bit(uint32_t p, int actual) {
        const uint32_t mid = middle(low, high, p);
        if (actual) {
            high = mid;
        } else {
            low = mid + 1;
        }
        while (settled(low, high)) {
            out.push_back(static_cast<uint8_t>(high >> 24));
            low <<= 8;
            high = high << 8 | 255;
        }
        return actual;
    }
    // One byte that, followed by the zeros the decoder reads, lies in the interval.
    void finish() { out.push_back(static_cast<uint8_t>(high >> 24)); }
};

} // namespace model
