// Trims the linked demo to the image that the packer compresses: the file as the kernel
// and the dynamic loader need it, and nothing else.
//
//   trim LINKED IMAGE [LIBRARY_FOLDER...]
//
// The linked demo is an ordinary dynamic executable, for x86-64 or AArch64, whose
// imports all go through GOT slots (the machine's GLOB_DAT relocation). The loader is
// left to bind one of them, dlsym; the others are emptied, and their names are written
// right after the GOT in the order of their slots, where the entry point (start.S) finds
// them and looks them up. After the names come the libraries' names (only those that no
// other of them needs, where their files are found in the LIBRARY_FOLDERs), then the one
// symbol and relocation the loader reads. The symbol table, the version tables, the hash table
// and the section headers go; so do the trailing zeros of the file, since the kernel
// zeroes that memory all the same.
#include <elf.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "file_bytes.h"

namespace {

using file_bytes::Bytes;

constexpr const char kResolver[] = "dlsym"; // the one symbol the loader binds

// What differs between the machines the packed demo is built for.
struct Machine {
    Elf64_Half machine;     // e_machine
    Elf64_Word slot;        // the relocation that fills a GOT slot with a symbol's address
    std::size_t got_header; // words at the GOT's start that the linker keeps for itself
};
const Machine kMachines[] = {
    {EM_X86_64, R_X86_64_GLOB_DAT, 0},
    {EM_AARCH64, R_AARCH64_GLOB_DAT, 1}, // the address of the dynamic section
};

// The sections whose contents the loader no longer reads once the image is trimmed.
const char* const kEmptied[] = {".dynsym",      ".dynstr",        ".rela.dyn", ".got.plt",
                                ".gnu.version", ".gnu.version_r", ".gnu.hash"};

[[noreturn]] void fail(const std::string& why) {
    std::fprintf(stderr, "trim: %s\n", why.c_str());
    std::exit(1);
}

template <class T>
T* at(Bytes& file, std::size_t offset, std::size_t count = 1) {
    if (offset + sizeof(T) * count > file.size()) {
        fail("the file ends inside a header or a table");
    }
    return reinterpret_cast<T*>(file.data() + offset);
}

struct Linked {
    Bytes file;
    const Machine* machine;
    Elf64_Ehdr* header;
    Elf64_Shdr* sections;
    const char* section_names;
};

Linked read_linked(const char* path) {
    Linked linked{Bytes(), nullptr, nullptr, nullptr, nullptr};
    if (!file_bytes::read(path, linked.file)) {
        fail(std::string("cannot read ") + path);
    }
    linked.header = at<Elf64_Ehdr>(linked.file, 0);
    const Elf64_Ehdr& h = *linked.header;
    for (const Machine& m : kMachines) {
        if (h.e_machine == m.machine) {
            linked.machine = &m;
        }
    }
    if (std::memcmp(h.e_ident, ELFMAG, SELFMAG) != 0 || h.e_ident[EI_CLASS] != ELFCLASS64 ||
        linked.machine == nullptr || h.e_type != ET_EXEC) {
        fail(std::string(path) + " is not an x86-64 or AArch64 executable");
    }
    linked.sections = at<Elf64_Shdr>(linked.file, h.e_shoff, h.e_shnum);
    const Elf64_Shdr& names = linked.sections[h.e_shstrndx];
    linked.section_names = at<const char>(linked.file, names.sh_offset, names.sh_size);
    return linked;
}

Elf64_Shdr& section(Linked& linked, const char* name) {
    for (int i = 0; i < linked.header->e_shnum; ++i) {
        if (std::strcmp(linked.section_names + linked.sections[i].sh_name, name) == 0) {
            return linked.sections[i];
        }
    }
    fail(std::string("no section ") + name);
}

// What the loader and the entry point need to know of the linked demo.
struct Imports {
    std::vector<std::pair<Elf64_Addr, std::string>> slots; // GOT slot and name, by slot
    Elf64_Addr resolver = 0;                               // the slot the loader binds
    Elf64_Word relocation = 0;                             // its relocation type
    std::vector<std::string> libraries;                    // DT_NEEDED, in order
};

Imports read_imports(Linked& linked) {
    Elf64_Shdr& rela = section(linked, ".rela.dyn");
    Elf64_Shdr& symbols = section(linked, ".dynsym");
    Elf64_Shdr& strings = section(linked, ".dynstr");
    Elf64_Shdr& got = section(linked, ".got");
    Elf64_Shdr& dynamic = section(linked, ".dynamic");
    auto name_at = [&](std::size_t offset) {
        return std::string(at<const char>(linked.file, strings.sh_offset + offset));
    };
    Imports imports;
    imports.relocation = linked.machine->slot;
    const std::size_t count = rela.sh_size / sizeof(Elf64_Rela);
    const Elf64_Rela* relocations = at<Elf64_Rela>(linked.file, rela.sh_offset, count);
    const Elf64_Sym* table =
        at<Elf64_Sym>(linked.file, symbols.sh_offset, symbols.sh_size / sizeof(Elf64_Sym));
    for (std::size_t i = 0; i < count; ++i) {
        const Elf64_Rela& r = relocations[i];
        if (ELF64_R_TYPE(r.r_info) != imports.relocation || r.r_addend != 0) {
            fail("a relocation other than a plain GOT slot");
        }
        const std::string name = name_at(table[ELF64_R_SYM(r.r_info)].st_name);
        if (name == kResolver) {
            imports.resolver = r.r_offset;
        } else {
            imports.slots.emplace_back(r.r_offset, name);
        }
    }
    if (imports.resolver == 0) {
        fail(std::string("the entry point does not import ") + kResolver);
    }
    std::sort(imports.slots.begin(), imports.slots.end());
    // The entry point takes every empty slot of the GOT, after the linker's own words,
    // for the next name.
    if (got.sh_size !=
        (linked.machine->got_header + imports.slots.size() + 1) * sizeof(Elf64_Addr)) {
        fail("the GOT holds slots that are not imports");
    }
    const std::size_t entries = dynamic.sh_size / sizeof(Elf64_Dyn);
    const Elf64_Dyn* dyn = at<Elf64_Dyn>(linked.file, dynamic.sh_offset, entries);
    for (std::size_t i = 0; i < entries && dyn[i].d_tag != DT_NULL; ++i) {
        if (dyn[i].d_tag == DT_NEEDED) {
            imports.libraries.push_back(name_at(dyn[i].d_un.d_val));
        }
    }
    return imports;
}

// The libraries that the shared library at path needs (its DT_NEEDED entries); none
// where it cannot be read as a 64-bit ELF file.
std::vector<std::string> needs_of(const std::string& path) {
    Bytes file;
    std::vector<std::string> needs;
    Elf64_Ehdr h;
    if (!file_bytes::read(path.c_str(), file) || file.size() < sizeof h) {
        return needs;
    }
    std::memcpy(&h, file.data(), sizeof h);
    if (std::memcmp(h.e_ident, ELFMAG, SELFMAG) != 0 || h.e_ident[EI_CLASS] != ELFCLASS64) {
        return needs;
    }
    const Elf64_Phdr* segments = at<Elf64_Phdr>(file, h.e_phoff, h.e_phnum);
    // The file offset of an address in a loaded segment.
    const auto offset_of = [&](Elf64_Addr address) -> std::size_t {
        for (int i = 0; i < h.e_phnum; ++i) {
            const Elf64_Phdr& s = segments[i];
            if (s.p_type == PT_LOAD && address >= s.p_vaddr && address < s.p_vaddr + s.p_filesz) {
                return address - s.p_vaddr + s.p_offset;
            }
        }
        fail(path + ": an address outside its file");
    };
    for (int i = 0; i < h.e_phnum; ++i) {
        if (segments[i].p_type != PT_DYNAMIC) {
            continue;
        }
        const std::size_t entries = segments[i].p_filesz / sizeof(Elf64_Dyn);
        const Elf64_Dyn* dyn = at<Elf64_Dyn>(file, segments[i].p_offset, entries);
        std::size_t strings = 0;
        for (std::size_t k = 0; k < entries && dyn[k].d_tag != DT_NULL; ++k) {
            if (dyn[k].d_tag == DT_STRTAB) {
                strings = offset_of(dyn[k].d_un.d_ptr);
            }
        }
        for (std::size_t k = 0; k < entries && dyn[k].d_tag != DT_NULL; ++k) {
            if (dyn[k].d_tag == DT_NEEDED) {
                needs.emplace_back(at<const char>(file, strings + dyn[k].d_un.d_val));
            }
        }
    }
    return needs;
}

// The demo's libraries without those that another of them needs, looked up in the
// folders given: the loader loads those with it, and the entry point looks every import
// up in all that the loader loaded. A library that cannot be found there is kept.
std::vector<std::string> direct_libraries(const std::vector<std::string>& libraries,
                                          const std::vector<std::string>& folders) {
    std::vector<std::vector<std::string>> needs;
    for (const std::string& library : libraries) {
        needs.emplace_back();
        for (const std::string& folder : folders) {
            if (needs.back().empty()) {
                needs.back() = needs_of(folder + "/" + library);
            }
        }
    }
    const auto needs_it = [&](std::size_t m, const std::string& name) {
        return std::find(needs[m].begin(), needs[m].end(), name) != needs[m].end();
    };
    std::vector<std::string> direct;
    for (std::size_t n = 0; n < libraries.size(); ++n) {
        bool loaded_with_another = false;
        for (std::size_t m = 0; m < libraries.size(); ++m) {
            // Not where the two need each other: one of them must stay.
            loaded_with_another |=
                m != n && needs_it(m, libraries[n]) && !needs_it(n, libraries[m]);
        }
        if (!loaded_with_another) {
            direct.push_back(libraries[n]);
        }
    }
    return direct;
}

// The tables written after the GOT, and where the loader's parts of them start.
struct Tables {
    Bytes bytes;
    std::vector<Elf64_Word> libraries; // the libraries' names, as string table offsets
    std::size_t symbols, relocation;   // offsets of the symbol table and the relocation
};

Tables make_tables(const Imports& imports) {
    Tables t;
    auto put = [&](const std::string& text) {
        t.bytes.insert(t.bytes.end(), text.begin(), text.end());
        t.bytes.push_back(0);
    };
    for (const auto& slot : imports.slots) {
        put(slot.second);
    }
    for (const std::string& library : imports.libraries) {
        t.libraries.push_back(static_cast<Elf64_Word>(t.bytes.size()));
        put(library);
    }
    const auto resolver_name = static_cast<Elf64_Word>(t.bytes.size());
    put(kResolver);
    t.bytes.resize((t.bytes.size() + 7) & ~std::size_t{7}, 0);
    t.symbols = t.bytes.size();
    const Elf64_Sym symbols[2] = {
        {}, {resolver_name, ELF64_ST_INFO(STB_GLOBAL, STT_FUNC), STV_DEFAULT, SHN_UNDEF, 0, 0}};
    const auto* raw = reinterpret_cast<const unsigned char*>(symbols);
    t.bytes.insert(t.bytes.end(), raw, raw + sizeof symbols);
    t.relocation = t.bytes.size();
    const Elf64_Rela relocation{imports.resolver, ELF64_R_INFO(1, imports.relocation), 0};
    raw = reinterpret_cast<const unsigned char*>(&relocation);
    t.bytes.insert(t.bytes.end(), raw, raw + sizeof relocation);
    return t;
}

// Empties the GOT and the old tables and writes the new ones right after the GOT, into
// the room that the emptied tables which follow it leave there.
void write_tables(Linked& linked, const Tables& tables) {
    Elf64_Shdr& got = section(linked, ".got");
    std::memset(at<unsigned char>(linked.file, got.sh_offset, got.sh_size), 0, got.sh_size);
    for (const char* name : kEmptied) {
        Elf64_Shdr& s = section(linked, name);
        std::memset(at<unsigned char>(linked.file, s.sh_offset, s.sh_size), 0, s.sh_size);
    }
    Elf64_Addr room_end = got.sh_addr + got.sh_size;
    for (bool grown = true; grown;) {
        grown = false;
        for (const char* name : kEmptied) {
            const Elf64_Shdr& s = section(linked, name);
            if (s.sh_addr == room_end && s.sh_size > 0) {
                room_end += s.sh_size;
                grown = true;
            }
        }
    }
    if (got.sh_addr + got.sh_size + tables.bytes.size() > room_end) {
        fail("the tables after the GOT have no room for the names");
    }
    std::memcpy(at<unsigned char>(linked.file, got.sh_offset + got.sh_size, tables.bytes.size()),
                tables.bytes.data(), tables.bytes.size());
}

// Rewrites the dynamic section: the libraries, the string and symbol tables and the one
// relocation, nothing more.
void rewrite_dynamic(Linked& linked, const Tables& tables) {
    Elf64_Shdr& dynamic = section(linked, ".dynamic");
    const Elf64_Shdr& got = section(linked, ".got");
    const Elf64_Addr base = got.sh_addr + got.sh_size;
    std::vector<Elf64_Dyn> kept;
    for (Elf64_Word library : tables.libraries) {
        kept.push_back(Elf64_Dyn{DT_NEEDED, {library}});
    }
    kept.push_back(Elf64_Dyn{DT_STRTAB, {base}});
    kept.push_back(Elf64_Dyn{DT_SYMTAB, {base + tables.symbols}});
    kept.push_back(Elf64_Dyn{DT_RELA, {base + tables.relocation}});
    kept.push_back(Elf64_Dyn{DT_RELASZ, {sizeof(Elf64_Rela)}});
    kept.push_back(Elf64_Dyn{DT_RELAENT, {sizeof(Elf64_Rela)}});
    kept.push_back(Elf64_Dyn{DT_NULL, {0}});
    if (kept.size() * sizeof(Elf64_Dyn) > dynamic.sh_size) {
        fail("the dynamic section has no room");
    }
    std::memset(at<unsigned char>(linked.file, dynamic.sh_offset, dynamic.sh_size), 0,
                dynamic.sh_size);
    std::memcpy(at<Elf64_Dyn>(linked.file, dynamic.sh_offset, kept.size()), kept.data(),
                kept.size() * sizeof(Elf64_Dyn));
}

// The file as loaded: up to the end of the last segment's bytes, trailing zeros cut, and
// no section headers.
Bytes loaded_image(Linked& linked) {
    Elf64_Ehdr& h = *linked.header;
    Elf64_Phdr* segments = at<Elf64_Phdr>(linked.file, h.e_phoff, h.e_phnum);
    Elf64_Phdr* last = nullptr;
    for (int i = 0; i < h.e_phnum; ++i) {
        if (segments[i].p_type == PT_LOAD &&
            (last == nullptr || segments[i].p_offset > last->p_offset)) {
            last = &segments[i];
        }
    }
    if (last == nullptr) {
        fail("no loadable segment");
    }
    std::size_t end = last->p_offset + last->p_filesz;
    while (end > last->p_offset && linked.file[end - 1] == 0) {
        --end;
    }
    last->p_filesz = end - last->p_offset;
    h.e_shoff = 0;
    h.e_shnum = 0;
    h.e_shstrndx = SHN_UNDEF;
    return Bytes(linked.file.begin(), linked.file.begin() + static_cast<long>(end));
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: trim LINKED IMAGE [LIBRARY_FOLDER...]\n");
        return 2;
    }
    Linked linked = read_linked(argv[1]);
    Imports imports = read_imports(linked);
    imports.libraries =
        direct_libraries(imports.libraries, std::vector<std::string>(argv + 3, argv + argc));
    const Tables tables = make_tables(imports);
    write_tables(linked, tables);
    rewrite_dynamic(linked, tables);
    const Bytes image = loaded_image(linked);
    if (!file_bytes::write(argv[2], image)) {
        std::fprintf(stderr, "trim: cannot write %s\n", argv[2]);
        return 1;
    }
    std::printf("trim: %zu bytes, %zu imports, %zu libraries\n", image.size(), imports.slots.size(),
                imports.libraries.size());
    return 0;
}
