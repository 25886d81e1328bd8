// The packer: codes the trimmed demo, followed by the unpacker's words, with the shared
// model and writes the packed executable, which is the unpacker followed by the model's
// header and the coded bits.
//
//   pack UNPACKER IMAGE LINKED OUTPUT
//
// LINKED is the linked demo that IMAGE was trimmed from, with the same bytes up to the
// end of its code, whose section headers give the code's range.
//
// It chooses the models for this image: first greedily, each round adding the mask and
// weight that shrink an estimate of the coded size most, then by trying small changes
// on the real coder. Where the processor is offered steps over the code (layout.h,
// transform.h), it chooses models for the image with them and without, and keeps the
// smaller; where it is offered contexts with a byte's position in its word, those
// compete too. It decodes what it wrote before it writes the file, and fails if that
// does not give the image back.
#include <elf.h>
#include <sched.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "encoder.h"
#include "file_bytes.h"
#include "model.h"
#include "unpacker_words.h"

namespace {

using model::Bytes;

constexpr int kMaxShift = 7;
constexpr int kPruned = 96; // masks kept for the greedy rounds, the best alone

[[noreturn]] void fail(const std::string& why) {
    std::fprintf(stderr, "pack: %s\n", why.c_str());
    std::exit(1);
}

Bytes read_file(const char* path) {
    Bytes bytes;
    if (!file_bytes::read(path, bytes)) {
        fail(std::string("cannot read ") + path);
    }
    return bytes;
}

using Models = std::vector<model::Choice>;

// The search's estimate. Each model's counts along the image do not depend on the other
// models (but for the rare slot two of them share), so they are traced once per mask,
// as what the model adds to the sums at weight 1, and any set of models is then costed
// from the traces alone.
struct Trace {
    std::vector<uint32_t> zeros, ones;
};

std::vector<int> bits_of(const Bytes& image) {
    std::vector<int> bits;
    for (uint8_t byte : image) {
        for (int b = 7; b >= 0; --b) {
            bits.push_back(byte >> b & 1);
        }
    }
    return bits;
}

// A candidate model: its mask, and whether it knows the position in the word.
struct Context {
    uint8_t mask;
    bool word;
};

Context context_of(int id) {
    return Context{static_cast<uint8_t>(id), id >= 256};
}

// A zeroed table of the model's size for this thread, kept from one use to the next:
// making one for every trace and every trial costs more than the work done in it.
std::vector<model::Counts>& zeroed_table() {
    thread_local std::vector<model::Counts> table(std::size_t{1} << model::kTableBits);
    return table;
}

Trace trace(Context context, const Bytes& image, model::Range code) {
    std::vector<model::Counts>& table = zeroed_table();
    std::vector<uint32_t> used; // the slots to zero again
    const Bytes buffer = model::with_history(image);
    Trace t;
    for (std::size_t i = 0; i < image.size(); ++i) {
        uint32_t partial = 1;
        for (int b = 7; b >= 0; --b) {
            const bool word = context.word && i >= code.start && i < code.end;
            const uint32_t slot =
                model::slot(context.mask, word ? model::kWordPosition : 0, static_cast<uint32_t>(i),
                            buffer.data() + model::kHistory + i, partial);
            used.push_back(slot);
            model::Counts& counts = table[slot];
            model::Sums sums{0, 0};
            model::add(sums, counts, 0);
            t.zeros.push_back(sums.zeros);
            t.ones.push_back(sums.ones);
            const int bit = image[i] >> b & 1;
            model::count(counts, bit);
            partial = partial * 2 + static_cast<uint32_t>(bit);
        }
    }
    for (uint32_t slot : used) {
        table[slot][0] = table[slot][1] = 0;
    }
    return t;
}

// log2(x) for x > 0, to a ten-thousandth of a bit: plenty for comparing model sets.
class FastLog2 {
  public:
    FastLog2() {
        for (int i = 0; i < kSteps; ++i) {
            fraction_[i] = std::log2(1.0 + (i + 0.5) / kSteps);
        }
    }
    double operator()(uint64_t x) const {
        const int exponent = 63 - __builtin_clzll(x);
        const uint64_t mantissa =
            exponent >= kBits ? x >> (exponent - kBits) : x << (kBits - exponent);
        return exponent + fraction_[mantissa & (kSteps - 1)];
    }

