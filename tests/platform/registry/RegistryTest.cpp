/*
 * Runs the registry calls, RegCreateKey, RegOpenKey and the methods of RegKey, against a memory
 * store and a SQLite store, so that both must behave the same. For each test the fixture makes a
 * fresh store from its parameter and makes it the current one, which is how the calls find it
 * without being passed it. Tests write through keys and read back through keys, or through the
 * store's Snapshot where exact spelling or the absence of writes matters. A separate test covers
 * the calls when no store is current.
 */
#include "TempDirectory.h"
#include "platform/registry/MemoryRegistryStore.h"
#include "platform/registry/Registry.h"
#include "platform/registry/SqliteRegistryStore.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace quinterra {
namespace {

// The registry calls behave alike on every store.
struct StoreKind {
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores.
    const char* name;
    // Gets the test's own directory, so that a store kept in a file has a place for it; the memory
    // store ignores it.
    std::function<std::unique_ptr<RegistryStore>(const TempDirectory&)> make;
};

// Owns the store and lends it to the registry calls between SetUp and TearDown.
class RegistryTest : public ::testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override {
        store_ = GetParam().make(directory_);
        // A fatal failure in SetUp skips the test body, so no test runs on a store that could not
        // be made.
        ASSERT_NE(store_, nullptr);
        SetCurrentRegistryStore(store_.get());
    }
    // Runs before the members are destroyed, so the current store never points to one that is
    // already gone.
    void TearDown() override { SetCurrentRegistryStore(nullptr); }

    // Declared before store_ and therefore destroyed after it: the database is closed before its
    // directory object goes.
    TempDirectory directory_;
    std::unique_ptr<RegistryStore> store_;
};

// Makes no check that the data suits the type, which lets a test build a dword of three or eight
// bytes.
RegValue Bytes(RegType type, std::vector<std::uint8_t> data) {
    return RegValue{type, data};
}

TEST_P(RegistryTest, KeyExistsWithoutValuesAndCreatesItsParents) {
    EXPECT_FALSE(RegOpenKey("Software\\Brightmoor", KEY_READ));

    // One call for the deepest key has to create the four above it as well; the loop opens all
    // five.
    ASSERT_TRUE(RegCreateKey("Software\\Brightmoor\\Quinterra\\Spider\\2", KEY_WRITE));

    for (const char* path : {"Software", "Software\\Brightmoor", "Software\\Brightmoor\\Quinterra",
                             "Software\\Brightmoor\\Quinterra\\Spider",
                             "Software\\Brightmoor\\Quinterra\\Spider\\2"}) {
        std::optional<RegKey> key = RegOpenKey(path, KEY_READ);
        ASSERT_TRUE(key) << path;
        // A key without values opens normally and answers a query with nothing.
        EXPECT_FALSE(key->QueryValue("Wins")) << path;
    }
    // The neighbour of a created key does not come into being with it.
    EXPECT_FALSE(RegOpenKey("Software\\Brightmoor\\Quinterra\\Spider\\4", KEY_READ));
}

