#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quinterra {

// Names of the hive compare without regard to ASCII case; these helpers are the one place that
// says how, so that every store folds and orders alike.

// The name with ASCII letters in lower case; other characters unchanged.
std::string FoldCase(std::string_view name);

// Folded component by component: "A\B" sorts after "A" and before "A B", so parents come before
// their children.
bool FoldedPathLess(std::string_view a, std::string_view b);
bool FoldedNameLess(std::string_view a, std::string_view b);

inline constexpr std::size_t kMaxKeyNameLength = 255;
inline constexpr std::size_t kMaxValueNameLength = 16383;

// The path in canonical form (one trailing '\' dropped), or nothing when it is not a key path:
// empty, a leading '\', an empty name between two '\', a name longer than kMaxKeyNameLength or
// a character outside printable ASCII. Paths reach the store from .reg files, so they are
// checked at this boundary.
std::optional<std::string> CanonicalKeyPath(std::string_view path);

// 1 to kMaxValueNameLength printable ASCII characters. The unnamed default value is not used.
bool IsValidValueName(std::string_view name);

}  // namespace quinterra
