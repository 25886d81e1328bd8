// Trims the linked demo to the image that the packer compresses: the file as the kernel
// and the dynamic loader need it, and nothing else.
//
//   trim LINKED IMAGE
//
// The linked demo is an ordinary dynamic executable whose imports all go through GOT
// slots (R_X86_64_GLOB_DAT). The loader is left to bind one of them, dlsym; every other
// slot is made to hold the address of its symbol's name in the dynamic string table, and
// the entry point (start.S) looks the names up at start-up. So the image keeps only the
// libraries' names, the symbol names and one symbol and relocation, and loses the symbol
// table, the version tables, the hash table and the section headers. Trailing zeros are
// cut from the file; the memory they stood for is zeroed by the kernel all the same.
#include <elf.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

constexpr const char kResolver[] = "dlsym"; // the one symbol the loader binds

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
    Elf64_Ehdr* header;
    Elf64_Shdr* sections;
    const char* section_names;
};

Linked read_linked(const char* path) {
    std::ifstream in(path, std::ios::binary);
    Linked linked{Bytes(std::istreambuf_iterator<char>(in), {}), nullptr, nullptr, nullptr};
    if (!in && !in.eof()) {
        fail(std::string("cannot read ") + path);
    }
    linked.header = at<Elf64_Ehdr>(linked.file, 0);
    const Elf64_Ehdr& h = *linked.header;
    if (std::memcmp(h.e_ident, ELFMAG, SELFMAG) != 0 || h.e_ident[EI_CLASS] != ELFCLASS64 ||
        h.e_machine != EM_X86_64 || h.e_type != ET_EXEC) {
        fail(std::string(path) + " is not an x86-64 executable");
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

// The file offset of the virtual address vaddr, inside a section that holds it.
std::size_t offset_of(const Elf64_Shdr& s, Elf64_Addr vaddr) {
    if (vaddr < s.sh_addr || vaddr >= s.sh_addr + s.sh_size) {
        fail("an address outside its section");
    }
    return s.sh_offset + (vaddr - s.sh_addr);
}

// The one import the loader binds: its GOT slot and its name in the string table.
struct Resolver {
    Elf64_Addr slot;
    Elf64_Word name;
};

// Points every import's GOT slot at its name, but the resolver's, and returns the
// resolver.
Resolver name_the_slots(Linked& linked) {
    Elf64_Shdr& rela = section(linked, ".rela.dyn");
    Elf64_Shdr& symbols = section(linked, ".dynsym");
    Elf64_Shdr& strings = section(linked, ".dynstr");
    Elf64_Shdr& got = section(linked, ".got");
    const std::size_t count = rela.sh_size / sizeof(Elf64_Rela);
    Elf64_Rela* relocations = at<Elf64_Rela>(linked.file, rela.sh_offset, count);
    Elf64_Sym* table = at<Elf64_Sym>(linked.file, symbols.sh_offset, symbols.sh_size / 24);
    Resolver resolver{0, 0};
    for (std::size_t i = 0; i < count; ++i) {
        const Elf64_Rela& r = relocations[i];
        if (ELF64_R_TYPE(r.r_info) != R_X86_64_GLOB_DAT || r.r_addend != 0) {
            fail("a relocation other than a plain GOT slot");
        }
        const Elf64_Sym& symbol = table[ELF64_R_SYM(r.r_info)];
        const char* name = at<const char>(linked.file, strings.sh_offset + symbol.st_name);
        if (std::strcmp(name, kResolver) == 0) {
            resolver = Resolver{r.r_offset, symbol.st_name};
            continue;
        }
        *at<Elf64_Addr>(linked.file, offset_of(got, r.r_offset)) = strings.sh_addr + symbol.st_name;
    }
    if (resolver.slot == 0) {
        fail(std::string("the entry point does not import ") + kResolver);
    }
    // The entry point takes every slot of the GOT below it for a name to look up.
    const std::size_t slots = got.sh_size / sizeof(Elf64_Addr);
    const Elf64_Addr* values = at<Elf64_Addr>(linked.file, got.sh_offset, slots);
    for (std::size_t i = 0; i < slots; ++i) {
        const Elf64_Addr slot = got.sh_addr + i * sizeof(Elf64_Addr);
        if (slot != resolver.slot && (values[i] < strings.sh_addr ||
                                      values[i] >= strings.sh_addr + strings.sh_size)) {
            fail("a GOT slot that is not an import");
        }
    }
    return resolver;
}

// Replaces the symbol table and the relocations with the resolver's alone: its symbol
// after the null one and its relocation after that, at the start of the old symbol
// table. Everything else of the tables the loader no longer reads is zeroed.
void keep_the_resolver(Linked& linked, const Resolver& resolver) {
    for (const char* name :
         {".dynsym", ".rela.dyn", ".got.plt", ".gnu.version", ".gnu.version_r", ".gnu.hash"}) {
        Elf64_Shdr& s = section(linked, name);
        std::memset(at<unsigned char>(linked.file, s.sh_offset, s.sh_size), 0, s.sh_size);
    }
    Elf64_Shdr& symbols = section(linked, ".dynsym");
    if (symbols.sh_size < 2 * sizeof(Elf64_Sym) + sizeof(Elf64_Rela)) {
        fail("the symbol table has no room for the resolver's relocation");
    }
    Elf64_Sym* table = at<Elf64_Sym>(linked.file, symbols.sh_offset, 2);
    table[1] = Elf64_Sym{resolver.name, ELF64_ST_INFO(STB_GLOBAL, STT_FUNC), STV_DEFAULT,
                         SHN_UNDEF, 0, 0};
    *at<Elf64_Rela>(linked.file, symbols.sh_offset + 2 * sizeof(Elf64_Sym)) =
        Elf64_Rela{resolver.slot, ELF64_R_INFO(1, R_X86_64_GLOB_DAT), 0};
}

// Rewrites the dynamic section: the libraries, the string and symbol tables and the one
// relocation, nothing more.
void rewrite_dynamic(Linked& linked) {
    Elf64_Shdr& dynamic = section(linked, ".dynamic");
    const std::size_t count = dynamic.sh_size / sizeof(Elf64_Dyn);
    Elf64_Dyn* entries = at<Elf64_Dyn>(linked.file, dynamic.sh_offset, count);
    std::vector<Elf64_Dyn> kept;
    for (std::size_t i = 0; i < count && entries[i].d_tag != DT_NULL; ++i) {
        if (entries[i].d_tag == DT_NEEDED) {
            kept.push_back(entries[i]);
        }
    }
    const Elf64_Addr symbols = section(linked, ".dynsym").sh_addr;
    kept.push_back(Elf64_Dyn{DT_STRTAB, {section(linked, ".dynstr").sh_addr}});
    kept.push_back(Elf64_Dyn{DT_SYMTAB, {symbols}});
    kept.push_back(Elf64_Dyn{DT_RELA, {symbols + 2 * sizeof(Elf64_Sym)}});
    kept.push_back(Elf64_Dyn{DT_RELASZ, {sizeof(Elf64_Rela)}});
    kept.push_back(Elf64_Dyn{DT_RELAENT, {sizeof(Elf64_Rela)}});
    kept.push_back(Elf64_Dyn{DT_NULL, {0}});
    if (kept.size() > count) {
        fail("the dynamic section has no room");
    }
    std::memset(entries, 0, dynamic.sh_size);
    std::memcpy(entries, kept.data(), kept.size() * sizeof(Elf64_Dyn));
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
    if (argc != 3) {
        std::fprintf(stderr, "usage: trim LINKED IMAGE\n");
        return 2;
    }
    Linked linked = read_linked(argv[1]);
    keep_the_resolver(linked, name_the_slots(linked));
    rewrite_dynamic(linked);
    const Bytes image = loaded_image(linked);
    std::ofstream out(argv[2], std::ios::binary);
    out.write(reinterpret_cast<const char*>(image.data()), static_cast<long>(image.size()));
    if (!out) {
        std::fprintf(stderr, "trim: cannot write %s\n", argv[2]);
        return 1;
    }
    std::printf("trim: %zu bytes\n", image.size());
    return 0;
}
