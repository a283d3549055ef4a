#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quinterra {

// Registry value types, with the handheld's numbers (they appear in .reg files).
enum class RegType : std::uint32_t {
    None = 0,
    String = 1,
    ExpandString = 2,
    Binary = 3,
    Dword = 4,
    MultiString = 7,
};

struct RegValue {
    RegType type = RegType::None;
    std::vector<std::uint8_t> data;
    friend bool operator==(const RegValue&, const RegValue&) = default;
};

// A REG_DWORD: 4 bytes, little-endian.
inline RegValue DwordValue(std::uint32_t value) {
    return RegValue{
        RegType::Dword,
        {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
         static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)}};
}

// The hierarchical store behind the current user's hive. Key paths use '\' between names;
// key and value names compare without regard to ASCII case but keep the case they were created
// with. A key exists on its own, with or without values.
class RegistryStore {
public:
    virtual ~RegistryStore() = default;

    virtual bool KeyExists(std::string_view path) = 0;
    // Creates the key and every missing parent; false when the store cannot be written.
    virtual bool CreateKey(std::string_view path) = 0;
    virtual std::optional<RegValue> GetValue(std::string_view path, std::string_view name) = 0;
    // The key must exist. False when the store cannot be written.
    virtual bool SetValue(std::string_view path, std::string_view name, const RegValue& value) = 0;

    // Every key in path order (parents before children), with its values in name order: what
    // export writes.
    struct KeyContents {
        std::string path;
        std::vector<std::pair<std::string, RegValue>> values;
        friend bool operator==(const KeyContents&, const KeyContents&) = default;
    };
    virtual std::vector<KeyContents> Snapshot() = 0;
    // Applies keys and values in one transaction: all or nothing.
    virtual bool Apply(const std::vector<KeyContents>& contents) = 0;

    // Everything between BeginUpdate and the matching EndUpdate is one transaction holding the
    // store's write lock, so that a value read, changed and stored again cannot interleave with
    // another program's update of it. Calls nest; the outermost pair begins and commits. A
    // store that no other program can reach needs nothing.
    virtual bool BeginUpdate() { return true; }
    virtual bool EndUpdate() { return true; }

    // Why the latest call failed, for the player's message.
    virtual std::string LastError() const { return {}; }
};

}  // namespace quinterra
