/*
 * Checks what is reported when records can no longer be saved. A wrapper store reads through to
 * the fixture's store and refuses writes; it is made current before the program starts, and games
 * are then resigned so that there is something to save. Each failure must reach stderr, the player
 * must be told once, and a working store must cause neither.
 */
#include "ShellFixture.h"
#include "app/MainWindow.h"
#include "app/ShellResources.h"
#include "game/Game.h"
#include "platform/registry/Registry.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace quinterra {

namespace {

// A store whose disk has filled up: everything reads, nothing can be written any more.
class FullStore final : public RegistryStore {
public:
    // Keeps a reference only: contents must outlive this store.
    explicit FullStore(RegistryStore& contents) : contents_(contents) {}

    bool KeyExists(std::string_view path) override { return contents_.KeyExists(path); }
    // Succeeds for a key that exists, which needs no write.
    bool CreateKey(std::string_view path) override { return contents_.KeyExists(path); }
    std::optional<RegValue> GetValue(std::string_view path, std::string_view name) override {
        return contents_.GetValue(path, name);
    }
    bool SetValue(std::string_view, std::string_view, const RegValue&) override { return false; }
    std::vector<KeyContents> Snapshot() override { return contents_.Snapshot(); }
    bool Apply(const std::vector<KeyContents>&) override { return false; }
    std::string LastError() const override { return "database or disk is full"; }

private:
    RegistryStore& contents_;
};

class StoreFailureTest : public ShellFixture {
protected:
    // Deals again and resigns the game in progress, which records it as lost.
    void ResignAndDeal() {
        // Queued before the command, whose resign question it answers.
        device.Backend().QueueStep([&] { device.ClickControl(IDOK); });
        Command(IDM_DEAL);
        RunUntilIdle();
    }
};

TEST_F(StoreFailureTest, EveryFailedWriteIsReportedAndThePlayerToldOnce) {
    FullStore full(store);
    SetCurrentRegistryStore(&full);
    ASSERT_NE(Start(), nullptr);

    // Nothing to resign yet, so this deal needs no queued answer.
    Command(IDM_DEAL);
    RunUntilIdle();
    testing::internal::CaptureStderr();
    ResignAndDeal();
    ResignAndDeal();
    const std::string errors = testing::internal::GetCapturedStderr();

    const std::string line = "quinterra: a record could not be saved: database or disk is full\n";
    EXPECT_NE(errors.find(line), std::string::npos) << errors;
    // The last line starts right where the first ends, so there are exactly two; a third would
    // move rfind one line further.
    EXPECT_EQ(errors.find(line), errors.rfind(line) - line.size())
        << "each of the two resigned games has its line:\n"
        << errors;
    const auto& boxes = device.Backend().MessageBoxes();
    EXPECT_EQ(std::count(boxes.begin(), boxes.end(),
                         "Scores and statistics cannot be saved:\ndatabase or disk is full"),
              1);
    // The program stops and the store is switched back before full goes out of scope, or the
    // current store would dangle.
    Stop();
    SetCurrentRegistryStore(&store);
}

TEST_F(StoreFailureTest, AStoreThatWritesSaysNothing) {
    ASSERT_NE(Start(), nullptr);
    Command(IDM_DEAL);
    RunUntilIdle();
    testing::internal::CaptureStderr();
    ResignAndDeal();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(device.Backend().MessageBoxes().empty());
}

}  // namespace
}  // namespace quinterra
