/*
 * Reads and writes single registry numbers, opening the key anew for each read or write, while
 * QueryFlag works on a key its caller already holds.
 */
#include "records/RegistryValues.h"

#include "records/RegistryPaths.h"

namespace quinterra {

std::optional<RegKey> OpenRegistryKeyForReading(std::string_view subKey,
                                                std::string_view fallbackSubKey) {
    std::optional<RegKey> key = RegOpenKey(RegistryPath(subKey), KEY_READ);
    // An empty fallback is not tried, since joined to the base path it would name the base key
    // itself.
    if (!key && !fallbackSubKey.empty()) {
        key = RegOpenKey(RegistryPath(fallbackSubKey), KEY_READ);
    }
    return key;
}

std::optional<std::uint32_t> ReadRegistryDword(std::string_view subKey, std::string_view name,
                                               std::string_view fallbackSubKey) {
    const std::optional<RegKey> key = OpenRegistryKeyForReading(subKey, fallbackSubKey);
    if (!key) {
        return std::nullopt;
    }
    return key->QueryDword(name);
}

void QueryFlag(const RegKey& key, std::string_view name, bool& flag) {
    // Tests for presence, not value: a stored 0 enters the branch and turns the flag off.
    if (const std::optional<std::uint32_t> stored = key.QueryDword(name)) {
        flag = *stored == 1;
    }
}

bool WriteRegistryDword(std::string_view subKey, std::string_view name, std::uint32_t value) {
    std::optional<RegKey> key = RegCreateKey(RegistryPath(subKey), KEY_WRITE);
    return key && key->SetDword(name, value);
}

}  // namespace quinterra
