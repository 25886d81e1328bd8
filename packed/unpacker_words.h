// The unpacker's words: its lines on stderr (and whatever else it reads only after
// decoding), which it keeps in the section .words of its ELF file rather than in the
// code. The packer codes them after the image, where the model knows their text from
// the image's own lines, and the unpacker finds them from the end of what it decoded.
#pragma once

#include <elf.h>

#include <cstring>
#include <string>

#include "file_bytes.h"

namespace unpacker_words {

using file_bytes::Bytes;

constexpr const char* kSection = ".words";

// The bytes of the section .words of the ELF file unpacker; false if it has none or is
// not a whole 64-bit ELF file.
inline bool read(const Bytes& unpacker, Bytes& words) {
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
            words.assign(unpacker.begin() + static_cast<long>(s.sh_offset),
                         unpacker.begin() + static_cast<long>(s.sh_offset + s.sh_size));
            return true;
        }
    }
    return false;
}

// What the unpacker decodes: the image, then its words.
inline Bytes with_words(Bytes image, const Bytes& words) {
    image.insert(image.end(), words.begin(), words.end());
    return image;
}

} // namespace unpacker_words
