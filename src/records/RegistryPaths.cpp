/*
 * Builds registry key paths by plain joining: both base paths end in a backslash, so a sub-key
 * must not start with one.
 */
#include "records/RegistryPaths.h"

#include "platform/Format.h"

namespace quinterra {

std::string RegistryPath(std::string_view subKey) {
    return std::string(kRegistryBasePath) + std::string(subKey);
}

std::string LegacyRegistryPath(std::string_view subKey) {
    return std::string(kLegacyRegistryBasePath) + std::string(subKey);
}

std::string LevelSubKey(std::string_view gameName, int level) {
    return FormatString("%s\\%d", {gameName, static_cast<long long>(level)});
}

}  // namespace quinterra
