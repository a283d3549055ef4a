#include "platform/registry/RegFile.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "platform/registry/RegistryNames.h"

namespace quinterra {

namespace {

constexpr std::string_view kHive = "HKEY_CURRENT_USER";
constexpr std::string_view kVersion5Header = "Windows Registry Editor Version 5.00";
constexpr char kHexDigits[] = "0123456789abcdef";

bool IsPrintableAscii(std::uint8_t c) {
    return c >= 0x20 && c <= 0x7e;
}

std::string_view Trim(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::string Quote(std::string_view text) {
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '\\' || c == '"') {
            quoted += '\\';
        }
        quoted += c;
    }
    return quoted + '"';
}

std::string Hex(std::uint32_t value, int minDigits) {
    std::string digits;
    do {
        digits.insert(digits.begin(), kHexDigits[value & 0xf]);
        value >>= 4;
    } while (value != 0);
    if (static_cast<int>(digits.size()) < minDigits) {
        digits.insert(0, static_cast<std::size_t>(minDigits) - digits.size(), '0');
    }
    return digits;
}

// Text that a quoted string gives back exactly: printable ASCII ended by one NUL.
bool IsPlainText(const std::vector<std::uint8_t>& data) {
    return !data.empty() && data.back() == 0 &&
           std::all_of(data.begin(), data.end() - 1, IsPrintableAscii);
}

std::string FormatValue(const RegValue& value) {
    if (value.type == RegType::Dword && value.data.size() == 4) {
        const std::uint32_t dword = static_cast<std::uint32_t>(value.data[0]) |
                                    static_cast<std::uint32_t>(value.data[1]) << 8 |
                                    static_cast<std::uint32_t>(value.data[2]) << 16 |
                                    static_cast<std::uint32_t>(value.data[3]) << 24;
        return "dword:" + Hex(dword, 8);
    }
    if (value.type == RegType::String && IsPlainText(value.data)) {
        return Quote(std::string(value.data.begin(), value.data.end() - 1));
    }
    std::string text = value.type == RegType::Binary
                           ? "hex:"
                           : "hex(" + Hex(static_cast<std::uint32_t>(value.type), 1) + "):";
    for (std::size_t i = 0; i < value.data.size(); ++i) {
        if (i > 0) {
            text += ',';
        }
        text += Hex(value.data[i], 2);
    }
    return text;
}

std::optional<std::uint32_t> ParseHex(std::string_view digits, std::size_t maxDigits) {
    if (digits.empty() || digits.size() > maxDigits) {
        return std::nullopt;
    }
    std::uint32_t value = 0;
    for (char c : digits) {
        const char lower = c >= 'A' && c <= 'F' ? static_cast<char>(c - 'A' + 'a') : c;
        const char* digit = std::find(kHexDigits, kHexDigits + 16, lower);
        if (digit == kHexDigits + 16) {
            return std::nullopt;
        }
        value = value << 4 | static_cast<std::uint32_t>(digit - kHexDigits);
    }
    return value;
}

// Reads a quoted string with \\ and \" escapes from the start of text; answers the text and
// removes it, quotes included, from text.
std::optional<std::string> TakeQuoted(std::string_view& text, std::string& reason) {
    std::string result;
    for (std::size_t i = 1; i < text.size(); ++i) {
        char c = text[i];
        if (c == '"') {
            text.remove_prefix(i + 1);
            return result;
        }
        if (c == '\\') {
            if (i + 1 == text.size() || (text[i + 1] != '\\' && text[i + 1] != '"')) {
                reason = "only \\\\ and \\\" escapes are known";
                return std::nullopt;
            }
            c = text[++i];
        } else if (!IsPrintableAscii(static_cast<std::uint8_t>(c))) {
            reason = "only printable ASCII text is supported";
            return std::nullopt;
        }
        result += c;
    }
    reason = "missing closing quote";
    return std::nullopt;
}

class Parser {
public:
    explicit Parser(std::string_view text) : rest_(text) {}

