// The unpacker's words: its lines on stderr and whatever else it needs only after
// decoding (on some processors the code that runs then), which it keeps in the section
// .words of its ELF file rather than in its loaded bytes. The packer codes them before
// the image, and the unpacker finds them at the start of what it decoded.
#pragma once

#include <elf.h>

#include <cstring>
#include <string>
#include <vector>

#include "file_bytes.h"

namespace unpacker_words {

using file_bytes::Bytes;

constexpr const char* kSection = ".words";

constexpr const char* kCode = "words_code"; // the symbol where code starts in them

// The section's bytes, the alignment they need where they are decoded, and where the
// code starts in them, if they hold code, which runs where it is decoded.
struct Words {
    Bytes bytes;
    std::size_t alignment = 1;
    bool has_code = false;
    std::size_t code = 0;
};

// The section .words of the ELF file unpacker, and its symbol kCode; false if it has no
// such section or is not a whole 64-bit ELF file.
inline bool read(const Bytes& unpacker, Words& words) {
    Elf64_Ehdr header;
    if (unpacker.size() < sizeof header) {
        return false;
    }
    std::memcpy(&header, unpacker.data(), sizeof header);
    std::vector<Elf64_Shdr> sections(header.e_shnum);
    for (std::size_t k = 0; k < sections.size(); ++k) {
        Elf64_Shdr& s = sections[k];
        const std::size_t at = header.e_shoff + k * sizeof s;
        if (at + sizeof s > unpacker.size()) {
            return false;
        }
        std::memcpy(&s, unpacker.data() + at, sizeof s);
        if (s.sh_type != SHT_NOBITS && s.sh_offset + s.sh_size > unpacker.size()) {
            return false;
        }
    }
    const auto text = [&](std::size_t k) {
        const Elf64_Shdr& s = sections.at(k);
        return std::string(unpacker.begin() + static_cast<long>(s.sh_offset),
                           unpacker.begin() + static_cast<long>(s.sh_offset + s.sh_size));
    };
    if (header.e_shstrndx >= sections.size()) {
        return false;
    }
    const std::string names = text(header.e_shstrndx);
    std::size_t index = 0;
    while (index < sections.size() &&
           !(sections[index].sh_type == SHT_PROGBITS && sections[index].sh_name < names.size() &&
             names.c_str() + sections[index].sh_name == std::string(kSection))) {
        ++index;
    }
    if (index == sections.size()) {
        return false;
    }
    const Elf64_Shdr& found = sections[index];
    words.bytes.assign(unpacker.begin() + static_cast<long>(found.sh_offset),
                       unpacker.begin() + static_cast<long>(found.sh_offset + found.sh_size));
    words.alignment = found.sh_addralign > 1 ? found.sh_addralign : 1;
    for (const Elf64_Shdr& symbols : sections) {
        if (symbols.sh_type != SHT_SYMTAB || symbols.sh_link >= sections.size()) {
            continue;
        }
        const std::string strings = text(symbols.sh_link);
        for (std::size_t at = 0; at + sizeof(Elf64_Sym) <= symbols.sh_size;
             at += sizeof(Elf64_Sym)) {
            Elf64_Sym symbol;
            std::memcpy(&symbol, unpacker.data() + symbols.sh_offset + at, sizeof symbol);
            if (symbol.st_shndx == index && symbol.st_name < strings.size() &&
                strings.c_str() + symbol.st_name == std::string(kCode)) {
                words.has_code = true, words.code = symbol.st_value;
            }
        }
    }
    return true;
}

// What the unpacker decodes: its words, zeros up to their alignment, then the image,
// which so starts on a word as the words' code does.
inline Bytes with_words(const Bytes& image, const Words& words) {
    Bytes stream = words.bytes;
    stream.resize((stream.size() + words.alignment - 1) / words.alignment * words.alignment, 0);
    stream.insert(stream.end(), image.begin(), image.end());
    return stream;
}

} // namespace unpacker_words
