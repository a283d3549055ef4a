#include "klondike/KlondikeRecords.h"

#include "records/RegistryLayout.h"
#include "records/RegistryValues.h"

namespace quinterra {

std::int32_t ReadKlondikeNumber(std::string_view value) {
    return static_cast<std::int32_t>(
        ReadRegistryDword(kKlondikeKey, value, kSolitairKey).value_or(0));
}

void WriteKlondikeNumber(std::string_view value, std::int32_t number) {
    WriteRegistryDword(kKlondikeKey, value, static_cast<std::uint32_t>(number));
}

}  // namespace quinterra
