/*
 * Passes the body's text from child to parent through a pipe and keeps it only if the child exits
 * with status 0.
 */
#include "tests/support/child_process.h"

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace child_process {

namespace {
constexpr uid_t kNobody = 65534;
}

Result run(const std::function<std::string()>& body, bool unprivileged, const std::function<void()>& while_running) {
    int out[2];
    if (pipe(out) != 0) return {false, "no pipe"};
    const pid_t pid = fork();
    if (pid < 0) {
        close(out[0]);
        close(out[1]);
        return {false, "no child"};
    }
    if (pid == 0) {
        close(out[0]);
        // The group goes first, since after setuid the process may no longer change it.
        if (unprivileged && geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(3);
        const std::string text = body();
        const bool sent = write(out[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
        _exit(sent ? 0 : 4);
    }
    // While this copy of the write end stays open, the read loop below never sees end of file.
    close(out[1]);
    if (while_running) while_running();
    std::string text;
    char buf[4096];
    ssize_t n;
    while ((n = read(out[0], buf, sizeof buf)) > 0) text.append(buf, static_cast<size_t>(n));
    close(out[0]);
    int status = 0;
    // Waiting before draining the pipe could hang on a child blocked in write.
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {false, "child failed"};
    return {true, text};
}

}  // namespace child_process
