#pragma once

#include "platform/registry/RegistryStore.h"

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace quinterra {

// The handheld's .reg text, so that records can move between a device and a desktop:
//
//   REGEDIT4
//
//   [HKEY_CURRENT_USER\Software\Brightmoor\Quinterra\Freecell]
//   "Wins"=dword:0000002a
//   "Note"="text with \\ and \" escaped"
//   "Blob"=hex:01,02
//   "Other"=hex(7):41,00,00
//
// A key line stands for the key even without values below it. Import also takes the header
// "Windows Registry Editor Version 5.00", comment lines starting with ';', CR LF line ends and
// hex lists continued on the next line after a trailing '\'. Only HKEY_CURRENT_USER is known;
// deleting keys or values is not supported.
//
// Export writes ASCII. Import reads ASCII or UTF-8, with or without a byte-order mark, and
// UTF-16 (little- or big-endian) with one, as desktop registry editors save it.

inline constexpr std::string_view kRegFileHeader = "REGEDIT4";

struct RegFileError {
    // 0 when the reason concerns the whole file, such as its encoding.
    int line = 0;
    std::string reason;
    // "line N: reason", or the reason alone for the whole file.
    std::string Message() const;
};

std::string FormatRegFile(const std::vector<RegistryStore::KeyContents>& contents);

// The file's bytes as the UTF-8 text that the parser reads. Another encoding is refused by name
// ("the file is in UTF-32 BE; ..."); UTF-16 that breaks off in a character or holds an unpaired
// surrogate is refused with the line it is on.
std::variant<std::string, RegFileError> DecodeRegFile(std::string_view bytes);

// The file's bytes, in any encoding that DecodeRegFile reads.
std::variant<std::vector<RegistryStore::KeyContents>, RegFileError> ParseRegFile(
    std::string_view bytes);

// The whole store as .reg text.
std::string ExportRegistry(RegistryStore& store);

struct RegImportResult {
    bool ok = false;
    // What is wrong with the file (RegFileError::Message), or why the store refused the update.
    std::string error;
};

// All or nothing: a malformed line leaves the store untouched.
RegImportResult ImportRegistry(RegistryStore& store, std::string_view bytes);

}  // namespace quinterra
