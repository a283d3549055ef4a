// The entry point of the quinterra-sdl module.
#include "platform/backend/desktop/DesktopBackend.h"
#include "platform/backend/sdl/SdlBackend.h"

// Opens the SDL backend for a caller that takes ownership of the raw pointer; null means failure,
// explained in error.
extern "C" [[gnu::visibility("default")]] quinterra::DesktopBackend* QuinterraOpenDesktopBackend(
    const quinterra::DesktopWindowRequest& request, std::string& error) {
    return quinterra::SdlBackend::Create(request.screen, request.scale, error).release();
}
