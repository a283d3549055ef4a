/*
 * Holds a registry hive as one flat map from full key path to that key's own map of values; parent
 * and child are related only through the spelling of their paths. Reads and SetValue go through
 * Find, which canonicalizes the path and changes nothing. CreateKey and Apply canonicalize first
 * and then call Create, which adds the missing parents too. Both maps compare without regard to
 * case, so lookups accept a different spelling from the stored one.
 */
#include "platform/registry/MemoryRegistryStore.h"

#include "platform/registry/RegistryNames.h"

namespace quinterra {

bool MemoryRegistryStore::PathLess::operator()(std::string_view a, std::string_view b) const {
    return FoldedPathLess(a, b);
}

bool MemoryRegistryStore::NameLess::operator()(std::string_view a, std::string_view b) const {
    return FoldedNameLess(a, b);
}

// Answers nullptr both for an invalid path and for a missing key, so callers cannot tell the two
// apart. The pointer goes into a std::map node, so adding other keys leaves it valid.
MemoryRegistryStore::Values* MemoryRegistryStore::Find(std::string_view path) {
    const std::optional<std::string> canonical = CanonicalKeyPath(path);
    if (!canonical) {
        return nullptr;
    }
    const auto it = keys_.find(*canonical);
    return it == keys_.end() ? nullptr : &it->second;
}

// Expects a path that CanonicalKeyPath has already accepted. With "a" stored, creating "A\B\C"
// tries lengths 5, 3 and 1, finds "a", and then adds "a\B" and "a\B\C".
MemoryRegistryStore::Values& MemoryRegistryStore::Create(std::string_view canonicalPath) {
    // A missing key takes the spelling of its existing parents, so that a path has one spelling.
    // The nearest existing key is sought from the path's end: a key whose parent exists, as each
    // key of an exported file does, then costs one lookup instead of one per level.
    Keys::iterator key = keys_.end();
    std::size_t start = 0;
    std::size_t existing = canonicalPath.size();
    while (existing != 0 && existing != std::string_view::npos &&
           (key = keys_.find(canonicalPath.substr(0, existing))) == keys_.end()) {
        existing = canonicalPath.rfind('\\', existing - 1);
    }
    // When the whole path exists, start lands past its end and the loop below is skipped. When no
    // part of it exists, start stays 0 and the first name becomes a key without a parent.
    if (key != keys_.end()) {
        start = existing + 1;
    }
    while (start <= canonicalPath.size()) {
        const std::size_t separator = canonicalPath.find('\\', start);
        const std::size_t end =
            separator == std::string_view::npos ? canonicalPath.size() : separator;
        const std::string_view prefix = canonicalPath.substr(0, end);
        const auto found = keys_.find(prefix);
        if (found != keys_.end()) {
            key = found;
        } else {
            std::string path(canonicalPath.substr(start, end - start));
            if (key != keys_.end()) {
                // The parent's stored path is used instead of the caller's prefix, which carries
                // its spelling down to the new key.
                path = key->first + '\\' + path;
            }
            key = keys_.emplace(std::move(path), Values{}).first;
        }
        start = end + 1;
    }
    return key->second;
}

bool MemoryRegistryStore::KeyExists(std::string_view path) {
    return Find(path) != nullptr;
}

bool MemoryRegistryStore::CreateKey(std::string_view path) {
    const std::optional<std::string> canonical = CanonicalKeyPath(path);
    if (!canonical) {
        return false;
    }
    Create(*canonical);
    return true;
}

std::optional<RegValue> MemoryRegistryStore::GetValue(std::string_view path,
                                                      std::string_view name) {
    const Values* values = Find(path);
    if (values == nullptr) {
        return std::nullopt;
    }
    const auto it = values->find(name);
    if (it == values->end()) {
        return std::nullopt;
    }
    return it->second;
}

bool MemoryRegistryStore::SetValue(std::string_view path, std::string_view name,
                                   const RegValue& value) {
    // Unlike Apply, this does not create the key: a value for a missing key is refused.
    Values* values = Find(path);
    if (values == nullptr || !IsValidValueName(name)) {
        return false;
    }
    // An existing value keeps the spelling of its name.
    values->insert_or_assign(std::string(name), value);
    return true;
}

std::vector<RegistryStore::KeyContents> MemoryRegistryStore::Snapshot() {
    std::vector<KeyContents> snapshot;
    snapshot.reserve(keys_.size());
    for (const auto& [path, values] : keys_) {
        snapshot.push_back(KeyContents{path, {values.begin(), values.end()}});
    }
    return snapshot;
}

bool MemoryRegistryStore::Apply(const std::vector<KeyContents>& contents) {
    // Everything is checked before anything changes, which makes the update all or nothing.
    for (const KeyContents& key : contents) {
        if (!CanonicalKeyPath(key.path)) {
            return false;
        }
        for (const auto& entry : key.values) {
            if (!IsValidValueName(entry.first)) {
                return false;
            }
        }
    }
    for (const KeyContents& key : contents) {
        // Dereferencing is sound because the loop above accepted this same path. The update is a
        // merge: keys and values that contents does not name stay, and a later duplicate replaces
        // an earlier one.
        Values& values = Create(*CanonicalKeyPath(key.path));
        for (const auto& [name, value] : key.values) {
            values.insert_or_assign(name, value);
        }
    }
    return true;
}

}  // namespace quinterra
