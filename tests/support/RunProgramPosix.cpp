/*
 * Starts the program with posix_spawn, whose file actions set up the child's streams and folder
 * without touching the caller's own, then waits for it and folds exit code and signal into one
 * number.
 */
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "tests/support/RunProgram.h"

extern char** environ;

namespace test_support {

namespace {

std::string OrNull(const std::filesystem::path& path) {
    return path.empty() ? "/dev/null" : path.string();
}

}  // namespace

int RunProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments,
               const std::filesystem::path& workDir, const ProgramStreams& streams) {
    std::vector<std::string> words{program.string()};
    words.insert(words.end(), arguments.begin(), arguments.end());
    // These pointers point into `words`, which must neither change nor go away before the spawn.
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    // The child finds the end of its arguments by this null pointer.
    argv.push_back(nullptr);
    const std::string input = OrNull(streams.input);
    const std::string output = OrNull(streams.output);
    const std::string error = OrNull(streams.error);
    const std::string folder = workDir.string();

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, input.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, error.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // File actions run in the order they were added, so relative stream paths are opened in the
    // caller's folder, before this change. A relative `program` is looked up after it, in
    // `workDir`.
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    pid_t child = 0;
    const int started = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) {
        return -1;
    }
    int status = 0;
    // A signal handled by the caller can interrupt the wait; the child is still there to be waited
    // for, so EINTR tries again.
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            return -1;
        }
    }
    // An exit code of 3 gives 3; a child ended by signal 9 gives 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace test_support
