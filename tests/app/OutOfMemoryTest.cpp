// The program's answer to a failed allocation at start-up. This test replaces the global
// allocation functions so that the allocation of the first game object fails, which is why it
// has an executable of its own.
#include "app/MainWindow.h"
#include "app/Program.h"
#include "app/ShellResources.h"
#include "freecell/FreeCellGame.h"
#include "platform/backend/headless/HeadlessDevice.h"
#include "platform/registry/MemoryRegistryStore.h"
#include "platform/registry/Registry.h"
#include "platform/ui/Window.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <new>

namespace {

// Allocations of exactly this size fail while it is not 0.
std::size_t failingSize = 0;

}  // namespace

void* operator new(std::size_t size) {
    if (failingSize != 0 && size == failingSize) {
        throw std::bad_alloc();
    }
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

namespace quinterra {
namespace {

TEST(OutOfMemoryTest, NoGameAtStartUpSaysSoAndEndsWithCode1) {
    MemoryRegistryStore store;
    SetCurrentRegistryStore(&store);
    HeadlessDevice device;
    failingSize = sizeof(FreeCellGame);
    const int exitCode = WinMain();
    failingSize = 0;
    EXPECT_EQ(exitCode, kExitOutOfMemory);
    EXPECT_EQ(device.Backend().MessageBoxes(), std::vector<std::string>{"out of memory"});
    EXPECT_EQ(FindWindow(LoadString(IDS_CLASS_NAME)), nullptr);
    EXPECT_FALSE(currentGame);
    SetCurrentRegistryStore(nullptr);
}

}  // namespace
}  // namespace quinterra