    std::variant<std::vector<RegistryStore::KeyContents>, RegFileError> Run() {
        std::string_view line;
        NextLine(line);
        // A byte order mark from an editor is harmless.
        if (line.substr(0, 3) == "\xEF\xBB\xBF") {
            line.remove_prefix(3);
        }
        line = Trim(line);
        if (line != kRegFileHeader && line != kVersion5Header) {
            return Fail("the file must start with " + std::string(kRegFileHeader));
        }
        while (NextLine(line)) {
            line = Trim(line);
            if (line.empty() || line.front() == ';') {
                continue;
            }
            bool ok = false;
            if (line.front() == '[') {
                ok = KeyLine(line);
            } else if (line.front() == '"') {
                ok = ValueLine(line);
            } else if (line.front() == '@') {
                ok = Reject("the unnamed default value is not supported");
            } else {
                ok = Reject("not a key or a value line");
            }
            if (!ok) {
                return error_;
            }
        }
        return std::move(contents_);
    }

private:
    bool NextLine(std::string_view& line) {
        if (atEnd_) {
            return false;
        }
        const std::size_t end = rest_.find('\n');
        if (end == std::string_view::npos) {
            atEnd_ = true;
            // Text that ends with a line break has no empty last line.
            if (rest_.empty() && lineNumber_ > 0) {
                return false;
            }
            line = rest_;
            rest_ = {};
        } else {
            line = rest_.substr(0, end);
            rest_.remove_prefix(end + 1);
        }
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        ++lineNumber_;
        return true;
    }

    RegFileError Fail(std::string reason) const {
        return RegFileError{lineNumber_, std::move(reason)};
    }

    bool Reject(std::string reason) {
        error_ = Fail(std::move(reason));
        return false;
    }

    bool KeyLine(std::string_view line) {
        if (line.back() != ']') {
            return Reject("a key line must end with ]");
        }
        std::string_view path = line.substr(1, line.size() - 2);
        if (!path.empty() && path.front() == '-') {
            return Reject("deleting keys is not supported");
        }
        const std::size_t separator = path.find('\\');
        if (FoldCase(path.substr(0, separator)) != FoldCase(kHive)) {
            return Reject("only keys of HKEY_CURRENT_USER can be imported");
        }
        if (separator == std::string_view::npos) {
            return Reject("a key below HKEY_CURRENT_USER is needed");
        }
        const std::optional<std::string> canonical = CanonicalKeyPath(path.substr(separator + 1));
        if (!canonical) {
            return Reject("not a valid key path");
        }
        contents_.push_back(RegistryStore::KeyContents{*canonical, {}});
        return true;
    }

    bool ValueLine(std::string_view line) {
        if (contents_.empty()) {
            return Reject("a value before the first key line");
        }
        std::string reason;
        std::optional<std::string> name = TakeQuoted(line, reason);
        if (!name) {
            return Reject(reason);
        }
        if (!IsValidValueName(*name)) {
            return Reject("not a valid value name");
        }
        if (line.empty() || line.front() != '=') {
            return Reject("= expected after the value name");
        }
        line.remove_prefix(1);
        RegValue value;
        if (!ParseData(line, value)) {
            return false;
        }
        contents_.back().values.emplace_back(std::move(*name), std::move(value));
        return true;
    }

