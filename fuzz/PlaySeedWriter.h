#pragma once

#include "PlayOp.h"

#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <string_view>

namespace quinterra {

// Writes input for the play target: event by event, or from a headless script, so that the
// scripts of the end-to-end tests seed the play corpus and a finding can be kept as a script.
class PlaySeedWriter {
public:
    // The clock starts at startTick.
    explicit PlaySeedWriter(std::uint32_t startTick = 0);

    PlaySeedWriter& Op(PlayOp op);
    PlaySeedWriter& Byte(std::uint8_t value);
    PlaySeedWriter& Word(std::uint16_t value);
    PlaySeedWriter& Dword(std::uint32_t value);
    // At most 16 characters, as the play target reads a text.
    PlaySeedWriter& Text(std::string_view text);

    // Each command of the script as the events it stands for; commands that only look (state,
    // dialog, registry, screenshot) stand for none, and quit ends the script. False, with the
    // reason and its line in error, for a line that is not a command or a text too long.
    bool AddScript(std::istream& script, std::string& error);

    const std::string& Bytes() const { return bytes_; }

    static constexpr std::size_t kMaxText = 16;

private:
    std::string bytes_;
};

}  // namespace quinterra
