// The packing side of the model, for the packer and its tests: the encoder (model.h's
// Decoder reversed), the header for a set of models, the image's transforms (transform.h)
// done and undone, and whole images coded and decoded.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "file_bytes.h"
#include "model.h"
#include "transform.h"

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

using file_bytes::Bytes;

// One model as the header names it.
struct Choice {
    uint8_t mask, shift;
    bool word = false; // the context has the byte's position in its 32-bit word
};

// The code's bytes in an image, [start, end); empty where start == end.
struct Range {
    std::size_t start = 0, end = 0;
};

inline void put_two_bytes(uint8_t* at, std::size_t value) {
    at[0] = static_cast<uint8_t>(value);
    at[1] = static_cast<uint8_t>(value >> 8);
}

// The header for an image of size bytes, its code in `code`, coded with models (at
// least one).
inline Header header_of(const std::vector<Choice>& models, std::size_t size, Range code = {}) {
    Header header{};
    put_two_bytes(header.size, size);
    put_two_bytes(header.code_start, code.start);
    put_two_bytes(header.code_bound, kCodeLength ? code.end - code.start : code.end);
    for (std::size_t k = 0; k < models.size(); ++k) {
        header.model[2 * k + MODEL_MASK] = models[k].mask;
        header.model[2 * k + MODEL_SHIFT] =
            static_cast<uint8_t>(models[k].shift | (models[k].word ? kWordPosition : 0));
    }
    header.model[2 * (models.size() - 1) + MODEL_SHIFT] |= kLastModel;
    return header;
}

// The image as the packer codes it: with the steps that `offered` names done over the
// header's code range.
inline Bytes transformed(int offered, const Header& header, Bytes image) {
    transform(offered, header, image.data(), false);
    return image;
}

// A decoded image with those steps undone, as the decoder gives it back.
inline Bytes restored(int offered, const Header& header, Bytes image) {
    transform(offered, header, image.data(), true);
    return image;
}

// The image with the zero history before it that the model reads.
inline Bytes with_history(const Bytes& image) {
    Bytes buffer(kHistory + image.size(), 0);
    std::copy(image.begin(), image.end(), buffer.begin() + kHistory);
    return buffer;
}

// The coded bytes of image, with `table`, 2^kTableBits zeroed counts, which it leaves
// used.
inline Bytes encode(const Header& header, const Bytes& image, Counts* table) {
    Bytes buffer = with_history(image);
    Encoder encoder;
    run(header, buffer.data() + kHistory, table, encoder);
    encoder.finish();
    return encoder.out;
}

// The coded bytes of image.
inline Bytes encode(const Header& header, const Bytes& image) {
    std::vector<Counts> table(std::size_t{1} << kTableBits);
    return encode(header, image, table.data());
}

// The image that coded bytes decode to, by model.h itself.
inline Bytes decode(const Header& header, Bytes coded) {
    coded.resize(coded.size() + 3, 0); // the zeros the decoder reads past the end
    std::vector<Counts> table(std::size_t{1} << kTableBits);
    Bytes buffer(kHistory + static_cast<std::size_t>(image_size(header)), 0);
    Decoder decoder(coded.data());
    run(header, buffer.data() + kHistory, table.data(), decoder);
    return Bytes(buffer.begin() + kHistory, buffer.end());
}

// What the packer appends to the unpacker: the header's bytes, then the coded bytes.
inline Bytes payload_of(const Header& header, const Bytes& coded) {
    const auto* raw = reinterpret_cast<const uint8_t*>(&header);
    Bytes payload(raw, raw + header_bytes(header));
    payload.insert(payload.end(), coded.begin(), coded.end());
    return payload;
}

} // namespace model
