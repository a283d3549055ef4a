#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace quinterra {

// A fuzzer's bytes read front to back as small numbers. Past the end every read answers 0, so
// that any input, cut anywhere, still decodes to a run.
class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool AtEnd() const { return offset_ >= size_; }
    std::size_t Size() const { return size_; }
    // How many bytes were read so far.
    std::size_t Offset() const { return offset_; }

    std::uint8_t Byte();
    // Little-endian.
    std::uint16_t Word();
    std::uint32_t Dword();
    // A length byte (taken modulo maxLength + 1), then that many bytes.
    std::string Text(std::size_t maxLength);

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t offset_ = 0;
};

}  // namespace quinterra
