#pragma once

#include <string>
#include <string_view>

namespace quinterra {

inline constexpr std::string_view kRegistryBasePath = "Software\\Brightmoor\\Quinterra\\";
// Read only, for statistics kept by older versions.
inline constexpr std::string_view kLegacyRegistryBasePath = "Software\\Zentak\\Quinterra\\";

// The full key path of subKey below the current base path ("Spider\\2" gives
// "Software\\Brightmoor\\Quinterra\\Spider\\2"). A value of its own, so that paths can be kept.
std::string RegistryPath(std::string_view subKey);
std::string LegacyRegistryPath(std::string_view subKey);

// The sub-key of one level of a game, "%s\%d" of the game name and the level: "Spider\\4".
std::string LevelSubKey(std::string_view gameName, int level);

}  // namespace quinterra
