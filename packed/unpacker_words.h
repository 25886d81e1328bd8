// The unpacker's words: its lines on stderr and whatever else it needs only after
// decoding (on some processors the code that runs then), which it keeps in the section
// .words of its ELF file rather than in its loaded bytes. The packer codes them after the
// image, where the model knows their text from the image's own lines, and the unpacker
// finds them from the end of what it decoded.
#pragma once

#include <elf.h>

#include <cstring>
#include <string>

#include "file_bytes.h"

namespace unpacker_words {

using file_bytes::Bytes;

constexpr const char* kSection = ".words";

// The section's bytes, and the alignment they need where they are decoded: code in them
// must start on a whole instruction.
struct Words {
    Bytes bytes;
    std::size_t alignment = 1;
};

// The section .words of the ELF file unpacker; false if it has none or is not a whole
// 64-bit ELF file.
inline bool read(const Bytes& unpacker, Words& words) {
    Elf64_Ehdr header;
    if (unpacker.size() < sizeof header) {
        return false;
    }
    std::memcpy(&header, unpacker.data(), sizeof header);
    const auto section = [&](std::size_t k, Elf64_Shdr& out) {
        const std::size_t at = header.e_shoff + k * sizeof out;
        if (k >= header.e_shnum || at + sizeof out > unpacker.size()) {
            return false;
        }
        std::memcpy(&out, unpacker.data() + at, sizeof out);
        return out.sh_type == SHT_NOBITS || out.sh_offset + out.sh_size <= unpacker.size();
    };
    Elf64_Shdr names;
    if (!section(header.e_shstrndx, names) || names.sh_type != SHT_STRTAB) {
        return false;
    }
    const std::string table(unpacker.begin() + static_cast<long>(names.sh_offset),
                            unpacker.begin() + static_cast<long>(names.sh_offset + names.sh_size));
    for (std::size_t k = 0; k < header.e_shnum; ++k) {
        Elf64_Shdr s;
        if (!section(k, s)) {
            return false;
        }
        if (s.sh_name < table.size() && table.c_str() + s.sh_name == std::string(kSection) &&
            s.sh_type == SHT_PROGBITS) {
            words.bytes.assign(unpacker.begin() + static_cast<long>(s.sh_offset),
                               unpacker.begin() + static_cast<long>(s.sh_offset + s.sh_size));
            words.alignment = s.sh_addralign > 1 ? s.sh_addralign : 1;
            return true;
        }
    }
    return false;
}

// What the unpacker decodes: the image, zeros up to the words' alignment (the image is
// decoded from an address so aligned), then its words. The zeros are written with the
// image to the memory file, after the end of its last segment, where nothing reads them.
inline Bytes with_words(Bytes image, const Words& words) {
    image.resize((image.size() + words.alignment - 1) / words.alignment * words.alignment, 0);
    image.insert(image.end(), words.bytes.begin(), words.bytes.end());
    return image;
}

} // namespace unpacker_words
