#pragma once

#include "platform/registry/RegistryStore.h"

#include <cstdint>

namespace quinterra {

// A store that passes every call on to another and counts the calls that may change it, so that
// a checker reads the records again only after a write.
class CountingRegistryStore final : public RegistryStore {
public:
    explicit CountingRegistryStore(RegistryStore& store) : store_(store) {}

    bool KeyExists(std::string_view path) override;
    bool CreateKey(std::string_view path) override;
    std::optional<RegValue> GetValue(std::string_view path, std::string_view name) override;
    bool SetValue(std::string_view path, std::string_view name, const RegValue& value) override;
    std::vector<KeyContents> Snapshot() override;
    bool Apply(const std::vector<KeyContents>& contents) override;
    bool BeginUpdate() override;
    bool EndUpdate() override;
    std::string LastError() const override;

    std::uint64_t Writes() const { return writes_; }

private:
    RegistryStore& store_;
    std::uint64_t writes_ = 0;
};

}  // namespace quinterra
