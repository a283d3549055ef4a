#pragma once

#include <filesystem>
#include <string_view>
#include <system_error>

namespace quinterra {

// Writes bytes as the whole content of the file at path, following symbolic links (chains
// included) to the file they name; a dangling link creates the file it names.
//
// A regular file, or one that does not exist yet, is replaced at once: the bytes go to a
// temporary file in the target's own folder, which is then renamed over it, so that a failure
// leaves the old content in place. A replaced file keeps its permissions. Anything else (a
// device, a FIFO, standard output's /dev/stdout) is opened and written in place.
//
// Answers the first error of any step, such as "No space left on device" from /dev/full.
std::error_code SaveFile(const std::filesystem::path& path, std::string_view bytes);

// Writes all of bytes to an open file descriptor, through short writes and interruptions.
std::error_code WriteAll(int descriptor, std::string_view bytes);

}  // namespace quinterra
