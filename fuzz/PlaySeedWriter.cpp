/*
 * Builds the byte strings that PlaySession reads: a start tick, then for each event an op byte
 * followed by that op's arguments. All output passes through Byte, so bytes_ grows in call order,
 * and the other writers return the object so that calls can be chained. AddScript turns the
 * commands of a headless script into such events. Order and width of the arguments must match
 * PlaySession::Decode case by case, since nothing in the bytes marks where an event begins.
 */
#include "PlaySeedWriter.h"

#include "app/ScriptCommand.h"

#include <algorithm>

namespace quinterra {

using Kind = ScriptCommand::Kind;

PlaySeedWriter::PlaySeedWriter(std::uint32_t startTick) {
    Dword(startTick);
}

PlaySeedWriter& PlaySeedWriter::Op(PlayOp op) {
    return Byte(static_cast<std::uint8_t>(op));
}

PlaySeedWriter& PlaySeedWriter::Byte(std::uint8_t value) {
    bytes_ += static_cast<char>(value);
    return *this;
}

PlaySeedWriter& PlaySeedWriter::Word(std::uint16_t value) {
    // Low byte first: 0x1234 is appended as 34 12. Dword likewise puts the low word first, so
    // 0x12345678 becomes 78 56 34 12.
    Byte(static_cast<std::uint8_t>(value));
    return Byte(static_cast<std::uint8_t>(value >> 8));
}

PlaySeedWriter& PlaySeedWriter::Dword(std::uint32_t value) {
    Word(static_cast<std::uint16_t>(value));
    return Word(static_cast<std::uint16_t>(value >> 16));
}

PlaySeedWriter& PlaySeedWriter::Text(std::string_view text) {
    // A longer text is cut without notice, which keeps the length byte in step with the characters
    // after it. An empty text is a single zero byte.
    text = text.substr(0, kMaxText);
    Byte(static_cast<std::uint8_t>(text.size()));
    for (const char c : text) {
        Byte(static_cast<std::uint8_t>(c));
    }
    return *this;
}

// Events are appended line by line, so after a failure those of the earlier lines remain in
// bytes_. On success error is left as it was.
bool PlaySeedWriter::AddScript(std::istream& script, std::string& error) {
    std::string line;
    int lineNumber = 0;
    while (std::getline(script, line)) {
        // Skipped lines count too, so that the number in an error is the line's place in the
        // script.
        ++lineNumber;
        if (ScriptCommand::IsSkipped(line)) {
            continue;
        }
        std::string reason;
        const auto command = ScriptCommand::Parse(line, reason);
        if (!command) {
            error = "line " + std::to_string(lineNumber) + ": " + reason;
            return false;
        }
        const auto& n = command->numbers;
        // The cast keeps negative coordinates: -5 is written as 0xFFFB, which Decode turns back
        // into -5 through int16_t.
        const auto word = [this](int value) { Word(static_cast<std::uint16_t>(value)); };
        // Checked before any byte of the event is written, because Text would shorten it silently.
        if ((command->kind == Kind::Text || command->kind == Kind::Select) &&
            command->text.size() > kMaxText) {
            error = "line " + std::to_string(lineNumber) + ": a text longer than " +
                    std::to_string(kMaxText) + " characters";
            return false;
        }
        switch (command->kind) {
            case Kind::Tick:
                // Decode plays one tick more than the byte says, at most 16 for each op. So 40
                // ticks become three ops with the bytes 15, 15 and 7, and a count of zero writes
                // nothing.
                for (int left = n[0]; left > 0; left -= 16) {
                    Op(PlayOp::Tick).Byte(static_cast<std::uint8_t>(std::min(left, 16) - 1));
                }
                break;
            case Kind::Idle:
                Op(PlayOp::Idle);
                break;
            case Kind::Down:
            case Kind::Move:
            case Kind::Up:
            case Kind::DoubleClick:
            case Kind::Tap: {
                const PlayOp op = command->kind == Kind::Down          ? PlayOp::Down
                                  : command->kind == Kind::Move        ? PlayOp::Move
                                  : command->kind == Kind::Up          ? PlayOp::Up
                                  : command->kind == Kind::DoubleClick ? PlayOp::DoubleTap
                                                                       : PlayOp::Tap;
                Op(op);
                word(n[0]);
                word(n[1]);
                break;
            }
            case Kind::Drag:
                Op(PlayOp::Drag);
                // Decode reads two points here, so the command has to carry exactly four numbers,
                // start before end.
                for (const int coordinate : n) {
                    word(coordinate);
                }
                break;
            case Kind::Menu:
                Op(PlayOp::Menu);
                word(n[0]);
                break;
            case Kind::Key:
                // Decode takes the whole byte modulo kKeys.size(), control bit included, so the
                // index 0 or 1 survives only while kControlBit is a multiple of that size.
                Op(PlayOp::Key)
                    .Byte(static_cast<std::uint8_t>((n[0] == 'A' ? 0 : 1) | kControlBit));
                break;
            case Kind::Click:
                Op(PlayOp::Click);
                word(n[0]);
                break;
            case Kind::Text:
                Op(PlayOp::SetText);
                word(n[0]);
                Text(command->text);
                break;
            case Kind::Select:
                Op(PlayOp::Select);
                word(n[0]);
                Text(command->text);
                break;
            case Kind::Tab:
                Op(PlayOp::Tab);
                word(n[0]);
                Byte(static_cast<std::uint8_t>(n[1]));
                break;
            case Kind::Ok:
                Op(PlayOp::Ok);
                break;
            case Kind::Cancel:
                Op(PlayOp::Cancel);
                break;
            case Kind::Quit:
                // Later lines are not even parsed, so a bad line after quit is no error.
                return true;
            case Kind::Dialog:
            case Kind::State:
            case Kind::Screenshot:
            case Kind::Registry:
                break;
        }
    }
    return true;
}

}  // namespace quinterra
