/*
 * Keeps records in memory and passes a full export to save_ after a successful change. Between
 * BeginUpdate and EndUpdate a change only sets unsaved_, and the outermost EndUpdate then saves
 * once.
 */
#include "platform/backend/web/PageRecordsStore.h"

#include <utility>

namespace quinterra {

PageRecordsStore::PageRecordsStore(Save save) : save_(std::move(save)) {}

RegImportResult PageRecordsStore::Load(std::string_view regText) {
    return ImportRegistry(memory_, regText);
}

bool PageRecordsStore::KeyExists(std::string_view path) {
    return memory_.KeyExists(path);
}

bool PageRecordsStore::CreateKey(std::string_view path) {
    // Asked before the call, since afterwards a new key looks like an old one.
    const bool existed = memory_.KeyExists(path);
    const bool created = memory_.CreateKey(path);
    if (created && !existed) {
        Changed();
    }
    return created;
}

std::optional<RegValue> PageRecordsStore::GetValue(std::string_view path, std::string_view name) {
    return memory_.GetValue(path, name);
}

bool PageRecordsStore::SetValue(std::string_view path, std::string_view name,
                                const RegValue& value) {
    // A missing value compares unequal, so a first write is saved while rewriting the same value
    // is not.
    const bool unchanged = memory_.GetValue(path, name) == value;
    const bool set = memory_.SetValue(path, name, value);
    if (set && !unchanged) {
        Changed();
    }
    return set;
}

std::vector<RegistryStore::KeyContents> PageRecordsStore::Snapshot() {
    return memory_.Snapshot();
}

bool PageRecordsStore::Apply(const std::vector<KeyContents>& contents) {
    const bool applied = memory_.Apply(contents);
    if (applied) {
        Changed();
    }
    return applied;
}

bool PageRecordsStore::BeginUpdate() {
    ++updateDepth_;
    return true;
}

bool PageRecordsStore::EndUpdate() {
    // With two nested updates the depth goes from 2 to 1 without a save, then to 0, where Changed
    // exports. An unmatched call leaves the depth at 0.
    if (updateDepth_ > 0 && --updateDepth_ == 0 && unsaved_) {
        Changed();
    }
    return true;
}

void PageRecordsStore::Changed() {
    if (updateDepth_ > 0) {
        unsaved_ = true;
        return;
    }
    unsaved_ = false;
    save_(ExportRegistry(memory_));
}

}  // namespace quinterra