TEST_P(RegistryTest, KeyAndValueNamesIgnoreCaseAndKeepTheirFirstSpelling) {
    std::optional<RegKey> written = RegCreateKey("Software\\Quinterra\\Spider\\1", KEY_WRITE);
    ASSERT_TRUE(written);
    ASSERT_TRUE(written->SetDword("Best Scores", 120));
    // Creating the same key in another case makes no second key.
    ASSERT_TRUE(RegCreateKey("SOFTWARE\\quinterra\\SPIDER\\1\\Deeper", KEY_WRITE));
    // Missing keys below an existing one take its spelling.
    ASSERT_TRUE(RegCreateKey("SOFTWARE\\QUINTERRA\\New\\Two", KEY_WRITE));

    std::optional<RegKey> read = RegOpenKey("software\\QUINTERRA\\spider\\1", KEY_WRITE);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->QueryDword("Best scores"), 120u);
    // Written under a third spelling, this must replace 120 and not add a second value.
    ASSERT_TRUE(read->SetDword("BEST SCORES", 130));
    EXPECT_EQ(read->QueryDword("best scores"), 130u);

    const std::vector<RegistryStore::KeyContents> snapshot = store_->Snapshot();
    std::vector<std::string> paths;
    for (const auto& key : snapshot) {
        paths.push_back(key.path);
    }
    // Snapshot lists parents before their children in path order. "SOFTWARE\QUINTERRA\New\Two"
    // appears as "Software\Quinterra\New\Two": the first two names keep their old spelling and the
    // new ones keep theirs.
    EXPECT_EQ(paths,
              (std::vector<std::string>{
                  "Software", "Software\\Quinterra", "Software\\Quinterra\\New",
                  "Software\\Quinterra\\New\\Two", "Software\\Quinterra\\Spider",
                  "Software\\Quinterra\\Spider\\1", "Software\\Quinterra\\Spider\\1\\Deeper"}));
    // Index 5 is "Software\Quinterra\Spider\1". Its single value shows that the two writes met in
    // one entry, under the name first used.
    ASSERT_EQ(snapshot[5].values.size(), 1u);
    EXPECT_EQ(snapshot[5].values[0].first, "Best Scores");
}

TEST_P(RegistryTest, QueryDwordReadsOnlyAFourByteDwordLittleEndian) {
    std::optional<RegKey> key = RegCreateKey("Software\\Test", KEY_WRITE);
    ASSERT_TRUE(key);
    ASSERT_TRUE(key->SetDword("Dword", 0x12345678));
    ASSERT_TRUE(key->SetValue("Binary4", Bytes(RegType::Binary, {0x2a, 0, 0, 0x80})));
    ASSERT_TRUE(key->SetValue("String4", Bytes(RegType::String, {'a', 'b', 'c', 0})));
    ASSERT_TRUE(key->SetValue("Short", Bytes(RegType::Dword, {1, 2, 3})));
    ASSERT_TRUE(key->SetValue("Long", Bytes(RegType::Dword, {1, 0, 0, 0, 0, 0, 0, 0})));
    ASSERT_TRUE(key->SetValue("Empty", Bytes(RegType::Binary, {})));

    // 0x12345678 is stored lowest byte first, as 78 56 34 12.
    EXPECT_EQ(key->QueryValue("Dword"), Bytes(RegType::Dword, {0x78, 0x56, 0x34, 0x12}));
    EXPECT_EQ(key->QueryDword("Dword"), 0x12345678u);
    // Four bytes of another type are no number: "abc" is not 6513249.
    EXPECT_FALSE(key->QueryDword("Binary4"));
    EXPECT_FALSE(key->QueryDword("String4"));
    // The right type is not enough. Three bytes are not padded, and the eight bytes of "Long" are
    // not cut down to 1.
    EXPECT_FALSE(key->QueryDword("Short"));
    EXPECT_FALSE(key->QueryDword("Long"));
    EXPECT_FALSE(key->QueryDword("Missing"));
    // The value itself is still there to read and export as it is.
    EXPECT_EQ(key->QueryValue("String4"), Bytes(RegType::String, {'a', 'b', 'c', 0}));
    // A value with no data is still a value, unlike "Missing" above.
    EXPECT_EQ(key->QueryValue("Empty"), Bytes(RegType::Binary, {}));
}

TEST_P(RegistryTest, SetValueReplacesTypeAndData) {
    std::optional<RegKey> key = RegCreateKey("Software\\Test", KEY_WRITE);
    ASSERT_TRUE(key);
    ASSERT_TRUE(key->SetValue("Value", Bytes(RegType::Binary, {1, 2, 3, 4, 5})));
    // Differs in the case of the name, in type and in length, so a kept type or leftovers of the
    // five old bytes would show in the comparison.
    ASSERT_TRUE(key->SetDword("value", 7));
    EXPECT_EQ(key->QueryValue("VALUE"), Bytes(RegType::Dword, {7, 0, 0, 0}));
}

