#include "headless/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "romset/path_identity.h"
#include "romset/romset.h"

bool output_is_standard(const char* path) { return std::strcmp(path, "-") == 0; }

const char* output_system_path(const char* path) { return output_is_standard(path) ? "/dev/stdout" : path; }

std::string output_name(const char* path) {
    return output_is_standard(path) ? std::string("standard output") : printable_path(path);
}

bool output_is_pipe(const char* path) {
    struct stat st {};
    return stat(path, &st) == 0 && S_ISFIFO(st.st_mode);
}

bool output_can_write(const char* path, int* error) {
    if (output_is_standard(path)) {
        const int flags = fcntl(STDOUT_FILENO, F_GETFL);
        if (flags < 0 || (flags & O_ACCMODE) == O_RDONLY) {
            *error = flags < 0 ? errno : EBADF;
            return false;
        }
        return true;
    }
    struct stat st {};
    if (stat(path, &st) == 0) {
        // Opening a pipe would hand its reader an end of file when closed.
        if (S_ISFIFO(st.st_mode)) return true;
        const int fd = open(path, O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) {
            *error = errno;
            return false;
        }
        close(fd);
        return true;
    }
    if (errno != ENOENT) {
        *error = errno;
        return false;
    }
    // A new file, made where a link that leads nowhere yet would put it, and
    // removed again; one made meanwhile by someone else is left alone.
    const std::string real = identify_path(path).real_path;
    const int fd = open(real.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) {
        *error = errno;
        return errno == EEXIST;
    }
    close(fd);
    unlink(real.c_str());
    return true;
}

OutputOpened output_open(OutputFile* out, const char* option, const char* path, const volatile sig_atomic_t* stop,
                         FILE* err) {
    *out = OutputFile{option, path, nullptr, false, false, 0};
    constexpr int kFlags = O_WRONLY | O_CREAT | O_TRUNC | O_NOCTTY | O_CLOEXEC;
    const bool standard = output_is_standard(path);
    // Without blocking first: a pipe with no reader says so (ENXIO) instead
    // of holding the run silently. Standard output is taken as the shell
    // opened it; its file is the user's, never removed.
    int fd = standard ? fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 0) : open(path, kFlags | O_NONBLOCK, 0666);
    if (!standard && fd < 0 && errno == ENXIO && output_is_pipe(path)) {
        std::fprintf(err,
                     "vantrel_headless: %s %s is a named pipe that nothing reads yet: the run waits until a program "
                     "opens it for reading\n",
                     option, printable_path(path).c_str());
        std::fflush(err);
        // The stop signals interrupt the wait (their handlers do not restart
        // system calls).
        do {
            if (*stop != 0) return OutputOpened::kStopped;
            fd = open(path, kFlags, 0666);
        } while (fd < 0 && errno == EINTR);
    }
    if (fd < 0) {
        out->error = errno;
        return OutputOpened::kFailed;
    }
    const int flags = fcntl(fd, F_GETFL);
    if (flags >= 0 && !standard) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    struct stat st {};
    out->regular = !standard && fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    // Appending, a write after a seek to the start still lands at the end.
    out->seekable = lseek(fd, 0, SEEK_CUR) >= 0 && flags >= 0 && (flags & O_APPEND) == 0;
    out->file = fdopen(fd, "wb");
    if (out->file == nullptr) {
        out->error = errno;
        close(fd);
        return OutputOpened::kFailed;
    }
    return OutputOpened::kOpen;
}

void output_note(FILE* file, int* error) {
    if (*error == 0 && std::ferror(file) != 0) *error = errno != 0 ? errno : EIO;
}

bool output_close(OutputFile* out) {
    if (out->file == nullptr) return out->error == 0;
    output_note(out->file, &out->error);
    if (std::fflush(out->file) != 0 && out->error == 0) out->error = errno;
    if (std::fclose(out->file) != 0 && out->error == 0) out->error = errno;
    out->file = nullptr;
    return out->error == 0;
}

void output_discard(OutputFile* out) {
    if (out->file == nullptr) return;
    std::fclose(out->file);
    out->file = nullptr;
    if (out->regular) std::remove(out->path);
}

void output_cannot_write(const char* path, int error, FILE* err) {
    std::fprintf(err, "vantrel_headless: cannot write %s: %s\n", output_name(path).c_str(),
                 std::strerror(error != 0 ? error : EIO));
}
