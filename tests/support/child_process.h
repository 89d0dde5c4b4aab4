// Runs a piece of a test in a forked child process and hands back the text
// it produced: for runs that must not share this process's state (a second
// program on one settings file) and for runs that need less than root's
// rights (root may open any file, so the child drops to the user "nobody").
#pragma once

#include <functional>
#include <string>

namespace child_process {

struct Result {
    bool ran;          // the child started, ran its body and handed its text back
    std::string text;  // what the body returned
};

// Runs body in a child (as "nobody" when unprivileged and this process is
// root); while_running, when given, runs here once the child has started.
Result run(const std::function<std::string()>& body, bool unprivileged,
           const std::function<void()>& while_running = nullptr);

}  // namespace child_process
