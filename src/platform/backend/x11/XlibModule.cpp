// The entry point of the quinterra-x11 module.
#include "platform/backend/desktop/DesktopBackend.h"
#include "platform/backend/x11/XlibBackend.h"

extern "C" [[gnu::visibility("default")]] quinterra::DesktopBackend* QuinterraOpenDesktopBackend(
    const quinterra::DesktopWindowRequest& request, std::string& error) {
    return quinterra::XlibBackend::Create(request, error).release();
}
