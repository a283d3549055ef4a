#include "platform/registry/RegFile.h"

#include "platform/registry/RegistryNames.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

namespace quinterra {

namespace {

using namespace std::string_view_literals;

constexpr std::string_view kHive = "HKEY_CURRENT_USER";
constexpr std::string_view kVersion5Header = "Windows Registry Editor Version 5.00";
constexpr char kHexDigits[] = "0123456789abcdef";
// As deep as the desktop registry lets a key be: without a bound, a small file of one very deep
// key would make a store, and an export, that grows with the square of its depth.
constexpr std::size_t kMaxKeyDepth = 512;

bool IsPrintableAscii(std::uint8_t c) {
    return c >= 0x20 && c <= 0x7e;
}

// Strips spaces and tabs only; the '\r' of a CRLF line end is taken off by NextLine.
std::string_view Trim(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Escapes exactly the two characters that TakeQuoted can unescape, so the text a\b is written as
// "a\\b".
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

// The do-while gives zero one digit. minDigits pads but does not cut: Hex(0x1f, 8) is "0000001f",
// while Hex(0x1f, 1) is "1f".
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
    // The empty check must come first, as back() and end() - 1 need an element. A lone NUL passes
    // and stands for the empty string; a NUL further in fails, since it is not printable.
    return !data.empty() && data.back() == 0 &&
           std::all_of(data.begin(), data.end() - 1, IsPrintableAscii);
}

// The short forms are used only where they lose nothing. A Dword whose data is not 4 bytes long,
// or a String that is not plain text, falls through to the hex list, which keeps the type and the
// exact bytes.
std::string FormatValue(const RegValue& value) {
    if (value.type == RegType::Dword && value.data.size() == 4) {
        // The data is little-endian whatever the host is: bytes 2a 00 00 00 give "dword:0000002a".
        const std::uint32_t dword = static_cast<std::uint32_t>(value.data[0]) |
                                    static_cast<std::uint32_t>(value.data[1]) << 8 |
                                    static_cast<std::uint32_t>(value.data[2]) << 16 |
                                    static_cast<std::uint32_t>(value.data[3]) << 24;
        return "dword:" + Hex(dword, 8);
    }
    if (value.type == RegType::String && IsPlainText(value.data)) {
        return Quote(std::string(value.data.begin(), value.data.end() - 1));
    }
    // Binary is what ParseData assumes for a bare "hex:"; other types carry their number so that
    // it can be read back. Empty data leaves nothing after the colon, which ParseBytes accepts.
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

// Takes bare digits only: a sign, a space or a "0x" prefix is refused. maxDigits must not exceed
// 8, or the shift would push the first digits out of the 32 bits.
std::optional<std::uint32_t> ParseHex(std::string_view digits, std::size_t maxDigits) {
    if (digits.empty() || digits.size() > maxDigits) {
        return std::nullopt;
    }
    std::uint32_t value = 0;
    for (char c : digits) {
        const char lower = c >= 'A' && c <= 'F' ? static_cast<char>(c - 'A' + 'a') : c;
        // The search stops at 16 so that the array's closing NUL does not count as a digit.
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
    // Starts at 1 because callers have already seen the opening quote at 0. On failure text is
    // left as it was and reason is set.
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
            // Stepping over the escaped character here keeps an escaped quote from ending the
            // string.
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

// Why path is too deep or has too long a name, or nothing when it is within the limits.
std::optional<std::string> BeyondKeyLimits(std::string_view path) {
    std::size_t depth = 0;
    std::size_t start = 0;
    while (start < path.size()) {
        // The last name has no separator after it; min turns find's npos into the end of the path.
        const std::size_t end = std::min(path.find('\\', start), path.size());
        if (end - start > kMaxKeyNameLength) {
            return "a key name is longer than " + std::to_string(kMaxKeyNameLength) + " characters";
        }
        if (++depth > kMaxKeyDepth) {
            return "a key path is deeper than " + std::to_string(kMaxKeyDepth) + " levels";
        }
        start = end + 1;
    }
    return std::nullopt;
}

// Parses one text once. NextLine moves through the text, the line handlers add to contents_, and a
// handler that fails has stored its reason in error_ before it returns false. The object keeps
// views into the text it was given, so that text must outlive it.
class Parser {
public:
    explicit Parser(std::string_view text) : rest_(text) {}

    std::variant<std::vector<RegistryStore::KeyContents>, RegFileError> Run() {
        std::string_view line;
        NextLine(line);
        line = Trim(line);
        if (line != kRegFileHeader && line != kVersion5Header) {
            return Fail("the file must start with " + std::string(kRegFileHeader));
        }
        // Continuation lines of a hex list do not show up here, as ParseBytes takes them with the
        // same NextLine.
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
        // Moves the list out, which is why Run is good for one call.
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
        // Has to happen here, since a '\r' left in place would hide the closing ']' of a key line
        // or the '\' that continues a hex list.
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        ++lineNumber_;
        return true;
    }

    RegFileError Fail(std::string reason) const {
        return RegFileError{lineNumber_, std::move(reason)};
    }

    // Answers false so that a handler can record its error and leave in one statement.
    bool Reject(std::string reason) {
        error_ = Fail(std::move(reason));
        return false;
    }

    bool KeyLine(std::string_view line) {
        // The line is known to start with '[', so one that ends with ']' has at least two
        // characters and size() - 2 below cannot wrap around.
        if (line.back() != ']') {
            return Reject("a key line must end with ]");
        }
        std::string_view path = line.substr(1, line.size() - 2);
        if (!path.empty() && path.front() == '-') {
            return Reject("deleting keys is not supported");
        }
        const std::size_t separator = path.find('\\');
        // Without a separator, substr takes the whole path, so a bare hive name passes this test
        // and gets the more exact message below. The hive's case is ignored.
        if (FoldCase(path.substr(0, separator)) != FoldCase(kHive)) {
            return Reject("only keys of HKEY_CURRENT_USER can be imported");
        }
        if (separator == std::string_view::npos) {
            return Reject("a key below HKEY_CURRENT_USER is needed");
        }
        const std::string_view below = path.substr(separator + 1);
        // Checked before CanonicalKeyPath, whose failure carries no reason, so that the message
        // can name the limit that was passed.
        if (const std::optional<std::string> reason = BeyondKeyLimits(below)) {
            return Reject(*reason);
        }
        const std::optional<std::string> canonical = CanonicalKeyPath(below);
        if (!canonical) {
            return Reject("not a valid key path");
        }
        // A key line without values still adds an entry, so importing it creates the key. A
        // repeated key line adds a second entry rather than joining the first.
        contents_.push_back(RegistryStore::KeyContents{*canonical, {}});
        return true;
    }

    bool ValueLine(std::string_view line) {
        // Values belong to the last key line read, so contents_.back() at the end of this method
        // needs one to exist.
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
        // TakeQuoted has cut the name off, so '=' must now be the first character. Blanks on
        // either side of it are refused, here or in ParseData.
        if (line.empty() || line.front() != '=') {
            return Reject("= expected after the value name");
        }
        line.remove_prefix(1);
        RegValue value;
        if (!ParseData(line, value)) {
            // ParseData has already stored the error; another Reject here would overwrite its
            // reason.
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
            // Run trimmed the line, so whatever is left is real text and not trailing blanks.
            if (!data.empty()) {
                return Reject("unexpected text after the closing quote");
            }
            value.type = RegType::String;
            value.data.assign(text->begin(), text->end());
            // The closing NUL is part of the stored data, as IsPlainText expects; "" becomes a
            // single zero byte.
            value.data.push_back(0);
            return true;
        }
        constexpr std::string_view kDword = "dword:";
        if (data.substr(0, kDword.size()) == kDword) {
            // Leading zeros may be left out: "dword:1f" and "dword:0000001f" both give 31.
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
            // The npos test must come before the substr, which relies on a real position. For
            // "(2):" close is 2 and the digits are "2"; "()" gives no digits, which ParseHex
            // refuses.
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
        // One turn per physical line. For "01,02,\" followed by "  03", the first turn adds 1 and
        // 2 and lets the last comma stand, and the second adds 3 and returns.
        while (true) {
            piece = Trim(piece);
            // Tested after trimming, so blanks behind the '\' do no harm; the second Trim drops
            // those in front of it.
            const bool continued = !piece.empty() && piece.back() == '\\';
            if (continued) {
                piece = Trim(piece.substr(0, piece.size() - 1));
            }
            while (!piece.empty()) {
                const std::size_t comma = piece.find(',');
                // An empty item, as in "01,,02", has no digits and is refused by ParseHex.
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
            // Reading through NextLine keeps lineNumber_ right, so a bad byte is reported on its
            // own line and not on the one where the value began.
            if (!NextLine(piece)) {
                return Reject("the hex list continues past the end of the file");
            }
        }
    }

    // The text not yet read; it shrinks from the front, one line at a time.
    std::string_view rest_;
    // Needed beside rest_, which is also empty while the first line of an empty text is still to
    // be answered.
    bool atEnd_ = false;
    // The line last read, counted from 1; 0 before the first call of NextLine.
    int lineNumber_ = 0;
    std::vector<RegistryStore::KeyContents> contents_;
    RegFileError error_;
};

// The bytes are a string_view because the UTF-32 marks contain NUL characters, which a plain C
// string would end at.
struct Signature {
    std::string_view bytes;
    std::string_view encoding;
};

constexpr std::string_view kUtf8Signature = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeSignature = "\xFF\xFE";
constexpr std::string_view kUtf16BeSignature = "\xFE\xFF";
// Read before UTF-16, whose little-endian mark begins UTF-32's.
constexpr Signature kRefusedSignatures[] = {
    {"\xFF\xFE\x00\x00"sv, "UTF-32 LE"},
    {"\x00\x00\xFE\xFF"sv, "UTF-32 BE"},
    {"+/v", "UTF-7"},
    {"\xF7\x64\x4C", "UTF-1"},
    {"\xDD\x73\x66\x73", "UTF-EBCDIC"},
    {"\x0E\xFE\xFF", "SCSU"},
    {"\xFB\xEE\x28", "BOCU-1"},
    {"\x84\x31\x95\x33", "GB 18030"},
};

constexpr char16_t kLineFeed = u'\n';
// These bound half-open ranges: high surrogates are 0xD800 to 0xDBFF and low ones 0xDC00 to
// 0xDFFF.
constexpr char32_t kFirstHighSurrogate = 0xD800;
constexpr char32_t kFirstLowSurrogate = 0xDC00;
constexpr char32_t kPastLowSurrogates = 0xE000;
constexpr char32_t kFirstSupplementary = 0x10000;

RegFileError RefusedEncoding(std::string_view encoding) {
    return {0, "the file is in " + std::string(encoding) +
                   "; .reg files are read in UTF-8, or in UTF-16 with a byte-order mark"};
}

// Expects a code point that is not a surrogate, as DecodeUtf16 ensures. U+20AC takes the
// three-byte branch and becomes E2 82 AC.
void AppendUtf8(std::string& text, char32_t c) {
    const auto byte = [&text](char32_t bits) { text += static_cast<char>(bits); };
    if (c < 0x80) {
        byte(c);
    } else if (c < 0x800) {
        byte(0xC0 | c >> 6);
        byte(0x80 | (c & 0x3F));
    } else if (c < kFirstSupplementary) {
        byte(0xE0 | c >> 12);
        byte(0x80 | (c >> 6 & 0x3F));
        byte(0x80 | (c & 0x3F));
    } else {
        byte(0xF0 | c >> 18);
        byte(0x80 | (c >> 12 & 0x3F));
        byte(0x80 | (c >> 6 & 0x3F));
        byte(0x80 | (c & 0x3F));
    }
}

std::variant<std::string, RegFileError> DecodeUtf16(std::string_view bytes, bool bigEndian) {
    const std::size_t count = bytes.size() / 2;
    const auto unit = [&](std::size_t i) -> char32_t {
        // The casts to unsigned matter where char is signed: a byte from 0x80 up would otherwise
        // be sign-extended and spoil the other half of the unit.
        const auto first = static_cast<std::uint8_t>(bytes[2 * i]);
        const auto second = static_cast<std::uint8_t>(bytes[2 * i + 1]);
        return static_cast<char32_t>(bigEndian ? first << 8 | second : second << 8 | first);
    };
    const auto isLow = [](char32_t u) { return u >= kFirstLowSurrogate && u < kPastLowSurrogates; };
    std::string text;
    text.reserve(count);
    int line = 1;
    for (std::size_t i = 0; i < count; ++i) {
        char32_t c = unit(i);
        // The bound on i + 1 is tested before the next unit is read, so a high surrogate at the
        // very end counts as unpaired.
        if (c >= kFirstHighSurrogate && c < kFirstLowSurrogate && i + 1 < count &&
            isLow(unit(i + 1))) {
            // Each half gives 10 bits: 0xD83D 0xDE00 becomes 0x10000 + (0x3D << 10 | 0x200) =
            // 0x1F600. The ++i consumes the second unit.
            c = kFirstSupplementary +
                ((c - kFirstHighSurrogate) << 10 | (unit(++i) - kFirstLowSurrogate));
        } else if (c >= kFirstHighSurrogate && c < kPastLowSurrogates) {
            return RegFileError{line, "an unpaired UTF-16 surrogate (0x" + Hex(c, 4) + ")"};
        }
        AppendUtf8(text, c);
        if (c == kLineFeed) {
            ++line;
        }
    }
    // An odd last byte is outside count and so was not decoded; it is reported only when the loop
    // has found no earlier error.
    if (bytes.size() % 2 != 0) {
        return RegFileError{line, "the UTF-16 text ends in the middle of a character"};
    }
    return text;
}

// Without a byte-order mark, UTF-32 shows as three zero bytes beside the first ASCII letter,
// and UTF-16 as one; nothing, when the file begins as 8-bit text does.
std::optional<std::string_view> UnmarkedEncoding(std::string_view bytes) {
    constexpr std::string_view kThreeZeros = "\0\0\0"sv;
    // UTF-32 must be tried first, since its first letter also puts a zero into the first two
    // bytes. "W" is 57 00 00 00 in little-endian order and 00 00 00 57 in big-endian.
    if (bytes.size() >= 4 &&
        (bytes.substr(0, 3) == kThreeZeros || bytes.substr(1, 3) == kThreeZeros)) {
        return "UTF-32 without a byte-order mark";
    }
    if (bytes.substr(0, 2).find('\0') != std::string_view::npos) {
        return "UTF-16 without a byte-order mark";
    }
    return std::nullopt;
}

}  // namespace

std::string RegFileError::Message() const {
    if (line == 0) {
        return reason;
    }
    return "line " + std::to_string(line) + ": " + reason;
}

std::variant<std::string, RegFileError> DecodeRegFile(std::string_view bytes) {
    for (const Signature& refused : kRefusedSignatures) {
        if (bytes.starts_with(refused.bytes)) {
            return RefusedEncoding(refused.encoding);
        }
    }
    // Both marks are two bytes long, which is what substr(2) drops. The refused signatures have to
    // be tried before this, or UTF-32 LE would be taken for UTF-16 LE.
    if (bytes.starts_with(kUtf16LeSignature) || bytes.starts_with(kUtf16BeSignature)) {
        return DecodeUtf16(bytes.substr(2), bytes.starts_with(kUtf16BeSignature));
    }
    if (bytes.starts_with(kUtf8Signature)) {
        bytes.remove_prefix(kUtf8Signature.size());
    }
    // Text of ours has no NUL: at the start of the file, a NUL byte is part of a UTF-16 or
    // UTF-32 character of the header; further on, in 8-bit text, it is a fault of that line.
    const std::size_t nul = bytes.find('\0');
    if (nul != std::string_view::npos) {
        if (const auto encoding = UnmarkedEncoding(bytes)) {
            return RefusedEncoding(*encoding);
        }
        const auto line =
            1 + std::count(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(nul), '\n');
        return RegFileError{static_cast<int>(line), "a NUL byte"};
    }
    return std::string(bytes);
}

std::string FormatRegFile(const std::vector<RegistryStore::KeyContents>& contents) {
    std::string text = std::string(kRegFileHeader) + "\n";
    for (const RegistryStore::KeyContents& key : contents) {
        // Separators in a key line stay single, unlike the backslashes in quoted names and text,
        // which Quote doubles.
        text += "\n[" + std::string(kHive) + "\\" + key.path + "]\n";
        for (const auto& [name, value] : key.values) {
            text += Quote(name) + "=" + FormatValue(value) + "\n";
        }
    }
    return text;
}

std::variant<std::vector<RegistryStore::KeyContents>, RegFileError> ParseRegFile(
    std::string_view bytes) {
    // This local owns the text that Parser's views point into, so it must stay alive until Run
    // returns. The result holds strings of its own and may outlive it.
    auto text = DecodeRegFile(bytes);
    if (RegFileError* error = std::get_if<RegFileError>(&text)) {
        return std::move(*error);
    }
    return Parser(std::get<std::string>(text)).Run();
}

std::string ExportRegistry(RegistryStore& store) {
    return FormatRegFile(store.Snapshot());
}

RegImportResult ImportRegistry(RegistryStore& store, std::string_view bytes) {
    auto parsed = ParseRegFile(bytes);
    if (const RegFileError* error = std::get_if<RegFileError>(&parsed)) {
        return {false, error->Message()};
    }
    // Reached only with a fully parsed list. Whatever made Apply answer false, the caller gets
    // this one message.
    if (!store.Apply(std::get<std::vector<RegistryStore::KeyContents>>(parsed))) {
        return {false, "the store could not be written"};
    }
    return {true, {}};
}

}  // namespace quinterra
