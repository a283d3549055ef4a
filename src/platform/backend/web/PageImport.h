#pragma once

#include "platform/registry/RegistryStore.h"

namespace quinterra {

// A .reg file that the player gives the page to import. The running program only checks it, so
// that a malformed file changes nothing; the program then ends, and its next start imports the
// file before anything reads the records, so that every record of the file is the one in use
// (a game reads its options once, when it is made, and writes them back from memory).

// Whether the page's file can be imported; the page is told so, or why not.
bool CheckPageImport();

// Imports the page's file, if it has one, into store (all or nothing) and tells the page how it
// went.
void ApplyPageImport(RegistryStore& store);

}  // namespace quinterra
