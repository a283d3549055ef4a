#include "platform/FileOutput.h"

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

namespace quinterra {

namespace {

// The kernel's own limit on links followed while resolving one path.
constexpr int kMaxLinksFollowed = 40;
constexpr int kMaxTemporaryNames = 100;
constexpr mode_t kPermissionBits = 07777;
// The usual mode of a new file, narrowed by the user's umask.
constexpr mode_t kNewFileMode = 0666;
// The file system type that /proc reports (PROC_SUPER_MAGIC), written out because not every C
// library ships <linux/magic.h>: emscripten's, for the web build, does not.
constexpr long kProcFileSystemType = 0x9fa0;

std::error_code LastError() {
    return {errno, std::generic_category()};
}

// A link in /proc (standard output's /proc/self/fd/1 behind /dev/stdout) names an open file, not
// a path: its text may be "pipe:[1234]", and opening the link itself reaches the file.
bool IsOnProcFileSystem(const std::filesystem::path& directory) {
    struct statfs info {};
    const char* name = directory.empty() ? "." : directory.c_str();
    return ::statfs(name, &info) == 0 && info.f_type == kProcFileSystemType;
}

std::error_code WriteInPlace(const std::filesystem::path& file, std::string_view bytes) {
    const int descriptor = ::open(file.c_str(), O_WRONLY | O_TRUNC | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) {
        return LastError();
    }
    std::error_code error = WriteAll(descriptor, bytes);
    if (::close(descriptor) != 0 && !error) {
        error = LastError();
    }
    return error;
}

std::error_code ReplaceFile(const std::filesystem::path& target, std::string_view bytes,
                            std::optional<mode_t> permissions) {
    // Hidden and named after the process, so that two exports never share one.
    const std::string prefix =
        "." + target.filename().string() + ".partial-" + std::to_string(::getpid()) + "-";
    std::filesystem::path temporary;
    int descriptor = -1;
    for (int n = 0; n < kMaxTemporaryNames && descriptor < 0; ++n) {
        temporary = target.parent_path() / (prefix + std::to_string(n));
        descriptor =
            ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kNewFileMode);
        if (descriptor < 0 && errno != EEXIST) {
            return LastError();
        }
    }
    if (descriptor < 0) {
        return std::make_error_code(std::errc::file_exists);
    }
    std::error_code error = WriteAll(descriptor, bytes);
    if (!error && permissions && ::fchmod(descriptor, *permissions) != 0) {
        error = LastError();
    }
    // Synced before the rename, so that a crash cannot leave an empty file in the old one's place.
    if (!error && ::fsync(descriptor) != 0) {
        error = LastError();
    }
    if (::close(descriptor) != 0 && !error) {
        error = LastError();
    }
    if (!error && ::rename(temporary.c_str(), target.c_str()) != 0) {
        error = LastError();
    }
    if (error) {
        ::unlink(temporary.c_str());
    }
    return error;
}

}  // namespace

std::error_code SaveFile(const std::filesystem::path& path, std::string_view bytes) {
    std::filesystem::path target = path;
    for (int linksFollowed = 0;; ++linksFollowed) {
        struct stat info {};
        if (::lstat(target.c_str(), &info) != 0) {
            if (errno == ENOENT) {
                return ReplaceFile(target, bytes, std::nullopt);
            }
            return LastError();
        }
        if (S_ISREG(info.st_mode)) {
            return ReplaceFile(target, bytes, info.st_mode & kPermissionBits);
        }
        if (!S_ISLNK(info.st_mode) || IsOnProcFileSystem(target.parent_path())) {
            return WriteInPlace(target, bytes);
        }
        if (linksFollowed == kMaxLinksFollowed) {
            return std::make_error_code(std::errc::too_many_symbolic_link_levels);
        }
        std::error_code error;
        const std::filesystem::path link = std::filesystem::read_symlink(target, error);
        if (error) {
            return error;
        }
        // A relative link is relative to the folder that holds it.
        target = link.is_absolute() ? link : target.parent_path() / link;
    }
}

std::error_code WriteAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return LastError();
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return {};
}

}  // namespace quinterra
