// The program's entry in a web page: WinMain on the web back end, as the desktop runs it in its
// window (the last game type restored, and the game kept on the table with it).
#include "app/Program.h"
#include "game/KeptTable.h"
#include "platform/backend/web/WebRunner.h"

int main() {
    // A page is ended under the player all the time (a reload, a discarded tab): the table is
    // kept after every action, as on the desktop.
    quinterra::KeptTable::SetKeeping(true);
    return quinterra::RunWeb([] { return quinterra::WinMain(); });
}
