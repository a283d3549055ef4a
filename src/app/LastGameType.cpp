/*
 * Carries the game type between runs in one registry DWORD, read when the main window is created
 * and written at its destruction, before the current game is released.
 */
#include "app/LastGameType.h"

#include "app/MainWindow.h"
#include "game/GameName.h"
#include "platform/registry/Registry.h"
#include "records/RegistryLayout.h"
#include "records/RegistryPaths.h"

#include <cstdint>

namespace quinterra {

int LoadLastGameType() {
    const auto key = RegOpenKey(RegistryPath(kGameKey), KEY_READ);
    if (!key) {
        return kFreeCellType;
    }
    const auto stored = key->QueryDword(kLastQuinterraValue);
    if (!stored) {
        return kFreeCellType;
    }
    // Undoes the unsigned cast made when saving: 0xFFFFFFFF loads as -1.
    return static_cast<std::int32_t>(*stored);
}

void SaveLastGameType() {
    auto key = RegCreateKey(RegistryPath(kGameKey), KEY_WRITE);
    if (key && currentGame) {
        key->SetDword(kLastQuinterraValue, static_cast<std::uint32_t>(currentGame->Type()));
    }
}

}  // namespace quinterra
