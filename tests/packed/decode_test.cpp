// The unpacker's decoder, decode.S, against the model it transcribes, model.h, and the
// steps over the code it undoes, transform.h: transformed and coded by the packer's
// encoder, images of several kinds must come back byte for byte from both, and the real
// packed demo's payload must decode to the trimmed image. The steps themselves are held
// to what they must make of a few instructions.
#include <elf.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "encoder.h"
#include "file_bytes.h"
#include "model.h"
#include "unpacker_words.h"

using model::Bytes;

// decode.S with the C++ arguments, keeping the registers a C++ caller relies on
// (keep_registers.S, beside this file in the folder of the architecture).
extern "C" uint8_t* decode_keeping_registers(uint8_t* image, const uint8_t* payload,
                                             model::Counts* table);

namespace {

using model::Choice;
using model::Range;

// The payload the packer would write for image, with the steps this processor is
// offered over code, and the zeros the decoder reads past it.
Bytes payload_of(const Bytes& image, const std::vector<Choice>& models, Range code = {}) {
    const model::Header header = model::header_of(models, image.size(), code);
    Bytes payload = model::payload_of(
        header, model::encode(header, model::transformed(OFFERED, header, image)));
    payload.resize(payload.size() + 3, 0);
    return payload;
}

// What decode.S makes of a payload, and where it says the image ends.
struct Decoded {
    Bytes image;
    std::ptrdiff_t end;
};

Decoded decode_by_hand(const Bytes& payload) {
    const auto& header = *reinterpret_cast<const model::Header*>(payload.data());
    const auto size = static_cast<std::size_t>(model::image_size(header));
    Bytes buffer(model::kHistory + size + 16, 0); // 16 guard bytes that must stay 0
    // The table, and below it the room that the AArch64 decoder keeps its records in.
    constexpr std::size_t below = AARCH64_RECORDS / sizeof(model::Counts);
    std::vector<model::Counts> table(below + (std::size_t{1} << model::kTableBits));
    uint8_t* image = buffer.data() + model::kHistory;
    const uint8_t* end = decode_keeping_registers(image, payload.data(), table.data() + below);
    for (std::size_t i = size; i < size + 16; ++i) {
        EXPECT_EQ(image[i], 0) << "the decoder wrote past the image, at " << i;
    }
    return Decoded{Bytes(image, image + size), end - image};
}

Bytes decode_by_model(const Bytes& payload) {
    const auto& header = *reinterpret_cast<const model::Header*>(payload.data());
    return model::restored(
        OFFERED, header,
        model::decode(header, Bytes(payload.begin() + model::header_bytes(header), payload.end())));
}

Bytes noise(std::size_t size) {
    Bytes bytes;
    uint32_t state = 12345;
    for (std::size_t i = 0; i < size; ++i) {
        state = state * 1664525u + 1013904223u;
        bytes.push_back(static_cast<uint8_t>(state >> 24));
    }
    return bytes;
}

Bytes text(std::size_t size) {
    const std::string line = "the knot slides in, rests five seconds and slides out; ";
    Bytes bytes;
    while (bytes.size() < size) {
        bytes.insert(bytes.end(), line.begin(), line.end());
    }
    bytes.resize(size);
    return bytes;
}

// Bytes that read as x86-64 calls and RIP-relative operands wherever a step looks.
Bytes calls(std::size_t size) {
    const uint8_t pattern[] = {0xE8, 0x10, 0x00, 0x00, 0x00, 0xFF, 0x15, 0xF0, 0xFF, 0xFF, 0xFF,
                               0x48, 0x8B, 0x05, 0x00, 0x01, 0x00, 0x00, 0xE8, 0xE8, 0xE8};
    Bytes bytes;
    while (bytes.size() < size) {
        bytes.insert(bytes.end(), std::begin(pattern), std::end(pattern));
    }
    bytes.resize(size);
    return bytes;
}

TEST(Decode, GivesBackWhatTheModelCoded) {
    struct Case {
        const char* name;
        Bytes image;
        std::vector<Choice> models;
        Range code = {};
    };
    std::vector<Choice> all_sixteen;
    for (int k = 0; k < model::kMaxModels; ++k) {
        all_sixteen.push_back(Choice{static_cast<uint8_t>(k * 17), static_cast<uint8_t>(k % 8)});
    }
    const Case cases[] = {
        {"one byte", {0xA5}, {{0x00, 0}}},
        {"zeros", Bytes(3000, 0), {{0x00, 0}, {0x01, 3}}},
        {"ones in every bit", Bytes(700, 0xFF), {{0x03, 7}}},
        {"text", text(5000), {{0x00, 0}, {0x01, 2}, {0x03, 3}, {0x07, 1}}},
        {"noise", noise(4000), {{0xFF, 7}, {0x81, 0}, {0x00, 1}}},
        {"sixteen models", noise(1500), all_sixteen},
        {"the largest image", noise(0xFFFF), {{0x01, 0}}},
        // A code range, for the steps over it where this processor is offered them.
        {"calls, all code", calls(4000), {{0x01, 2}, {0x00, 0}}, {0, 3996}},
        {"calls, code inside", calls(3001), {{0x03, 1}}, {100, 2500}},
        {"noise, code inside", noise(3000), {{0x01, 0}}, {0, 2000}},
        {"one word of code", calls(64), {{0x01, 0}}, {8, 12}},
    };
    std::vector<Case> all(std::begin(cases), std::end(cases));
#if defined(__aarch64__)
    // Models that know the position in the word, which only the decoders for code of
    // four-byte instructions read, in the code: alone, beside the same mask without it,
    // and with every shift, on text whose bytes' positions shift against the words.
    std::vector<Choice> words;
    for (int k = 0; k < model::kMaxModels; ++k) {
        words.push_back(
            Choice{static_cast<uint8_t>(k * 23), static_cast<uint8_t>(k % 8), k % 2 == 0});
    }
    all.push_back({"position in the word", text(3001), {{0x00, 0, true}}, {0, 3000}});
    all.push_back({"with and without the position",
                   noise(2000),
                   {{0x01, 2, true}, {0x01, 2}, {0xF0, 7, true}},
                   {0, 2000}});
    all.push_back({"sixteen with positions", text(1999), words, {4, 1996}});
    all.push_back({"positions inside the code only",
                   calls(3000),
                   {{0x01, 2, true}, {0x00, 0, true}},
                   {400, 2000}});
#endif
    for (const Case& c : all) {
        SCOPED_TRACE(c.name);
        const Bytes payload = payload_of(c.image, c.models, c.code);
        EXPECT_EQ(decode_by_model(payload), c.image);
        const Decoded decoded = decode_by_hand(payload);
        EXPECT_EQ(decoded.image, c.image);
        EXPECT_EQ(decoded.end, static_cast<std::ptrdiff_t>(c.image.size()));
    }
}

// What each step makes of a few bytes, against the bytes worked out by hand: where it
// looks, what it takes, what it skips, and that its inverse gives the bytes back.
TEST(Transform, AbsoluteCalls) {
    struct Case {
        const char* name;
        Bytes image, expected;
        Range code;
    };
    const Case cases[] = {
        {"a call: its end's offset added",
         {0, 0xE8, 0x10, 0, 0, 0, 0},
         {0, 0xE8, 0x16, 0, 0, 0, 0},
         {1, 2}},
        {"RIP-relative, every register",
         {0x8B, 0x3D, 0xFE, 0xFF, 0xFF, 0xFF},
         {0x8B, 0x3D, 0x04, 0, 0, 0},
         {0, 2}},
        {"other ModRM forms left",
         {0x8B, 0x45, 1, 0, 0, 0, 0x8B, 0x04, 1, 0, 0, 0},
         {0x8B, 0x45, 1, 0, 0, 0, 0x8B, 0x04, 1, 0, 0, 0},
         {0, 8}},
        {"a displacement's bytes are not looked at",
         {0xE8, 0xE8, 0xE8, 0xE8, 0xE8, 0xE8, 0, 0, 0, 0},
         {0xE8, 0xED, 0xE8, 0xE8, 0xE8, 0xE8, 0x0A, 0, 0, 0},
         {0, 6}},
        {"a carry through the bytes", {0xE8, 0xFF, 0xFF, 0, 0}, {0xE8, 0x04, 0, 1, 0}, {0, 1}},
        {"the last byte of the code starts one",
         {0, 0, 0xE8, 0, 0, 0, 0},
         {0, 0, 0xE8, 7, 0, 0, 0},
         {2, 3}},
        {"outside the code, nothing",
         {0xE8, 0, 0, 0, 0, 0xE8, 0, 0, 0, 0},
         {0xE8, 0, 0, 0, 0, 0xE8, 0, 0, 0, 0},
         {1, 5}},
        {"an empty range, nothing", {0xE8, 0, 0, 0, 0}, {0xE8, 0, 0, 0, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes image = c.image;
        model::absolute_calls(image.data(), static_cast<uint32_t>(c.code.start),
                              static_cast<uint32_t>(c.code.end), false);
        EXPECT_EQ(image, c.expected);
        model::absolute_calls(image.data(), static_cast<uint32_t>(c.code.start),
                              static_cast<uint32_t>(c.code.end), true);
        EXPECT_EQ(image, c.image);
    }
}

TEST(Transform, OpcodeFirst) {
    Bytes image = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
    model::opcode_first(image.data(), 4, 14); // the part word at the end is left
    EXPECT_EQ(image, (Bytes{1, 2, 3, 4, 8, 7, 6, 5, 12, 11, 10, 9, 13, 14}));
    model::opcode_first(image.data(), 4, 14);
    EXPECT_EQ(image, (Bytes{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
}

Bytes read_file(const char* path) {
    Bytes bytes;
    EXPECT_TRUE(file_bytes::read(path, bytes)) << "cannot read " << path;
    return bytes;
}

// The packed demo in the build is the unpacker's loaded bytes, then the payload, which
// decodes to the unpacker's words followed by the trimmed image. Code in the words runs
// where it is decoded, which on some processors the decoder makes it fit to do over the
// code's range only (layout.h's RUNS_IN_RANGE).
TEST(Decode, UnpacksThePackedDemoToTheTrimmedImage) {
    const Bytes stub = read_file(OMBRIVEL_UNPACKER);
    Elf64_Ehdr header;
    Elf64_Phdr segment;
    ASSERT_GE(stub.size(), sizeof header);
    std::memcpy(&header, stub.data(), sizeof header);
    ASSERT_GE(stub.size(), header.e_phoff + sizeof segment);
    std::memcpy(&segment, stub.data() + header.e_phoff, sizeof segment);
    const Bytes file = read_file(OMBRIVEL_PACKED);
    ASSERT_GT(file.size(), segment.p_filesz);
    Bytes payload(file.begin() + static_cast<long>(segment.p_filesz), file.end());
    payload.resize(payload.size() + 3, 0);
    unpacker_words::Words words;
    ASSERT_TRUE(unpacker_words::read(stub, words));
    ASSERT_FALSE(words.bytes.empty());
    const Bytes expected = unpacker_words::with_words(read_file(OMBRIVEL_PACKED_IMAGE), words);
    EXPECT_EQ(decode_by_model(payload), expected);
    EXPECT_EQ(decode_by_hand(payload).image, expected);
    if (words.has_code && RUNS_IN_RANGE) {
        const auto& coded = *reinterpret_cast<const model::Header*>(payload.data());
        EXPECT_LE(static_cast<std::size_t>(model::code_start(coded)), words.code);
        EXPECT_GE(static_cast<std::size_t>(model::code_end(coded)), words.bytes.size());
    }
}

} // namespace
