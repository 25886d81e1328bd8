// The steps that make the image's code more alike for the model before the packer codes
// it, each with its inverse, which the unpacker's decoder (decode.S) runs after
// decoding. Each works on the code's range that the header gives, [start, end), and an
// empty range leaves the image as it is. Which steps a processor is offered is in
// layout.h; the header's range says whether this image takes them.
//
// Header only and freestanding, so that a test can hold the decoder to it bit for bit.
#pragma once

#include <stdint.h>
#include <string.h>

#include "model.h"

namespace model {

// x86-64: a call's target and a RIP-relative operand are written as displacements from
// the instruction's end, so the same target reads differently at every site. After each
// byte in the range that is E8 (a call) or a ModRM byte of RIP-relative form
// ((b & 0xC7) == 5), the four bytes are taken as such a displacement and made relative
// to the image's start instead (the instruction taken to end after them), and the scan
// goes on after them. Any byte that looks so is taken, opcode or not: the inverse sees
// the same bytes in the same places, so it takes the same ones. The last four bytes can
// start no displacement: end + 4 <= the image's size.
inline void absolute_calls(uint8_t* image, uint32_t start, uint32_t end, bool undo) {
    for (uint32_t i = start; i < end;) {
        const uint8_t b = image[i++];
        if (b == 0xE8 || (b & 0xC7) == 5) {
            uint32_t word;
            memcpy(&word, image + i, 4);
            word = undo ? word - (i + 4) : word + (i + 4);
            memcpy(image + i, &word, 4);
            i += 4;
        }
    }
}

// AArch64: an instruction word's opcode is in its high bits, stored last. Each word in
// the range has its bytes reversed, so that the opcode byte comes first and the model
// sees it before the operands. Its own inverse; start and end are on words.
inline void opcode_first(uint8_t* image, uint32_t start, uint32_t end) {
    for (uint32_t i = start; i + 4 <= end; i += 4) {
        const uint8_t b0 = image[i], b1 = image[i + 1];
        image[i] = image[i + 3], image[i + 1] = image[i + 2];
        image[i + 2] = b1, image[i + 3] = b0;
    }
}

// The steps that `offered` (layout.h's OFFER_ bits) names, over the header's range:
// the packer's forward, or the decoder's inverse.
inline void transform(int offered, const Header& header, uint8_t* image, bool undo) {
    const auto start = static_cast<uint32_t>(code_start(header));
    const auto end = static_cast<uint32_t>(code_end(header));
    if (offered & OFFER_ABSOLUTE_CALLS) {
        absolute_calls(image, start, end, undo);
    }
    if (offered & OFFER_OPCODE_FIRST) {
        opcode_first(image, start, end);
    }
}

} // namespace model
