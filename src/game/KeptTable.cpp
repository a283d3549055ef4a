#include "game/KeptTable.h"

#include "platform/registry/Registry.h"
#include "records/RegistryLayout.h"
#include "records/RegistryPaths.h"

#include <utility>

namespace quinterra {

namespace {

bool keeping = false;

RegValue Binary(const std::vector<std::uint8_t>& bytes) {
    return RegValue{RegType::Binary, bytes};
}

}  // namespace

void KeptTable::SetKeeping(bool on) {
    keeping = on;
}

bool KeptTable::Keeping() {
    return keeping;
}

bool KeptTable::Store(std::string_view gameKey, int type, const std::vector<std::uint8_t>& bytes,
                      std::string& reason) {
    // The store itself, not RegKey: a table that cannot be kept is said once by the window, not
    // reported as a lost record after every move.
    RegistryStore* store = CurrentRegistryStore();
    if (store == nullptr) {
        return true;
    }
    const std::string tableKey = RegistryPath(gameKey);
    const std::string typeKey = RegistryPath(kGameKey);
    bool ok = store->BeginUpdate();
    if (ok) {
        ok = store->CreateKey(tableKey) && store->SetValue(tableKey, kTableValue, Binary(bytes)) &&
             store->CreateKey(typeKey) &&
             store->SetValue(typeKey, kLastQuinterraValue,
                             DwordValue(static_cast<std::uint32_t>(type)));
        ok = store->EndUpdate() && ok;
    }
    if (!ok) {
        reason = store->LastError();
        if (reason.empty()) {
            reason = "the store cannot be written";
        }
    }
    return ok;
}

std::optional<std::vector<std::uint8_t>> KeptTable::Load(std::string_view gameKey) {
    const std::optional<RegKey> key = RegOpenKey(RegistryPath(gameKey), KEY_READ);
    if (!key) {
        return std::nullopt;
    }
    std::optional<RegValue> value = key->QueryValue(kTableValue);
    // An empty value of any type is no table; any other value is one to be read, and set aside
    // when it is not a table.
    if (!value || value->data.empty()) {
        return std::nullopt;
    }
    return std::move(value->data);
}

void KeptTable::Forget(std::string_view gameKey) {
    if (!Load(gameKey)) {
        return;
    }
    if (std::optional<RegKey> key = RegCreateKey(RegistryPath(gameKey), KEY_WRITE)) {
        key->SetValue(kTableValue, Binary({}));
    }
}

std::optional<std::string> KeptTable::SetAside(std::string_view gameKey,
                                               const std::vector<std::uint8_t>& bytes) {
    // One update: two programs setting tables aside at once do not take the same name.
    const RegistryUpdate update;
    std::optional<RegKey> key = RegCreateKey(RegistryPath(gameKey), KEY_READ | KEY_WRITE);
    if (!key) {
        return std::string(kTableValue);
    }
    std::optional<std::string> name;
    for (int n = 1; n <= kMostSetAside && !name; ++n) {
        std::string candidate(kTableSetAsideValue);
        if (n > 1) {
            candidate += " " + std::to_string(n);
        }
        const std::optional<RegValue> kept = key->QueryValue(candidate);
        if (!kept || kept->data.empty()) {
            if (!key->SetValue(candidate, Binary(bytes))) {
                // The table stays where it is rather than be lost with a failed write.
                return std::string(kTableValue);
            }
            name = std::move(candidate);
        } else if (kept->data == bytes) {
            name = std::move(candidate);
        }
    }
    key->SetValue(kTableValue, Binary({}));
    return name;
}

}  // namespace quinterra
