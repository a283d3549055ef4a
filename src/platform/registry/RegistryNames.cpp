/*
 * Defines how key and value names are folded, ordered and checked, for ASCII only and independent
 * of the locale. Canonical paths keep their case; folding happens when names are compared.
 */
#include "platform/registry/RegistryNames.h"

#include <algorithm>

namespace quinterra {

namespace {

char FoldChar(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool IsPrintableAscii(char c) {
    // Bytes from 0x80 up fail either way: negative where char is signed, above 0x7e where it is
    // not.
    return c >= 0x20 && c <= 0x7e;
}

// The separator ranks below every name character, which makes the plain lexicographic order of
// folded strings the order of their components.
unsigned char PathRank(char c) {
    // Unranked, '\' (0x5c) would sort after a space (0x20) and put "A B" between "A" and "A\B".
    return c == '\\' ? 0 : static_cast<unsigned char>(FoldChar(c));
}

}  // namespace

std::string FoldCase(std::string_view name) {
    std::string folded(name);
    std::transform(folded.begin(), folded.end(), folded.begin(), FoldChar);
    return folded;
}

bool FoldedPathLess(std::string_view a, std::string_view b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return PathRank(x) < PathRank(y); });
}

bool FoldedNameLess(std::string_view a, std::string_view b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return static_cast<unsigned char>(FoldChar(x)) < static_cast<unsigned char>(FoldChar(y));
    });
}

std::optional<std::string> CanonicalKeyPath(std::string_view path) {
    // A lone "\" is kept, for the loop to refuse as an empty name.
    if (path.size() > 1 && path.back() == '\\') {
        path.remove_suffix(1);
    }
    if (path.empty()) {
        return std::nullopt;
    }
    // Length of the current name, restarted at each separator: the 255th character passes, the
    // 256th refuses the path.
    std::size_t nameLength = 0;
    for (char c : path) {
        if (c == '\\') {
            if (nameLength == 0) {
                return std::nullopt;
            }
            nameLength = 0;
        } else if (!IsPrintableAscii(c) || ++nameLength > kMaxKeyNameLength) {
            return std::nullopt;
        }
    }
    // Still ends in a separator, as when the path came with two.
    if (nameLength == 0) {
        return std::nullopt;
    }
    return std::string(path);
}

bool IsValidValueName(std::string_view name) {
    return !name.empty() && name.size() <= kMaxValueNameLength &&
           std::all_of(name.begin(), name.end(), IsPrintableAscii);
}

}  // namespace quinterra