  private:
    static constexpr int kBits = 12;
    static constexpr int kSteps = 1 << kBits;
    double fraction_[kSteps];
};

const FastLog2 fast_log2;

// The estimated coded bits of the set whose sums are given, with one more model
// (its trace at a shift) when `extra` is set.
double estimate(const std::vector<int>& bits, const std::vector<uint64_t>& zeros,
                const std::vector<uint64_t>& ones, const Trace* extra, int shift) {
    double total = 0;
    for (std::size_t b = 0; b < bits.size(); ++b) {
        uint64_t z = zeros[b], o = ones[b];
        if (extra != nullptr) {
            z += uint64_t{extra->zeros[b]} << shift;
            o += uint64_t{extra->ones[b]} << shift;
        }
        total += fast_log2(z + o) - fast_log2(bits[b] ? o : z);
    }
    return total;
}

// The processors this process may run on.
int processors() {
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) != 0) {
        return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    }
    return std::max(1, CPU_COUNT(&set));
}

// Runs job(0) to job(count - 1) on every processor.
template <class Job>
void parallel_for(int count, const Job& job) {
    std::atomic<int> next{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < std::min(count, processors()); ++t) {
        workers.emplace_back([&] {
            for (int i = next++; i < count; i = next++) {
                job(i);
            }
        });
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
}

// What layout.h says of the decoder of the image's processor: what it is offered (the
// OFFER_ bits), and whether decoded code may run only inside the code's range.
struct Processor {
    int offered;
    bool runs_in_range;
};

Processor processor_of(const Bytes& image) {
    Elf64_Ehdr header;
    if (image.size() < sizeof header) {
        fail("the image is not an ELF file");
    }
    std::memcpy(&header, image.data(), sizeof header);
    switch (header.e_machine) {
    case EM_X86_64:
        return Processor{OFFERED_X86_64, RUNS_IN_RANGE_X86_64 != 0};
    case EM_AARCH64:
        return Processor{OFFERED_AARCH64, RUNS_IN_RANGE_AARCH64 != 0};
    default:
        fail("the image is for a processor without an unpacker");
    }
}

// An image to choose models for: its bytes as they will be coded, the code's range in
// them and what the decoder is offered.
struct Task {
    Bytes image;
    model::Range code;
    int offered;
};

Models greedy(const Task& task) {
    const Bytes& image = task.image;
    const std::vector<int> bits = bits_of(image);
    const int contexts = task.offered & OFFER_WORD_POSITION ? 512 : 256;
    std::vector<Trace> traces(static_cast<std::size_t>(contexts));
    parallel_for(contexts, [&](int id) { traces[id] = trace(context_of(id), image, task.code); });
    // Only the contexts that do best on their own compete.
    std::vector<uint64_t> zeros(bits.size(), 0), ones(bits.size(), 0);
    std::vector<std::pair<double, int>> alone;
    for (int id = 0; id < contexts; ++id) {
        alone.emplace_back(estimate(bits, zeros, ones, &traces[id], 0), id);
    }
    std::sort(alone.begin(), alone.end());
    alone.resize(kPruned);

    Models models;
    double best = 1e300;
    while (models.size() < static_cast<std::size_t>(model::kMaxModels)) {
        // Each candidate's best weight, then the best candidate, the first of equals.
        struct Best {
            double cost = 1e300;
            int shift = 0;
        };
        std::vector<Best> choices(alone.size());
        parallel_for(static_cast<int>(alone.size()), [&](int c) {
            const Context context = context_of(alone[c].second);
            if (std::any_of(models.begin(), models.end(), [&](const model::Choice& m) {
                    return m.mask == context.mask && m.word == context.word;
                })) {
                return;
            }
            for (int shift = 0; shift <= kMaxShift; ++shift) {
                const double cost = estimate(bits, zeros, ones, &traces[alone[c].second], shift);
                if (cost < choices[c].cost) {
                    choices[c] = Best{cost, shift};
                }
            }
        });
        std::size_t chosen = 0;
        for (std::size_t c = 1; c < choices.size(); ++c) {
            if (choices[c].cost < choices[chosen].cost) {
                chosen = c;
            }
        }
        if (choices[chosen].cost > best - 8 * 2) { // a model costs its two header bytes
            break;
        }
        const int id = alone[chosen].second, shift = choices[chosen].shift;
        const Context context = context_of(id);
        models.push_back(model::Choice{context.mask, static_cast<uint8_t>(shift), context.word});
        for (std::size_t b = 0; b < bits.size(); ++b) {
            zeros[b] += uint64_t{traces[id].zeros[b]} << shift;
            ones[b] += uint64_t{traces[id].ones[b]} << shift;
        }
        best = choices[chosen].cost;
    }
    return models;
}

// The packed size with these models: coded bytes and header.
std::size_t packed_size(const Models& models, const Task& task) {
    const model::Header header = model::header_of(models, task.image.size(), task.code);
    std::vector<model::Counts>& table = zeroed_table();
    const std::size_t coded = model::encode(header, task.image, table.data()).size();
    std::memset(table.data(), 0, table.size() * sizeof(model::Counts));
    return coded + static_cast<std::size_t>(model::header_bytes(header));
}

// The changes that refine tries on one model, in the order it tries them: its weight
// one step either way, dropping it, for code of fixed-width instructions giving it the
// position in the word or taking it away, and each of its mask's bits flipped.
enum Change { kLighter, kHeavier, kDropped, kWordToggled, kFirstBitFlipped };
constexpr int kChanges = kFirstBitFlipped + 8;

// models with change c made to model k, or nothing where it cannot be made.
bool changed(Models& models, std::size_t k, int c, bool words) {
    model::Choice& m = models[k];
    if (c == kLighter || c == kHeavier) {
        const int shift = m.shift + (c == kLighter ? -1 : 1);
        if (shift < 0 || shift > kMaxShift) {
            return false;
        }
        m.shift = static_cast<uint8_t>(shift);
    } else if (c == kDropped) {
        if (models.size() == 1) {
            return false;
        }
        models.erase(models.begin() + static_cast<long>(k));
        return true;
    } else if (c == kWordToggled) {
        if (!words) { // only where the unpacker knows the position in the word
            return false;
        }
        m.word = !m.word;
    } else { // a new mask, if no other model has it
        m.mask ^= static_cast<uint8_t>(1 << (c - kFirstBitFlipped));
        return std::none_of(models.begin(), models.end(), [&](const model::Choice& other) {
            return &other != &m && other.mask == m.mask && other.word == m.word;
        });
    }
    return true;
}

// Tries the changes up to `last` on each model in turn on the real coder, keeping the
// first that helps, until none does. As many changes as there are processors are tried
// at once, and the first of them that helps is kept, as if they were tried in turn.
Models refine(Models models, const Task& task, int last) {
    const bool words = task.offered & OFFER_WORD_POSITION;
    const int batch = processors();
    std::size_t best = packed_size(models, task);
    for (bool improved = true; improved;) {
        improved = false;
        for (std::size_t k = 0; k < models.size(); ++k) {
            bool kept = false;
            for (int first = 0; first <= last && !kept; first += batch) {
                const int count = std::min(batch, last + 1 - first);
                std::vector<Models> tried(static_cast<std::size_t>(count), models);
                std::vector<std::size_t> sizes(static_cast<std::size_t>(count), SIZE_MAX);
                parallel_for(count, [&](int i) {
                    if (changed(tried[i], k, first + i, words)) {
                        sizes[i] = packed_size(tried[i], task);
                    }
                });
                for (int i = 0; i < count && !kept; ++i) {
                    if (sizes[i] < best) {
                        best = sizes[i], models = tried[i], kept = true;
                    }
                }
            }
            improved |= kept;
        }
    }
    return models;
}

// The file bytes of the linked demo's code: its .text section.
model::Range code_of(const Bytes& linked) {
    Elf64_Ehdr header;
    if (linked.size() < sizeof header) {
        fail("the linked demo is not an ELF file");
    }
    std::memcpy(&header, linked.data(), sizeof header);
    const auto section = [&](std::size_t k) {
        Elf64_Shdr s;
        const std::size_t at = header.e_shoff + k * sizeof s;
        if (at + sizeof s > linked.size()) {
            fail("the linked demo's section headers end early");
        }
        std::memcpy(&s, linked.data() + at, sizeof s);
        return s;
    };
    const Elf64_Shdr names = section(header.e_shstrndx);
    for (std::size_t k = 0; k < header.e_shnum; ++k) {
        const Elf64_Shdr s = section(k);
        const std::size_t name = names.sh_offset + s.sh_name;
        if (name + 6 <= linked.size() && std::memcmp(linked.data() + name, ".text", 6) == 0) {
            return model::Range{s.sh_offset, s.sh_offset + s.sh_size};
        }
    }
    fail("the linked demo has no .text");
}

// The best packing found of image: the code range it is coded with (empty where the
// steps over the code do not pay) and its models.
struct Packing {
    model::Range code;
    Models models;
};

// Where the unpacker's words hold code that may run only inside the code's range
// (layout.h's RUNS_IN_RANGE), only a range that covers it is tried.
Packing choose(const Bytes& image, model::Range code, int offered, bool words_run) {
    // Whole words, from the one that holds the code's first byte, and room after the code
    // for a displacement's four bytes.
    code.start &= ~std::size_t{3};
    code.end = std::min(code.end & ~std::size_t{3}, image.size() > 4 ? image.size() - 4 : 0);
    std::vector<model::Range> ranges;
    if (!words_run) {
        ranges.push_back(model::Range{});
    }
    if (offered != 0 && code.start < code.end) {
        ranges.push_back(code);
    }
    if (ranges.empty()) {
        fail("the unpacker's code is in no code range");
    }
    // The greedy models for each range; only the best of them is refined, since the
    // refinement gains far less than a step over the code does.
    std::size_t best_size = SIZE_MAX;
    Task best_task;
    Models best_models;
    for (const model::Range& range : ranges) {
        const model::Header plain = model::header_of({{0, 0}}, image.size(), range);
        Task task{model::transformed(offered, plain, image), range, offered};
        Models models = greedy(task);
        const std::size_t size = packed_size(models, task);
        if (size < best_size) {
            best_size = size, best_task = std::move(task), best_models = std::move(models);
        }
    }
    // The weights and positions settle first; the masks' flips then start from there, so
    // that they can only help.
    const Models refined =
        refine(refine(best_models, best_task, kWordToggled), best_task, kChanges - 1);
    const Packing best{best_task.code, refined};
    return best;
}

// The unpacker's bytes as the kernel loads them, without section headers; the payload
// is appended right after them and its segment made to cover it.
Bytes unpacker_with(const Bytes& unpacker, const Bytes& payload) {
    Bytes file = unpacker;
    Elf64_Ehdr header;
    Elf64_Phdr segment;
    if (file.size() < sizeof header) {
        fail("the unpacker is not an ELF file");
    }
    std::memcpy(&header, file.data(), sizeof header);
    if (header.e_phnum != 1 || header.e_phoff + sizeof segment > file.size()) {
        fail("the unpacker must have one segment");
    }
    std::memcpy(&segment, file.data() + header.e_phoff, sizeof segment);
    file.resize(segment.p_filesz);
    header.e_shoff = 0;
    header.e_shnum = 0;
    header.e_shstrndx = SHN_UNDEF;
    segment.p_filesz += payload.size();
    if (segment.p_filesz > segment.p_memsz) {
        fail("the payload overruns the room the unpacker leaves for it");
    }
    std::memcpy(file.data(), &header, sizeof header);
    std::memcpy(file.data() + header.e_phoff, &segment, sizeof segment);
    file.insert(file.end(), payload.begin(), payload.end());
    return file;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: pack UNPACKER IMAGE LINKED OUTPUT\n");
        return 2;
    }
    const Bytes unpacker = read_file(argv[1]);
    const char* output = argv[4];
    unpacker_words::Words words;
    if (!unpacker_words::read(unpacker, words)) {
        fail(std::string("the unpacker has no section ") + unpacker_words::kSection);
    }
    // The image and the unpacker's words are coded as one, the words first.
    const Bytes trimmed = read_file(argv[2]);
    const Bytes image = unpacker_words::with_words(trimmed, words);
    if (trimmed.empty() || image.size() > static_cast<std::size_t>(model::kMaxImage)) {
        fail("the image and the unpacker's words must hold 1 to " +
             std::to_string(model::kMaxImage) + " bytes");
    }
    // The code's range in the linked demo, where it is in what is coded: after the words,
    // and from their own code on where that code may run only inside it.
    const Processor processor = processor_of(trimmed);
    const bool words_run = words.has_code && processor.runs_in_range;
    model::Range code = code_of(read_file(argv[3]));
    code.start += image.size() - trimmed.size();
    code.end += image.size() - trimmed.size();
    if (words_run) {
        code.start = words.code;
    }
    const int offered = processor.offered;
    const Packing packing = choose(image, code, offered, words_run);
    const Models& models = packing.models;
    const model::Header header = model::header_of(models, image.size(), packing.code);
    const Bytes coded = model::encode(header, model::transformed(offered, header, image));
    if (model::restored(offered, header, model::decode(header, coded)) != image) {
        fail("the coded image does not decode to the image");
    }
    const Bytes file = unpacker_with(unpacker, model::payload_of(header, coded));

    if (!file_bytes::write(output, file) || chmod(output, 0755) != 0) {
        fail(std::string("cannot write ") + output);
    }
    std::printf("pack: %zu-byte image and %zu words, code %#zx to %#zx, %zu models, %zu coded "
                "bytes; %zu bytes in all\n",
                trimmed.size(), words.bytes.size(), packing.code.start, packing.code.end,
                models.size(), coded.size(), file.size());
    for (std::size_t k = 0; k < models.size(); ++k) {
        std::printf("%s%02x%s/%d", k ? " " : "pack: models ", models[k].mask,
                    models[k].word ? "w" : "", models[k].shift);
    }
    std::printf("\n");
    return 0;
}
