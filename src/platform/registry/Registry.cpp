/*
 * Gives the program key handles onto one process-wide registry store. Opening or creating a key
 * checks the path and yields a RegKey holding the store pointer, the canonical path and the access
 * bits, and reads and writes then go through that pointer. Failed creates, writes and transactions
 * share one reporting function, which counts them and calls the installed handler. The store must
 * be set before a key is opened or an update begins, and must outlive both.
 */
#include "platform/registry/Registry.h"

#include "platform/registry/RegistryNames.h"

#include <utility>

namespace quinterra {

namespace {

// The access bit that allows setting values; KEY_WRITE has it, KEY_READ does not.
constexpr std::uint32_t kKeySetValue = 0x0002;

RegistryStore* currentStore = nullptr;
RegistryWriteFailureHandler writeFailureHandler;
// Counts the reports, so that an update whose write already failed is not reported twice.
unsigned long failuresReported = 0;

// Counts even when no handler is installed, because RegistryUpdate compares the count.
void ReportWriteFailure(RegistryStore& store) {
    ++failuresReported;
    if (writeFailureHandler) {
        std::string reason = store.LastError();
        writeFailureHandler(reason.empty() ? "the store cannot be written" : reason);
    }
}

}  // namespace

RegKey::RegKey(RegistryStore* store, std::string path, std::uint32_t access)
    : store_(store), path_(std::move(path)), access_(access) {}

// The source is left without a store or access bits, so its queries find nothing and its writes
// return false.
RegKey::RegKey(RegKey&& other) noexcept
    : store_(std::exchange(other.store_, nullptr)),
      path_(std::move(other.path_)),
      access_(std::exchange(other.access_, 0)) {}

RegKey& RegKey::operator=(RegKey&& other) noexcept {
    store_ = std::exchange(other.store_, nullptr);
    path_ = std::move(other.path_);
    access_ = std::exchange(other.access_, 0);
    return *this;
}

// Closing a key releases nothing: the store keeps no state per open key.
RegKey::~RegKey() = default;

std::optional<RegValue> RegKey::QueryValue(std::string_view name) const {
    if (store_ == nullptr) {
        return std::nullopt;
    }
    return store_->GetValue(path_, name);
}

std::optional<std::uint32_t> RegKey::QueryDword(std::string_view name) const {
    const std::optional<RegValue> value = QueryValue(name);
    // Only a REG_DWORD is a number: the bytes of a string or of binary data read as one would
    // make up a figure nobody stored.
    if (!value || value->type != RegType::Dword || value->data.size() != 4) {
        return std::nullopt;
    }
    // The lowest byte comes first: 2a 01 00 00 gives 0x2a + 0x01 * 256 = 298. Each byte is widened
    // to unsigned before the shift, so a top byte of 0x80 or more does not land in a sign bit.
    const std::vector<std::uint8_t>& d = value->data;
    return static_cast<std::uint32_t>(d[0]) | static_cast<std::uint32_t>(d[1]) << 8 |
           static_cast<std::uint32_t>(d[2]) << 16 | static_cast<std::uint32_t>(d[3]) << 24;
}

bool RegKey::SetValue(std::string_view name, const RegValue& value) {
    // A handle without write access fails quietly; the handler hears only of writes that the store
    // itself refused.
    if (store_ == nullptr || (access_ & kKeySetValue) == 0) {
        return false;
    }
    if (!store_->SetValue(path_, name, value)) {
        ReportWriteFailure(*store_);
        return false;
    }
    return true;
}

bool RegKey::SetDword(std::string_view name, std::uint32_t value) {
    return SetValue(name, DwordValue(value));
}

std::optional<RegKey> RegOpenKey(std::string_view path, std::uint32_t access) {
    std::optional<std::string> canonical = CanonicalKeyPath(path);
    if (currentStore == nullptr || !canonical || !currentStore->KeyExists(*canonical)) {
        return std::nullopt;
    }
    return RegKey(currentStore, std::move(*canonical), access);
}

std::optional<RegKey> RegCreateKey(std::string_view path, std::uint32_t access) {
    std::optional<std::string> canonical = CanonicalKeyPath(path);
    // A malformed path never reaches the store, so it is not reported as a write failure.
    if (currentStore == nullptr || !canonical) {
        return std::nullopt;
    }
    if (!currentStore->CreateKey(*canonical)) {
        ReportWriteFailure(*currentStore);
        return std::nullopt;
    }
    return RegKey(currentStore, std::move(*canonical), access);
}

void SetCurrentRegistryStore(RegistryStore* store) {
    currentStore = store;
}

RegistryStore* CurrentRegistryStore() {
    return currentStore;
}

void SetRegistryWriteFailureHandler(RegistryWriteFailureHandler handler) {
    writeFailureHandler = std::move(handler);
}

RegistryUpdate::RegistryUpdate() : store_(currentStore), failuresBefore_(failuresReported) {
    if (store_ == nullptr) {
        return;
    }
    // When this fails, begun_ stays false and the destructor skips EndUpdate, which keeps the
    // calls paired.
    begun_ = store_->BeginUpdate();
    if (!begun_) {
        ReportWriteFailure(*store_);
    }
}

RegistryUpdate::~RegistryUpdate() {
    // EndUpdate runs even if a write in between failed. With a count of 3 at the start and 4 now,
    // the player has already been told, so a failed commit adds no second report.
    if (begun_ && !store_->EndUpdate() && failuresReported == failuresBefore_) {
        ReportWriteFailure(*store_);
    }
}

}  // namespace quinterra
