#pragma once

#include "platform/registry/Registry.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace quinterra {

// Reading and writing the stored 32-bit values of RegistryLayout.h by sub-key. Failures are
// silent by design: a value that cannot be read is missing, one that cannot be written is lost.
// Signed values (scores) are stored in two's complement; cast the answer.

// Opens RegistryPath(subKey) for reading, or RegistryPath(fallbackSubKey) when that does not
// exist and a fallback is given ("Klondike", else "Solitair"). The fallback is per key: a value
// missing from an existing key is not looked up in the fallback.
std::optional<RegKey> OpenRegistryKeyForReading(std::string_view subKey,
                                                std::string_view fallbackSubKey = {});

std::optional<std::uint32_t> ReadRegistryDword(std::string_view subKey, std::string_view name,
                                               std::string_view fallbackSubKey = {});

// An option flag stored under name in key: on for 1 only, off for any other number; a missing
// value leaves flag as it is.
void QueryFlag(const RegKey& key, std::string_view name, bool& flag);

// Creates the key, with its missing parents, and writes name as a REG_DWORD. Nothing is ever
// written under the legacy base path or a fallback key.
bool WriteRegistryDword(std::string_view subKey, std::string_view name, std::uint32_t value);

}  // namespace quinterra
