/*
 * Builds wider numbers and text out of single-byte reads, which share one offset.
 */
#include "FuzzInput.h"

namespace quinterra {

std::uint8_t FuzzInput::Byte() {
    return AtEnd() ? 0 : data_[offset_++];
}

std::uint16_t FuzzInput::Word() {
    // Read in its own statement, because the operands of | have no fixed order: bytes 34 12 must
    // give 0x1234.
    const std::uint16_t low = Byte();
    return static_cast<std::uint16_t>(low | Byte() << 8);
}

std::uint32_t FuzzInput::Dword() {
    const std::uint32_t low = Word();
    return low | static_cast<std::uint32_t>(Word()) << 16;
}

std::string FuzzInput::Text(std::size_t maxLength) {
    const std::size_t length = Byte() % (maxLength + 1);
    std::string text;
    for (std::size_t i = 0; i < length && !AtEnd(); ++i) {
        text += static_cast<char>(Byte());
    }
    return text;
}

}  // namespace quinterra
