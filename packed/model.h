// The compression model: the packer codes the demo with it, and the unpacker
// (decode.S, a transcription of this file) decodes it, so both must make the same
// prediction for every bit.
//
// The image is coded bit by bit, each byte's high bit first, with a binary arithmetic
// coder. A bit's probability comes from a handful of context models. Model k looks at
// the bytes among the previous eight that its mask selects (bit j: the byte j + 1 back)
// and at the bits of the current byte seen so far, and keeps two counts for that
// context: the zeros and the ones seen in it. The models' counts are summed with weights
// of 2^shift, doubled for each bit value a context has not seen yet. A model may also
// know the byte's position in its four-byte word, which tells the parts of a
// fixed-width instruction apart, inside the code's range that the header gives; only
// decoders for such code read that flag, so the packer offers it only there (layout.h
// says what each processor is offered). Integer arithmetic
// throughout: the same on every machine and from every compiler.
//
// Header only and freestanding, so that a test can hold the unpacker to it bit for bit.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "layout.h"

namespace model {

constexpr int kTableBits = MODEL_TABLE_BITS;
constexpr int kMaxModels = MODEL_MAX_MODELS;
constexpr int kHistory = MODEL_HISTORY;
constexpr uint32_t kMultiplier = MODEL_MULTIPLIER;
constexpr int kMaxImage = MODEL_MAX_IMAGE;

// What the unpacker is told, just before the coded bits (layout.h): the image size, the
// code's range, then each model's shift and mask, the last shift marked to end the list.
constexpr uint8_t kLastModel = 1 << SHIFT_LAST_BIT;
// In a shift byte: the model's context has the byte's position in its 32-bit word.
constexpr uint8_t kWordPosition = 1 << SHIFT_WORD_BIT;
// In a shift byte: the shift itself.
constexpr uint8_t kShiftBits = SHIFT_BITS;

// Whether the header gives the code's range as its start and length, which is what
// the processor's decoder reads more cheaply, rather than its start and end.
#if defined(OFFERED) && (OFFERED & OFFER_CODE_LENGTH)
constexpr bool kCodeLength = true;
#else
constexpr bool kCodeLength = false;
#endif

struct Header {
    uint8_t size[2];               // image bytes
    uint8_t code_start[2];         // the code's first byte; empty if start == end
    uint8_t code_bound[2];         // the byte after the code, or its length (kCodeLength)
    uint8_t model[2 * kMaxModels]; // each model's shift byte, then its mask
};
static_assert(offsetof(Header, size) == HEADER_SIZE && offsetof(Header, model) == HEADER_MODELS &&
                  offsetof(Header, code_start) == HEADER_CODE_START &&
                  offsetof(Header, code_bound) == HEADER_CODE_BOUND,
              "the header as layout.h gives it");
static_assert(MODEL_SHIFT + MODEL_MASK == 1, "a model's two bytes, each once");

inline int two_bytes(const uint8_t* at) {
    return at[0] | at[1] << 8;
}

inline int image_size(const Header& header) {
    return two_bytes(header.size);
}

// The code's range [start, end) in the image.
inline int code_start(const Header& header) {
    return two_bytes(header.code_start);
}
inline int code_end(const Header& header) {
    return two_bytes(header.code_bound) + (kCodeLength ? code_start(header) : 0);
}

inline int model_count(const Header& header) {
    int count = 1;
    while (!(header.model[2 * (count - 1) + MODEL_SHIFT] & kLastModel)) {
        ++count;
    }
    return count;
}

inline int header_bytes(const Header& header) {
    return HEADER_MODELS + 2 * model_count(header);
}

using Counts = uint8_t[2];

// The context slot of the model with `mask` and shift byte `shift` for the byte at `at`
// (kHistory readable bytes before it), the image's byte `position`, whose bits seen so
// far, behind a leading 1, are `partial`.
inline uint32_t slot(uint32_t mask, uint32_t shift, uint32_t position, const uint8_t* at,
                     uint32_t partial) {
    uint32_t hash = mask << 8;
    if (shift & kWordPosition) {
        hash |= (4 | (position & 3)) << 16;
    }
    for (int j = 0; mask >> j != 0; ++j) {
        if (mask >> j & 1) {
            hash = (hash ^ at[-1 - j]) * kMultiplier;
        }
    }
    return ((hash ^ partial) * kMultiplier) >> (32 - kTableBits);
}

// The models' weighted counts of zeros and ones.
struct Sums {
    uint32_t zeros, ones;
};

// Adds one model's counts to sums. A context that has seen only one bit value makes a
// strong prediction; one that has seen neither pulls toward even odds.
inline void add(Sums& sums, const Counts& counts, uint32_t shift) {
    const uint32_t n0 = counts[0], n1 = counts[1];
    shift += (n0 == 0) + (n1 == 0);
    sums.zeros += (32 * n0 + 1) << shift;
    sums.ones += (32 * n1 + 1) << shift;
}

// The probability that the bit is a one, in 16-bit fixed point: always below 1, as the
// coder needs, and possibly 0, which the coder takes as just above it.
inline uint32_t probability(const Sums& sums) {
    return static_cast<uint32_t>((uint64_t{sums.ones} << 16) / (sums.zeros + sums.ones));
}

// Counts bit in a context: one more of it, up to 255, and the other count a quarter,
// rounding up, so that a context follows a change quickly but keeps a trace of the old.
inline void count(Counts& counts, int bit) {
    if (counts[bit] < 255) {
        ++counts[bit];
    }
    counts[!bit] = static_cast<uint8_t>((counts[!bit] + 3) / 4);
}

// The coder's interval [low, high] is split for a bit of probability p of a one: the
// ones take the lower part, up to and with the returned middle.
inline uint32_t middle(uint32_t low, uint32_t high, uint32_t p) {
    return low + static_cast<uint32_t>((uint64_t{high - low} * p) >> 16);
}

// Whether the interval's top bytes agree, so that one is settled and can be shifted out.
inline bool settled(uint32_t low, uint32_t high) {
    return ((low ^ high) & 0xFF000000u) == 0;
}

// Runs the models over the image, bit by bit, asking coder for each bit:
//   int Coder::bit(uint32_t p, int actual)
// returns the bit, given the probability p of a one and, when packing, the actual bit.
// The image is written back byte by byte, so an unpacker fills it as it goes. `image`
// has kHistory zero bytes before it; `table` holds 2^kTableBits zeroed counts.
template <class Coder>
void run(const Header& header, uint8_t* image, Counts* table, Coder& coder) {
    Counts* slots[kMaxModels];
    const int size = image_size(header);
    const int models = model_count(header);
    const int start = code_start(header), end = code_end(header);
    for (int i = 0; i < size; ++i) {
        // Outside the code, a position in the word means nothing.
        const uint32_t known = i >= start && i < end ? 0xFF : 0xFF & ~kWordPosition;
        uint32_t partial = 1;
        for (int b = 7; b >= 0; --b) {
            Sums sums{0, 0};
            for (int k = 0; k < models; ++k) {
                const uint32_t shift = header.model[2 * k + MODEL_SHIFT] & known;
                slots[k] = &table[slot(header.model[2 * k + MODEL_MASK], shift,
                                       static_cast<uint32_t>(i), image + i, partial)];
                add(sums, *slots[k], shift & kShiftBits);
            }
            const int bit = coder.bit(probability(sums), image[i] >> b & 1);
            for (int k = 0; k < models; ++k) {
                count(*slots[k], bit);
            }
            partial = partial * 2 + static_cast<uint32_t>(bit);
        }
        image[i] = static_cast<uint8_t>(partial);
    }
}

// Decodes the coded bytes. It reads up to three bytes past them, which must be zero.
// The interval starts empty, so that the settling before the first bit shifts in the
// first four bytes, as the settling before every bit shifts in the bytes it settles.
struct Decoder {
    const uint8_t* in;
    uint32_t low = 0, high = 0, x = 0;

    explicit Decoder(const uint8_t* coded) : in(coded) {}
    int bit(uint32_t p, int) {
        while (settled(low, high)) {
            low <<= 8;
            high = high << 8 | 255;
            x = x << 8 | *in++;
        }
        const uint32_t mid = middle(low, high, p);
        const int bit = x <= mid;
        if (bit) {
            high = mid;
        } else {
            low = mid + 1;
        }
        return bit;
    }
};

} // namespace model