    bool ParseData(std::string_view data, RegValue& value) {
        if (data == "-") {
            return Reject("deleting values is not supported");
        }
        if (!data.empty() && data.front() == '"') {
            std::string reason;
            std::optional<std::string> text = TakeQuoted(data, reason);
            if (!text) {
                return Reject(reason);
            }
            if (!data.empty()) {
                return Reject("unexpected text after the closing quote");
            }
            value.type = RegType::String;
            value.data.assign(text->begin(), text->end());
            value.data.push_back(0);
            return true;
        }
        constexpr std::string_view kDword = "dword:";
        if (data.substr(0, kDword.size()) == kDword) {
            const std::optional<std::uint32_t> dword = ParseHex(data.substr(kDword.size()), 8);
            if (!dword) {
                return Reject("a dword needs 1 to 8 hex digits");
            }
            value = DwordValue(*dword);
            return true;
        }
        constexpr std::string_view kHex = "hex";
        if (data.substr(0, kHex.size()) != kHex) {
            return Reject("unknown value type");
        }
        data.remove_prefix(kHex.size());
        value.type = RegType::Binary;
        if (!data.empty() && data.front() == '(') {
            const std::size_t close = data.find(')');
            const std::optional<std::uint32_t> type = close == std::string_view::npos
                                                          ? std::nullopt
                                                          : ParseHex(data.substr(1, close - 1), 8);
            if (!type) {
                return Reject("hex(N) needs a type number of 1 to 8 hex digits");
            }
            value.type = static_cast<RegType>(*type);
            data.remove_prefix(close + 1);
        }
        if (data.empty() || data.front() != ':') {
            return Reject(": expected after hex");
        }
        data.remove_prefix(1);
        return ParseBytes(data, value.data);
    }

    // A list of hex bytes split by commas; a trailing '\' continues it on the next line.
    bool ParseBytes(std::string_view piece, std::vector<std::uint8_t>& bytes) {
        while (true) {
            piece = Trim(piece);
            const bool continued = !piece.empty() && piece.back() == '\\';
            if (continued) {
                piece = Trim(piece.substr(0, piece.size() - 1));
            }
            while (!piece.empty()) {
                const std::size_t comma = piece.find(',');
                const std::optional<std::uint32_t> byte = ParseHex(Trim(piece.substr(0, comma)), 2);
                if (!byte) {
                    return Reject("a hex byte needs 1 or 2 hex digits");
                }
                bytes.push_back(static_cast<std::uint8_t>(*byte));
                if (comma == std::string_view::npos) {
                    break;
                }
                piece.remove_prefix(comma + 1);
                // Only a continued line may end with a comma.
                if (piece.empty() && !continued) {
                    return Reject("a hex byte needs 1 or 2 hex digits");
                }
            }
            if (!continued) {
                return true;
            }
            if (!NextLine(piece)) {
                return Reject("the hex list continues past the end of the file");
            }
        }
    }

    std::string_view rest_;
    bool atEnd_ = false;
    int lineNumber_ = 0;
    std::vector<RegistryStore::KeyContents> contents_;
    RegFileError error_;
};

}  // namespace

std::string RegFileError::Message() const {
    return "line " + std::to_string(line) + ": " + reason;
}

std::string FormatRegFile(const std::vector<RegistryStore::KeyContents>& contents) {
    std::string text = std::string(kRegFileHeader) + "\n";
    for (const RegistryStore::KeyContents& key : contents) {
        text += "\n[" + std::string(kHive) + "\\" + key.path + "]\n";
        for (const auto& [name, value] : key.values) {
            text += Quote(name) + "=" + FormatValue(value) + "\n";
        }
    }
    return text;
}

std::variant<std::vector<RegistryStore::KeyContents>, RegFileError> ParseRegFile(
    std::string_view text) {
    return Parser(text).Run();
}

std::string ExportRegistry(RegistryStore& store) {
    return FormatRegFile(store.Snapshot());
}

RegImportResult ImportRegistry(RegistryStore& store, std::string_view text) {
    auto parsed = ParseRegFile(text);
    if (const RegFileError* error = std::get_if<RegFileError>(&parsed)) {
        return {false, error->Message()};
    }
    if (!store.Apply(std::get<std::vector<RegistryStore::KeyContents>>(parsed))) {
        return {false, "the store could not be written; nothing was imported"};
    }
    return {true, {}};
}

}  // namespace quinterra
