/*
 * Starts and stops the shell for the tests on an in-memory store. The constructor sets the store
 * before anything can read it, Start creates the window, and the destructor takes both away again.
 */
#include "ShellFixture.h"

#include "app/MainWindow.h"
#include "app/Program.h"
#include "app/ShellResources.h"
#include "platform/registry/Registry.h"
#include "platform/ui/Window.h"
#include "records/RegistryLayout.h"
#include "records/RegistryValues.h"

namespace quinterra {

ShellFixture::ShellFixture() {
    SetCurrentRegistryStore(&store);
}

ShellFixture::~ShellFixture() {
    // The window may already be gone after Stop. It is destroyed in this body because the device
    // and the store, as members, still exist here.
    if (Window* window = MainWindowHandle()) {
        DestroyWindow(window);
    }
    SetCurrentRegistryStore(nullptr);
}

void ShellFixture::StoreLastGameType(std::uint32_t type) {
    ASSERT_TRUE(WriteRegistryDword(kGameKey, kLastQuinterraValue, type));
}

Window* ShellFixture::Start() {
    return InitInstance() ? MainWindowHandle() : nullptr;
}

Window* ShellFixture::MainWindowHandle() const {
    return FindWindow(LoadString(IDS_CLASS_NAME));
}

void ShellFixture::Stop() {
    DestroyWindow(MainWindowHandle());
    Message message;
    // GetMessage answers false for the quit message, which ends the loop and removes it from the
    // queue.
    while (GetMessage(message)) {
        DispatchMessage(message);
    }
}

void ShellFixture::Command(int commandId) {
    SendMessage(MainWindowHandle(), WM_COMMAND,
                MakeWParam(static_cast<std::uint16_t>(commandId), 0), 0);
    device.GetDesktop().PumpMessages();
}

void ShellFixture::RunUntilIdle() {
    // The limit keeps a game that stays busy from hanging the test.
    for (int i = 0; i < 10000 && currentGame && currentGame->IsBusy(); ++i) {
        device.Tick();
    }
    ASSERT_FALSE(currentGame->IsBusy());
}

}  // namespace quinterra
