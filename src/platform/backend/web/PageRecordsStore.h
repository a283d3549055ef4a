#pragma once

#include "platform/registry/MemoryRegistryStore.h"
#include "platform/registry/RegFile.h"
#include "platform/registry/RegistryStore.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quinterra {

// The records of a program running in a web page: a hive in memory, filled from the page's .reg
// text at start and handed back to the page whole, as .reg text, after every change, so that
// the page can keep it wherever it likes and nothing is lost when the program ends.
class PageRecordsStore final : public RegistryStore {
public:
    using Save = std::function<void(const std::string& regText)>;

    explicit PageRecordsStore(Save save);

    // Fills the hive from what the page kept; all or nothing, and nothing is saved for it.
    RegImportResult Load(std::string_view regText);

    bool KeyExists(std::string_view path) override;
    bool CreateKey(std::string_view path) override;
    std::optional<RegValue> GetValue(std::string_view path, std::string_view name) override;
    bool SetValue(std::string_view path, std::string_view name, const RegValue& value) override;
    std::vector<KeyContents> Snapshot() override;
    bool Apply(const std::vector<KeyContents>& contents) override;
    // An update saves once, at its outermost end.
    bool BeginUpdate() override;
    bool EndUpdate() override;

private:
    void Changed();

    MemoryRegistryStore memory_;
    Save save_;
    int updateDepth_ = 0;
    bool unsaved_ = false;
};

}  // namespace quinterra
