#pragma once

#include "platform/registry/RegistryStore.h"

#include <map>
#include <string>
#include <string_view>

namespace quinterra {

// A hive held in memory for tests and --memory-store runs: nothing outlives the object.
class MemoryRegistryStore final : public RegistryStore {
public:
    bool KeyExists(std::string_view path) override;
    bool CreateKey(std::string_view path) override;
    std::optional<RegValue> GetValue(std::string_view path, std::string_view name) override;
    bool SetValue(std::string_view path, std::string_view name, const RegValue& value) override;
    std::vector<KeyContents> Snapshot() override;
    bool Apply(const std::vector<KeyContents>& contents) override;

private:
    struct PathLess {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const;
    };
    struct NameLess {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const;
    };
    // Keys and values are held under the spelling they were first written with; the comparators
    // ignore case.
    using Values = std::map<std::string, RegValue, NameLess>;
    using Keys = std::map<std::string, Values, PathLess>;

    Values* Find(std::string_view path);
    Values& Create(std::string_view canonicalPath);

    Keys keys_;
};

}  // namespace quinterra
