#pragma once

#include "platform/registry/RegistryStore.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace quinterra {

inline constexpr std::uint32_t KEY_READ = 0x20019;
inline constexpr std::uint32_t KEY_WRITE = 0x20006;

// An open key of the current user's hive, closed when it goes out of scope. Obtained with
// RegOpenKey (the key must exist) or RegCreateKey (made with its missing parents).
class RegKey {
public:
    RegKey(RegKey&&) noexcept;
    RegKey& operator=(RegKey&&) noexcept;
    ~RegKey();

    const std::string& Path() const { return path_; }

    std::optional<RegValue> QueryValue(std::string_view name) const;
    // A REG_DWORD of exactly 4 bytes, read little-endian. A value of another type or size is
    // missing, as it is when not stored at all.
    std::optional<std::uint32_t> QueryDword(std::string_view name) const;
    // False when the key was opened for reading only or the store cannot be written.
    bool SetValue(std::string_view name, const RegValue& value);
    bool SetDword(std::string_view name, std::uint32_t value);

private:
    friend std::optional<RegKey> RegOpenKey(std::string_view, std::uint32_t);
    friend std::optional<RegKey> RegCreateKey(std::string_view, std::uint32_t);
    RegKey(RegistryStore* store, std::string path, std::uint32_t access);

    RegistryStore* store_;
    std::string path_;
    std::uint32_t access_;
};

// Paths are relative to the current user's hive, for example
// "Software\\Brightmoor\\Quinterra\\Game". Both answer nothing when there is no current store, and
// RegOpenKey when the key is missing.
std::optional<RegKey> RegOpenKey(std::string_view path, std::uint32_t access);
std::optional<RegKey> RegCreateKey(std::string_view path, std::uint32_t access);

// The store that the registry calls use; the program sets it at start-up, tests per test.
// Not owned.
void SetCurrentRegistryStore(RegistryStore* store);
RegistryStore* CurrentRegistryStore();

// Called with the store's reason whenever a key or a value cannot be written, so that the
// program can tell the player that records are not being kept. Without one, failures are
// only return values.
using RegistryWriteFailureHandler = std::function<void(const std::string& reason)>;
void SetRegistryWriteFailureHandler(RegistryWriteFailureHandler handler);

// One update of stored records: what is read, changed and stored while this object lives is
// one transaction of the current store, so that another program updating the same record waits
// instead of having its change overwritten.
class RegistryUpdate {
public:
    RegistryUpdate();
    ~RegistryUpdate();
    RegistryUpdate(const RegistryUpdate&) = delete;
    RegistryUpdate& operator=(const RegistryUpdate&) = delete;

private:
    RegistryStore* store_;
    unsigned long failuresBefore_;
    bool begun_ = false;
};

}  // namespace quinterra
