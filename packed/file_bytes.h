// Whole files as bytes, for the trimmer, the packer and their tests.
#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

namespace file_bytes {

using Bytes = std::vector<uint8_t>;

// Reads the file at path into bytes; false if it cannot be read.
inline bool read(const char* path, Bytes& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), {});
    return !in.bad();
}

// Writes bytes as the whole file at path; false if it cannot be written.
inline bool write(const char* path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
    out.close();
    return static_cast<bool>(out);
}

} // namespace file_bytes
