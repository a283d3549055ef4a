/*
 * Exports registry stores as .reg text and imports such text again, checking the exact text, the
 * resulting store or the exact error. Fill and the text kFilled describe the same content and have
 * to change together. Imports run against a memory store, a SQLite store and a stub that refuses
 * writes, and are judged mostly by comparing snapshots. The parameterized suites repeat one check
 * over a table: one for the accepted encodings, one for malformed input, which must leave the
 * store as it was.
 */
#include "TempDirectory.h"
#include "platform/registry/MemoryRegistryStore.h"
#include "platform/registry/RegFile.h"
#include "platform/registry/SqliteRegistryStore.h"

#include <bit>
#include <functional>
#include <gtest/gtest.h>

namespace quinterra {
namespace {

// A dword is held as four bytes, lowest first, so 0x2a comes first and the export reads
// dword:0000002a.
const RegValue kFortyTwo{RegType::Dword, {0x2a, 0, 0, 0}};

// The code units of text in the given byte order, after a byte-order mark unless told.
std::string Utf16(std::u16string_view text, std::endian order, bool mark = true) {
    std::string bytes;
    // The mark goes through the same split as the text, so it comes out as FF FE in little endian
    // and FE FF in big endian.
    for (char16_t unit : mark ? u"\uFEFF" + std::u16string(text) : std::u16string(text)) {
        const char high = static_cast<char>(unit >> 8);
        const char low = static_cast<char>(unit & 0xff);
        bytes += order == std::endian::big ? std::string{high, low} : std::string{low, high};
    }
    return bytes;
}

// Turns each char into one code unit, which is right for ASCII only; the bytes of a longer UTF-8
// sequence would become separate, wrong units.
std::u16string Widen(std::string_view ascii) {
    return {ascii.begin(), ascii.end()};
}

// Keys without values, every kind of value and names that need escapes.
void Fill(RegistryStore& store) {
    // Keys and values go in out of order, Spider before Freecell and Wins before Loses, so that
    // the export has to sort them. The parent keys are not created by name: CreateKey must add
    // them, and kFilled lists them. A failed assertion here leaves Fill but not the calling test.
    ASSERT_TRUE(store.CreateKey("Software\\Brightmoor\\Quinterra\\Spider\\2"));
    ASSERT_TRUE(store.CreateKey("Software\\Brightmoor\\Quinterra\\Freecell"));
    ASSERT_TRUE(store.SetValue("Software\\Brightmoor\\Quinterra\\Freecell", "Wins", kFortyTwo));
    ASSERT_TRUE(store.SetValue("Software\\Brightmoor\\Quinterra\\Freecell", "Loses",
                               {RegType::Dword, {0xff, 0xff, 0xff, 0xff}}));
    // The quote and the backslash need escapes in the name and in the text. The closing zero byte
    // is part of the stored value but not of the quoted form.
    ASSERT_TRUE(store.SetValue("Software\\Brightmoor\\Quinterra\\Spider\\2", "Say \"hi\" \\ me",
                               {RegType::String, {'a', '"', '\\', 0}}));
    ASSERT_TRUE(store.SetValue("Software\\Brightmoor\\Quinterra\\Spider\\2", "Blob",
                               {RegType::Binary, {0x00, 0xab, 0x10}}));
    ASSERT_TRUE(store.SetValue("Software\\Brightmoor\\Quinterra\\Spider\\2", "Multi",
                               {RegType::MultiString, {'a', 0, 0}}));
    // Two bytes do not make a dword, so this value cannot be written as dword: and falls back to
    // hex(4), which keeps the type and the bytes as they are.
    ASSERT_TRUE(store.SetValue("Software\\Brightmoor\\Quinterra\\Spider\\2", "Odd dword",
                               {RegType::Dword, {1, 2}}));
    // The control character 0x07 rules out the quoted form; the string is written as hex(1) with
    // its closing zero byte, so nothing is lost on the way back.
    ASSERT_TRUE(store.SetValue("Software\\Brightmoor\\Quinterra\\Spider\\2", "No text",
                               {RegType::String, {'a', 0x07, 0}}));
    ASSERT_TRUE(store.SetValue("Software\\Brightmoor\\Quinterra\\Spider\\2", "Empty",
                               {RegType::Binary, {}}));
}

// Key lines come in sorted order with a blank line before each, also for keys without values, and
// the values below a key are sorted by name. The comparison is exact, so line ends and the missing
// blank line at the end count too.
constexpr std::string_view kFilled =
    "REGEDIT4\n"
    "\n"
    "[HKEY_CURRENT_USER\\Software]\n"
    "\n"
    "[HKEY_CURRENT_USER\\Software\\Brightmoor]\n"
    "\n"
    "[HKEY_CURRENT_USER\\Software\\Brightmoor\\Quinterra]\n"
    "\n"
    "[HKEY_CURRENT_USER\\Software\\Brightmoor\\Quinterra\\Freecell]\n"
    "\"Loses\"=dword:ffffffff\n"
    "\"Wins\"=dword:0000002a\n"
    "\n"
    "[HKEY_CURRENT_USER\\Software\\Brightmoor\\Quinterra\\Spider]\n"
    "\n"
    "[HKEY_CURRENT_USER\\Software\\Brightmoor\\Quinterra\\Spider\\2]\n"
    "\"Blob\"=hex:00,ab,10\n"
    "\"Empty\"=hex:\n"
    "\"Multi\"=hex(7):61,00,00\n"
    "\"No text\"=hex(1):61,07,00\n"
    "\"Odd dword\"=hex(4):01,02\n"
    "\"Say \\\"hi\\\" \\\\ me\"=\"a\\\"\\\\\"\n";

TEST(RegFileTest, ExportWritesEveryKeyInOrderWithItsValues) {
    MemoryRegistryStore store;
    Fill(store);
    EXPECT_EQ(ExportRegistry(store), kFilled);
}

TEST(RegFileTest, ExportThenImportGivesTheSameStore) {
    TempDirectory directory;
    MemoryRegistryStore source;
    Fill(source);
    // The directory is declared before the store and so is destroyed after it, when the store no
    // longer uses the file.
    auto target = SqliteRegistryStore::Open(directory.Path() / "registry.sqlite3").store;
    ASSERT_TRUE(target);

    const RegImportResult result = ImportRegistry(*target, ExportRegistry(source));

    ASSERT_TRUE(result.ok) << result.error;
    // The stores are of different kinds, so this also requires both to list keys and values in the
    // same order and form.
    EXPECT_EQ(target->Snapshot(), source.Snapshot());
}

TEST(RegFileTest, ImportReadsWhatDevicesAndEditorsWrite) {
    MemoryRegistryStore store;
    // Mixes the liberties the reader must accept: a UTF-8 mark, CRLF, a comment, spaces around the
    // key line, a root in lower case, a one-digit dword and a hex list over three lines. The
    // second of those lines ends in a backslash without a comma, and 04 and 5 must still become
    // two bytes.
    const RegImportResult result =
        ImportRegistry(store,
                       "\xEF\xBB\xBFWindows Registry Editor Version 5.00\r\n"
                       "; exported from the device\r\n"
                       "\r\n"
                       "  [hkey_current_user\\Software\\Zentak\\Quinterra\\Spider\\2]  \r\n"
                       "\"Wins\"=dword:A\r\n"
                       "\"Blob\"=hex:01,02,\\\r\n"
                       "  03,04\\\r\n"
                       "  5\r\n"
                       "\"Note\"=\"\"\r\n");

    ASSERT_TRUE(result.ok) << result.error;
    const std::string key = "Software\\Zentak\\Quinterra\\Spider\\2";
    // The file says Wins and the lookup says wins: value names are found whatever their case.
    EXPECT_EQ(store.GetValue(key, "wins"), (RegValue{RegType::Dword, {10, 0, 0, 0}}));
    EXPECT_EQ(store.GetValue(key, "blob"), (RegValue{RegType::Binary, {1, 2, 3, 4, 5}}));
    // An empty text is still stored with its closing zero byte, so the value is one byte long and
    // not empty.
    EXPECT_EQ(store.GetValue(key, "note"), (RegValue{RegType::String, {0}}));
    EXPECT_TRUE(store.KeyExists("Software\\Zentak"));
}

// One way to store the same ASCII text as file bytes. The name becomes part of the test's name, so
// it must be unique and made of letters and digits.
struct EncodingCase {
    std::string name;
    std::function<std::string(std::string_view)> encode;
};

class RegFileEncodingTest : public ::testing::TestWithParam<EncodingCase> {};

constexpr std::string_view kEditorText =
    "Windows Registry Editor Version 5.00\r\n"
    "\r\n"
    "[HKEY_CURRENT_USER\\Software\\Brightmoor\\Quinterra\\Freecell]\r\n"
    "\"Wins\"=dword:0000002a\r\n"
    "\"Blob\"=hex:01,\\\r\n"
    "  02\r\n"
    "\"Note\"=\"a \\\"b\\\"\"\r\n";

TEST_P(RegFileEncodingTest, ImportGivesWhatTheAsciiTextGives) {
    MemoryRegistryStore fromAscii;
    // The plain text, imported into a store of its own, serves as the reference, so the expected
    // values need not be written out again.
    ASSERT_TRUE(ImportRegistry(fromAscii, kEditorText).ok);
    MemoryRegistryStore store;

    const RegImportResult result = ImportRegistry(store, GetParam().encode(kEditorText));

    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(store.Snapshot(), fromAscii.Snapshot());
}

TEST_P(RegFileEncodingTest, MalformedLineIsReportedWithItsNumberAndNothingIsApplied) {
    MemoryRegistryStore store;
    // The bad line comes last, after good values, so an import that wrote while reading would
    // leave something behind. The number 8 counts lines of the file, the continuation line
    // included, and must be the same in each encoding.
    const std::string text = std::string(kEditorText) + "\"Loses\"=dword:\r\n";

    const RegImportResult result = ImportRegistry(store, GetParam().encode(text));

    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, "line 8: a dword needs 1 to 8 hex digits");
    EXPECT_TRUE(store.Snapshot().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Encodings, RegFileEncodingTest,
    ::testing::Values(
        EncodingCase{"Utf8", [](std::string_view text) { return std::string(text); }},
        EncodingCase{"Utf8WithMark",
                     [](std::string_view text) { return "\xEF\xBB\xBF" + std::string(text); }},
        EncodingCase{"Utf16LittleEndian",
                     [](std::string_view text) { return Utf16(Widen(text), std::endian::little); }},
        EncodingCase{"Utf16BigEndian",
                     [](std::string_view text) { return Utf16(Widen(text), std::endian::big); }}),
    [](const ::testing::TestParamInfo<EncodingCase>& param) { return param.param.name; });

TEST(RegFileTest, Utf16IsDecodedToUtf8SurrogatePairsIncluded) {
    // The characters take two, three and four bytes in UTF-8. The last, U+1F0A1, is the surrogate
    // pair D83C DCA1 in UTF-16 and must come out as one sequence F0 9F 82 A1, not as two of three
    // bytes. The mark is dropped and CRLF is kept.
    const std::u16string text = u"; caf\u00e9 \u20ac \U0001F0A1\r\n";
    const std::string utf8 = "; caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x82\xA1\r\n";
    for (std::endian order : {std::endian::little, std::endian::big}) {
        const auto decoded = DecodeRegFile(Utf16(text, order));
        // The message is built only when the assertion fails, so the error is not fetched from a
        // variant that holds the text.
        ASSERT_TRUE(std::holds_alternative<std::string>(decoded))
            << std::get<RegFileError>(decoded).Message();
        EXPECT_EQ(std::get<std::string>(decoded), utf8);
    }
}

std::string Repeated(std::string_view piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

TEST(RegFileTest, KeysAsDeepAndNamesAsLongAsTheRegistryAllowsAreImported) {
    MemoryRegistryStore store;
    // One k and 511 more make 512 levels, the deepest path accepted; the root does not count. The
    // malformed cases hold the other side of both limits, 513 levels and a name of 256 characters.
    const std::string deepest = "k" + Repeated("\\k", 511);
    const std::string longName = "Software\\" + std::string(255, 'n');

    const RegImportResult result =
        ImportRegistry(store, "REGEDIT4\n\n[HKEY_CURRENT_USER\\" + deepest +
                                  "]\n[HKEY_CURRENT_USER\\" + longName + "]\n");

    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_TRUE(store.KeyExists(deepest));
    EXPECT_TRUE(store.KeyExists(longName));
}

struct MalformedCase {
    std::string text;
    std::string error;
};

class RegFileMalformedTest : public ::testing::TestWithParam<MalformedCase> {};

const std::string kKey = "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Test]\n";

TEST_P(RegFileMalformedTest, IsRejectedWholeWithItsLineNumber) {
    TempDirectory directory;
    auto store = SqliteRegistryStore::Open(directory.Path() / "registry.sqlite3").store;
    ASSERT_TRUE(store);
    // The store already holds the key that most cases name, with a value of its own. The final
    // comparison therefore shows both that nothing was added and that nothing old was lost.
    ASSERT_TRUE(store->CreateKey("Software\\Test"));
    ASSERT_TRUE(store->SetValue("Software\\Test", "Kept", kFortyTwo));
    const auto before = store->Snapshot();

    const RegImportResult result = ImportRegistry(*store, GetParam().text);

    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, GetParam().error);
    EXPECT_EQ(store->Snapshot(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RegFileMalformedTest,
    ::testing::Values(
        MalformedCase{"", "line 1: the file must start with REGEDIT4"},
        MalformedCase{"[HKEY_CURRENT_USER\\Software\\Test]\n",
                      "line 1: the file must start with REGEDIT4"},
        MalformedCase{"REGEDIT4\n\"Wins\"=dword:1\n", "line 2: a value before the first key line"},
        MalformedCase{kKey + "\"Wins\"=dword:1\n[HKEY_LOCAL_MACHINE\\Software]\n",
                      "line 5: only keys of HKEY_CURRENT_USER can be imported"},
        MalformedCase{kKey + "[HKEY_CURRENT_USER]\n",
                      "line 4: a key below HKEY_CURRENT_USER is needed"},
        MalformedCase{kKey + "[HKEY_CURRENT_USER\\Software\\\\Test]\n",
                      "line 4: not a valid key path"},
        MalformedCase{kKey + "[HKEY_CURRENT_USER\\Software\n",
                      "line 4: a key line must end with ]"},
        MalformedCase{kKey + "[-HKEY_CURRENT_USER\\Software\\Test]\n",
                      "line 4: deleting keys is not supported"},
        MalformedCase{kKey + "\"Wins\"=-\n", "line 4: deleting values is not supported"},
        MalformedCase{kKey + "@=dword:1\n", "line 4: the unnamed default value is not supported"},
        MalformedCase{kKey + "\"Wins\"=dword:123456789\n",
                      "line 4: a dword needs 1 to 8 hex digits"},
        MalformedCase{kKey + "\"Wins\"=dword:12g\n", "line 4: a dword needs 1 to 8 hex digits"},
        MalformedCase{kKey + "\"Wins\"=dword:\n", "line 4: a dword needs 1 to 8 hex digits"},
        MalformedCase{kKey + "\"Wins\"=qword:1\n", "line 4: unknown value type"},
        MalformedCase{kKey + "\"Wins\" = dword:1\n", "line 4: = expected after the value name"},
        MalformedCase{kKey + "\"Wins=dword:1\n", "line 4: missing closing quote"},
        MalformedCase{kKey + "\"\"=dword:1\n", "line 4: not a valid value name"},
        MalformedCase{kKey + "\"Note\"=\"a\\n\"\n", "line 4: only \\\\ and \\\" escapes are known"},
        MalformedCase{kKey + "\"Note\"=\"tab\there\"\n",
                      "line 4: only printable ASCII text is supported"},
        MalformedCase{kKey + "\"Note\"=\"a\" junk\n",
                      "line 4: unexpected text after the closing quote"},
        MalformedCase{kKey + "\"Blob\"=hex:01,,02\n", "line 4: a hex byte needs 1 or 2 hex digits"},
        MalformedCase{kKey + "\"Blob\"=hex:01,02,\n", "line 4: a hex byte needs 1 or 2 hex digits"},
        MalformedCase{kKey + "\"Blob\"=hex:100\n", "line 4: a hex byte needs 1 or 2 hex digits"},
        MalformedCase{kKey + "\"Blob\"=hex:01,\\\n  zz\n",
                      "line 5: a hex byte needs 1 or 2 hex digits"},
        MalformedCase{kKey + "\"Blob\"=hex:01,\\\n",
                      "line 4: the hex list continues past the end of the file"},
        MalformedCase{kKey + "\"Blob\"=hex(x):01\n",
                      "line 4: hex(N) needs a type number of 1 to 8 hex digits"},
        MalformedCase{kKey + "\"Blob\"=hex 01\n", "line 4: : expected after hex"},
        MalformedCase{kKey + "\"Wins\"=dword:1\nWins=1\n", "line 5: not a key or a value line"},
        MalformedCase{kKey + "[HKEY_CURRENT_USER\\Software\\" + std::string(256, 'k') + "]\n",
                      "line 4: a key name is longer than 255 characters"},
        MalformedCase{kKey + "[HKEY_CURRENT_USER" + Repeated("\\k", 513) + "]\n",
                      "line 4: a key path is deeper than 512 levels"},
        MalformedCase{kKey + std::string("\"Note\"=\"a\0b\"\n", 11), "line 4: a NUL byte"},
        MalformedCase{std::string("REGEDIT4\0\n", 10), "line 1: a NUL byte"}));

// Ends the errors about a whole file in an encoding that is not read. Those have no line number,
// unlike damage inside marked UTF-16.
const std::string kAccepted = ".reg files are read in UTF-8, or in UTF-16 with a byte-order mark";
// Built from kKey, which must stay defined above it: objects in one source file are initialized in
// the order of their definitions.
const std::u16string kKey16 = Widen(kKey);

INSTANTIATE_TEST_SUITE_P(
    Encodings, RegFileMalformedTest,
    ::testing::Values(
        MalformedCase{Utf16(kKey16 + u"\"Wins\"=dword:1\n", std::endian::little) + "\x01",
                      "line 5: the UTF-16 text ends in the middle of a character"},
        MalformedCase{Utf16(kKey16 + u"; \xD83C\n", std::endian::little),
                      "line 4: an unpaired UTF-16 surrogate (0xd83c)"},
        MalformedCase{Utf16(kKey16 + u"\n; \xDCA1\xD83C\n", std::endian::big),
                      "line 5: an unpaired UTF-16 surrogate (0xdca1)"},
        MalformedCase{Utf16(kKey16 + u"; \xD83C", std::endian::big),
                      "line 4: an unpaired UTF-16 surrogate (0xd83c)"},
        MalformedCase{std::string("\xFF\xFE\0\0R\0\0\0", 8),
                      "the file is in UTF-32 LE; " + kAccepted},
        MalformedCase{std::string("\0\0\xFE\xFF\0\0\0R", 8),
                      "the file is in UTF-32 BE; " + kAccepted},
        MalformedCase{"+/v8-REGEDIT4\n", "the file is in UTF-7; " + kAccepted},
        MalformedCase{Utf16(kKey16, std::endian::little, false),
                      "the file is in UTF-16 without a byte-order mark; " + kAccepted},
        MalformedCase{Utf16(kKey16, std::endian::big, false),
                      "the file is in UTF-16 without a byte-order mark; " + kAccepted},
        MalformedCase{std::string("R\0\0\0E\0\0\0", 8),
                      "the file is in UTF-32 without a byte-order mark; " + kAccepted}));

// A store that cannot be written, as a full disk makes one.
class FullStore final : public RegistryStore {
public:
    bool KeyExists(std::string_view) override { return false; }
    bool CreateKey(std::string_view) override { return false; }
    std::optional<RegValue> GetValue(std::string_view, std::string_view) override { return {}; }
    bool SetValue(std::string_view, std::string_view, const RegValue&) override { return false; }
    std::vector<KeyContents> Snapshot() override { return {}; }
    // Each writing method answers false, so the test does not depend on which of them the import
    // uses.
    bool Apply(const std::vector<KeyContents>&) override { return false; }
};

TEST(RegFileTest, StoreThatRefusesTheUpdateIsReportedAsAFailure) {
    FullStore store;
    // The text itself is well formed, so the failure can only come from the store, and the error
    // names no line.
    const RegImportResult result = ImportRegistry(store, kKey);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, "the store could not be written");
}

}  // namespace
}  // namespace quinterra
