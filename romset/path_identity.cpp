/*
 * Reduces a path to an identity that can be compared, then uses it to answer whether two paths
 * meet in one file, where a settings lock lies and whether a path hits a loaded ROM file. An
 * existing file is matched by device and inode; a missing one by its resolved folder plus name, so
 * two spellings of a file yet to be created still agree.
 */
#include "romset/path_identity.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace {

// More links than this in a row are a loop; opening the path fails anyway.
constexpr int kMostLinks = 40;

std::string real_path_or(const std::string& path) {
    char* real = realpath(path.c_str(), nullptr);
    if (real == nullptr) return path;
    std::string out = real;
    std::free(real);
    return out;
}

// The folder part of a path ("." for a bare name) and the name in it.
std::string folder_of(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    // For "/name" the part before the slash is empty, so the root is returned explicitly.
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string name_of(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

PathIdentity identify_path(const char* path) {
    PathIdentity id{};
    std::string at = path;
    // A link that leads to nothing yet is followed: writing through it
    // creates the file it points at.
    for (int links = 0; links < kMostLinks; ++links) {
        struct stat st {};
        if (stat(at.c_str(), &st) == 0) {
            id.exists = true;
            id.device = static_cast<uint64_t>(st.st_dev);
            id.inode = static_cast<uint64_t>(st.st_ino);
            id.real_path = real_path_or(at);
            return id;
        }
        struct stat link {};
        // stat failed, so lstat looks at the name itself: only a dangling link is followed
        // further.
        if (lstat(at.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) break;
        char target[PATH_MAX];
        const ssize_t length = readlink(at.c_str(), target, sizeof target - 1);
        if (length <= 0) break;
        target[length] = '\0';
        // A relative target counts from the link's own folder: "out/a" pointing to "b" becomes
        // "out/b".
        at = target[0] == '/' ? std::string(target) : folder_of(at) + "/" + target;
    }
    const std::string folder = real_path_or(folder_of(at));
    id.real_path = (folder == "/" ? "" : folder) + "/" + name_of(at);
    return id;
}

bool same_file(const PathIdentity& a, const PathIdentity& b) {
    if (a.exists != b.exists) return false;
    if (a.exists) return a.device == b.device && a.inode == b.inode;
    return a.real_path == b.real_path;
}

std::string settings_lock_path(const char* settings_path) { return identify_path(settings_path).real_path + ".lock"; }

bool lock_held_at(const char* path) {
    // O_NONBLOCK keeps the open from waiting on a named pipe without a writer.
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    // A shared lock is refused only while another open holds an exclusive one; other flock errors
    // count as not held.
    const bool held =
        fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    close(fd);
    return held;
}

const RomsetInput* romset_input_at(const char* path) {
    const PathIdentity id = identify_path(path);
    for (const RomsetInput& input : romset_inputs()) {
        // The entry is marked as existing, so a path that leads to no file never matches.
        if (same_file(id, PathIdentity{input.real_path, true, input.device, input.inode})) return &input;
    }
    return nullptr;
}
