/*
 * Starts mpk as a child process, waits for it to end and returns its exit status with what it
 * wrote. The public functions differ only in the program and standard input they hand to Run.
 * Output passes through two files of fixed names in the scratch folder, so runs at the same time
 * need separate scratch folders.
 */
#include "tests/mpk/MpkRun.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace mpk_tests {

MpkResult RunMpk(const std::filesystem::path& workDir, const std::filesystem::path& scratchDir,
                 const std::vector<std::string>& arguments) {
    return RunMpkWithInput(workDir, scratchDir, arguments, "/dev/null");
}

namespace {

MpkResult Run(const std::filesystem::path& program, const std::filesystem::path& workDir,
              const std::filesystem::path& scratchDir, const std::vector<std::string>& arguments,
              const std::filesystem::path& standardInput) {
    const std::filesystem::path outPath = scratchDir / "mpk.stdout";
    const std::filesystem::path errPath = scratchDir / "mpk.stderr";
    std::vector<std::string> words{program.string()};
    words.insert(words.end(), arguments.begin(), arguments.end());
    // These pointers lead into `words`, which must not change or go away before execv.
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);

    pid_t child = fork();
    if (child < 0) {
        throw std::runtime_error("fork failed");
    }
    if (child == 0) {
        // Opened before chdir, so a relative scratch path still counts from the caller's folder;
        // standard input and the program are looked up after it, from `workDir`.
        int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || err < 0 || chdir(workDir.c_str()) != 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0) {
            // _exit skips the exit handlers and stream buffers copied from the test process.
            _exit(127);
        }
        int in = open(standardInput.c_str(), O_RDONLY);
        if (in < 0 || dup2(in, 0) < 0) {
            _exit(127);
        }
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child) {
        throw std::runtime_error("waitpid failed");
    }
    MpkResult result;
    // A child killed by signal 11 gives 139.
    result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    result.out = ReadFileTextOrEmpty(outPath);
    result.err = ReadFileTextOrEmpty(errPath);
    return result;
}

}  // namespace

MpkResult RunMpkProgram(const std::filesystem::path& program, const std::filesystem::path& workDir,
                        const std::filesystem::path& scratchDir, const std::vector<std::string>& arguments) {
    return Run(program, workDir, scratchDir, arguments, "/dev/null");
}

MpkResult RunMpkWithInput(const std::filesystem::path& workDir, const std::filesystem::path& scratchDir,
                          const std::vector<std::string>& arguments,
                          const std::filesystem::path& standardInput) {
    return Run(MPK_BINARY, workDir, scratchDir, arguments, standardInput);
}

}  // namespace mpk_tests
