/*
 * Checks the order in which desktop backends are chosen from three settings, and how opening a
 * missing module fails.
 */
#include "platform/backend/desktop/BackendModule.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace quinterra {
namespace {

TEST(BackendModuleTest, ChoosesX11WhereADisplayIsGivenWithSdlAfterItAndTheNamedOneAlone) {
    struct Case {
        const char* backend;
        const char* display;
        const char* sdlVideoDriver;
        std::vector<std::string> expected;
    };
    // An empty backend or driver name counts like a null one, and an empty display like none. A
    // named backend is the sole choice, whatever the other two say: x11 stays even without a
    // display.
    const Case cases[] = {
        {nullptr, ":0", nullptr, {"x11", "sdl"}},
        {nullptr, ":0", "x11", {"x11", "sdl"}},
        {"", ":0", "", {"x11", "sdl"}},
        // SDL2 asked for another driver (Wayland under XWayland, say) gets it.
        {nullptr, ":0", "wayland", {"sdl"}},
        {nullptr, nullptr, nullptr, {"sdl"}},
        {nullptr, "", nullptr, {"sdl"}},
        {"sdl", ":0", nullptr, {"sdl"}},
        {"x11", nullptr, "wayland", {"x11"}},
    };
    for (const Case& c : cases) {
        // Null settings are printed as a dash, since a null char pointer must not be streamed.
        EXPECT_EQ(BackendModule::Choose(c.backend, c.display, c.sdlVideoDriver), c.expected)
            << (c.backend ? c.backend : "-") << " " << (c.display ? c.display : "-") << " "
            << (c.sdlVideoDriver ? c.sdlVideoDriver : "-");
    }
}

TEST(BackendModuleTest, AModuleThatIsNotInstalledOpensNoWindowAndSaysWhy) {
    std::string error;
    EXPECT_EQ(BackendModule::Open("none-such", DesktopWindowRequest{}, error), nullptr);
    // The message must name the module's file, built here from the backend name none-such.
    EXPECT_NE(error.find("quinterra-none-such.so"), std::string::npos) << error;
}

}  // namespace
}  // namespace quinterra
