/*
 * Checks a registry store that hands its whole content as REGEDIT4 text to a callback whenever
 * something in it changes. Load fills the store from such text without calling back, while
 * CreateKey, SetValue and ImportRegistry do call back. BeginUpdate and EndUpdate nest and gather
 * the changes between them into one save. The fixture collects the texts, so the tests can count
 * the saves and compare the last one with an export.
 */
#include "platform/backend/web/PageRecordsStore.h"
#include "platform/registry/RegFile.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace quinterra {
namespace {

constexpr const char* kFreecell = "Software\\Brightmoor\\Quinterra\\Freecell";

constexpr const char* kKeptText =
    "REGEDIT4\n"
    "\n"
    "[HKEY_CURRENT_USER\\Software\\Brightmoor\\Quinterra\\Freecell]\n"
    "\"Wins\"=dword:00000003\n";

class PageRecordsStoreTest : public ::testing::Test {
protected:
    // Every text handed to the page, in order.
    std::vector<std::string> saved_;
    // The callback writes to saved_, which is declared before the store so that it is built first
    // and destroyed last.
    PageRecordsStore store_{[this](const std::string& text) { saved_.push_back(text); }};
};

TEST_F(PageRecordsStoreTest, LoadsWhatThePageKeptWithoutSavingIt) {
    ASSERT_TRUE(store_.Load(kKeptText).ok);

    // The text spells the value "Wins": names are matched without regard to case.
    EXPECT_EQ(store_.GetValue(kFreecell, "wins"), DwordValue(3));
    EXPECT_TRUE(saved_.empty());
}

TEST_F(PageRecordsStoreTest, MalformedTextLoadsNothing) {
    // The value line stands before any key line, so it has no key to belong to.
    const auto result = store_.Load("REGEDIT4\n\n\"Wins\"=dword:00000003\n");

    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.empty());
    EXPECT_TRUE(store_.Snapshot().empty());
    EXPECT_TRUE(saved_.empty());
}

TEST_F(PageRecordsStoreTest, EveryChangeHandsTheWholeStoreBack) {
    ASSERT_TRUE(store_.Load(kKeptText).ok);

    ASSERT_TRUE(store_.CreateKey("Software\\Brightmoor\\Quinterra\\Game"));
    ASSERT_TRUE(
        store_.SetValue("Software\\Brightmoor\\Quinterra\\Game", "LastQuinterra", DwordValue(2)));

    // One save for the new key and one for its value, as no update was open around them.
    ASSERT_EQ(saved_.size(), 2u);
    EXPECT_EQ(saved_.back(), ExportRegistry(store_));
    // What the page keeps loads into a new run as it was.
    PageRecordsStore next([](const std::string&) {});
    ASSERT_TRUE(next.Load(saved_.back()).ok);
    EXPECT_EQ(next.Snapshot(), store_.Snapshot());
}

TEST_F(PageRecordsStoreTest, WhatChangesNothingSavesNothing) {
    ASSERT_TRUE(store_.Load(kKeptText).ok);

    EXPECT_TRUE(store_.CreateKey(kFreecell));                                   // exists already
    EXPECT_TRUE(store_.SetValue(kFreecell, "Wins", DwordValue(3)));             // the same value
    EXPECT_FALSE(store_.SetValue("Software\\Missing", "Wins", DwordValue(1)));  // refused

    EXPECT_TRUE(saved_.empty());
}

TEST_F(PageRecordsStoreTest, AnUpdateSavesOnceAtItsOutermostEnd) {
    ASSERT_TRUE(store_.CreateKey(kFreecell));
    // Drops the save made by creating the key, so the counts below belong to the update alone.
    saved_.clear();

    store_.BeginUpdate();
    store_.BeginUpdate();
    ASSERT_TRUE(store_.SetValue(kFreecell, "Wins", DwordValue(4)));
    store_.EndUpdate();
    ASSERT_TRUE(store_.SetValue(kFreecell, "Losses", DwordValue(1)));
    // The inner EndUpdate only closed its own level; the outer update still holds both changes
    // back.
    EXPECT_TRUE(saved_.empty());
    store_.EndUpdate();

    ASSERT_EQ(saved_.size(), 1u);
    EXPECT_EQ(saved_.back(), ExportRegistry(store_));

    // An update in which nothing changed ends without a save.
    store_.BeginUpdate();
    store_.EndUpdate();
    EXPECT_EQ(saved_.size(), 1u);
}

TEST_F(PageRecordsStoreTest, AnImportSavesOnce) {
    // The import creates a key and sets a value, yet saves once, and unlike Load it does save.
    ASSERT_TRUE(ImportRegistry(store_, kKeptText).ok);

    ASSERT_EQ(saved_.size(), 1u);
    EXPECT_NE(saved_.back().find("\"Wins\"=dword:00000003"), std::string::npos);
}

}  // namespace
}  // namespace quinterra
