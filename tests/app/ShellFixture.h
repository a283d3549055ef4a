#pragma once

#include "platform/backend/headless/HeadlessDevice.h"
#include "platform/registry/MemoryRegistryStore.h"

#include <gtest/gtest.h>
#include <string_view>

namespace quinterra {

class Window;

// The program started as WinMain starts it (InitInstance), on a headless device with an
// in-memory store; the main window is destroyed again at the end of each test.
class ShellFixture : public ::testing::Test {
protected:
    ShellFixture();
    ~ShellFixture() override;

    // Stores "LastQuinterra" as the previous run would have.
    void StoreLastGameType(std::uint32_t type);
    // InitInstance; answers the main window, null when it answered false.
    Window* Start();
    Window* MainWindowHandle() const;
    // Closes the main window and takes the quit message it posted, so that the next Start runs
    // as a fresh program would.
    void Stop();
    // Sends the menu command to the main window, as the menu bar does.
    void Command(int commandId);
    // Ticks until the current game is no longer busy.
    void RunUntilIdle();

    MemoryRegistryStore store;
    HeadlessDevice device;
};

}  // namespace quinterra