TEST_P(RegistryTest, ReadOnlyKeysAndBadNamesWriteNothing) {
    ASSERT_TRUE(RegCreateKey("Software\\Test", KEY_WRITE));
    std::optional<RegKey> readOnly = RegOpenKey("Software\\Test", KEY_READ);
    ASSERT_TRUE(readOnly);
    // The key exists and the name is valid, so the read-only access alone causes the refusal.
    EXPECT_FALSE(readOnly->SetDword("Wins", 1));
    EXPECT_FALSE(readOnly->QueryValue("Wins"));

    std::optional<RegKey> writable = RegOpenKey("Software\\Test", KEY_WRITE);
    ASSERT_TRUE(writable);
    // An empty name and a name with a control character are refused even on a writable key.
    EXPECT_FALSE(writable->SetDword("", 1));
    EXPECT_FALSE(writable->SetDword("Tab\tName", 1));
    // The snapshot holds "Software" and then "Software\Test", so the last entry is the key that
    // the refused writes were aimed at.
    EXPECT_EQ(store_->Snapshot().back().values.size(), 0u);
}

TEST_P(RegistryTest, MalformedPathsOpenAndCreateNothing) {
    // Covers an empty path, a lone, leading, doubled or doubly trailing separator, a control
    // character and bytes outside ASCII.
    for (const char* path : {"", "\\", "\\Software", "Software\\\\Test", "Software\\Test\\\\",
                             "Soft\nware", "Soft\xC3\xA9"}) {
        EXPECT_FALSE(RegCreateKey(path, KEY_WRITE)) << path;
        EXPECT_FALSE(RegOpenKey(path, KEY_READ)) << path;
    }
    // The characters are all valid here; the length of the single name is what is refused.
    EXPECT_FALSE(RegCreateKey(std::string(256, 'k'), KEY_WRITE));
    // Several of these paths begin with a valid "Software"; a refused path must not leave that
    // part behind as a key.
    EXPECT_TRUE(store_->Snapshot().empty());
    // One trailing separator is the key itself, as in RegistryPath("").
    ASSERT_TRUE(RegCreateKey("Software\\Test\\", KEY_WRITE));
    EXPECT_TRUE(RegOpenKey("Software\\Test", KEY_READ));
}

TEST_P(RegistryTest, MovedKeyStillWorksAndItsSourceDoesNothing) {
    std::optional<RegKey> key = RegCreateKey("Software\\Test", KEY_WRITE);
    ASSERT_TRUE(key);
    RegKey moved = std::move(*key);
    EXPECT_TRUE(moved.SetDword("Wins", 3));
    // The optional still holds a key after the move, so the call is legal, but that key no longer
    // leads to the store. The 3 read below shows that the 4 never arrived.
    EXPECT_FALSE(key->SetDword("Wins", 4));
    EXPECT_EQ(moved.QueryDword("Wins"), 3u);
}

// Each test above runs twice, with names such as
// Stores/RegistryTest.SetValueReplacesTypeAndData/Memory and the same ending in /Sqlite.
INSTANTIATE_TEST_SUITE_P(
    Stores, RegistryTest,
    ::testing::Values(
        StoreKind{"Memory",
                  [](const TempDirectory&) -> std::unique_ptr<RegistryStore> {
                      return std::make_unique<MemoryRegistryStore>();
                  }},
        StoreKind{"Sqlite",
                  [](const TempDirectory& directory) -> std::unique_ptr<RegistryStore> {
                      // Takes just the store from the result; if opening gave none, the assertion
                      // in SetUp reports it.
                      return SqliteRegistryStore::Open(directory.Path() / "registry.sqlite3").store;
                  }}),
    [](const ::testing::TestParamInfo<StoreKind>& param) { return std::string(param.param.name); });

TEST(RegistryWithoutStoreTest, NothingOpensWithoutACurrentStore) {
    // Cleared here explicitly, so the test does not depend on what ran before it.
    SetCurrentRegistryStore(nullptr);
    EXPECT_FALSE(RegCreateKey("Software\\Test", KEY_WRITE));
    EXPECT_FALSE(RegOpenKey("Software\\Test", KEY_READ));
}

}  // namespace
}  // namespace quinterra
