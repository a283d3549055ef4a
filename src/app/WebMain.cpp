// The program's entry in a web page: WinMain on the web back end, as the desktop runs it in its
// window (the last game type restored, nothing dealt).
#include "app/Program.h"
#include "platform/backend/web/WebRunner.h"

int main() {
    return quinterra::RunWeb([] { return quinterra::WinMain(); });
}
