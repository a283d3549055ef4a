/*
 * Hands each call to the wrapped store and returns its answer unchanged, raising a counter on the
 * way for CreateKey, SetValue and Apply.
 */
#include "CountingRegistryStore.h"

namespace quinterra {

bool CountingRegistryStore::KeyExists(std::string_view path) {
    return store_.KeyExists(path);
}

bool CountingRegistryStore::CreateKey(std::string_view path) {
    // Counted before the outcome is known, so a refused write counts as well: a reader may look
    // again for nothing but does not miss a change.
    ++writes_;
    return store_.CreateKey(path);
}

std::optional<RegValue> CountingRegistryStore::GetValue(std::string_view path,
                                                        std::string_view name) {
    return store_.GetValue(path, name);
}

bool CountingRegistryStore::SetValue(std::string_view path, std::string_view name,
                                     const RegValue& value) {
    ++writes_;
    return store_.SetValue(path, name, value);
}

std::vector<RegistryStore::KeyContents> CountingRegistryStore::Snapshot() {
    return store_.Snapshot();
}

// One Apply counts as one write, however many keys it carries.
bool CountingRegistryStore::Apply(const std::vector<KeyContents>& contents) {
    ++writes_;
    return store_.Apply(contents);
}

bool CountingRegistryStore::BeginUpdate() {
    return store_.BeginUpdate();
}

bool CountingRegistryStore::EndUpdate() {
    return store_.EndUpdate();
}

std::string CountingRegistryStore::LastError() const {
    return store_.LastError();
}

}  // namespace quinterra
