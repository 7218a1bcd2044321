#include "tests/mpk/MpkRun.h"

#include "tests/support/RunProgram.h"

namespace mpk_tests {

namespace {

MpkResult Run(const std::filesystem::path& program, const std::filesystem::path& workDir,
              const std::filesystem::path& scratchDir, const std::vector<std::string>& arguments,
              const std::filesystem::path& standardInput) {
    const std::filesystem::path outPath = scratchDir / "mpk.stdout";
    const std::filesystem::path errPath = scratchDir / "mpk.stderr";
    // A relative input is found from the folder mpk runs in.
    const std::filesystem::path input =
        standardInput.empty() || standardInput.is_absolute() ? standardInput : workDir / standardInput;
    MpkResult result;
    result.exitStatus = test_support::RunProgram(program, arguments, workDir,
                                                 test_support::ProgramStreams{input, outPath, errPath});
    if (result.exitStatus < 0) {
        result.exitStatus = 127;  // as a shell reports a program it could not start
    }
    result.out = ReadFileTextOrEmpty(outPath);
    result.err = ReadFileTextOrEmpty(errPath);
    return result;
}

}  // namespace

MpkResult RunMpk(const std::filesystem::path& workDir, const std::filesystem::path& scratchDir,
                 const std::vector<std::string>& arguments) {
    return RunMpkWithInput(workDir, scratchDir, arguments, {});
}

MpkResult RunMpkProgram(const std::filesystem::path& program, const std::filesystem::path& workDir,
                        const std::filesystem::path& scratchDir, const std::vector<std::string>& arguments) {
    return Run(program, workDir, scratchDir, arguments, {});
}

MpkResult RunMpkWithInput(const std::filesystem::path& workDir, const std::filesystem::path& scratchDir,
                          const std::vector<std::string>& arguments,
                          const std::filesystem::path& standardInput) {
    return Run(MPK_BINARY, workDir, scratchDir, arguments, standardInput);
}

std::string SlashesAfterFolders(std::string text, const std::vector<std::string>& folders) {
    for (const std::string& folder : folders) {
        for (const char* separator : {"\\\\", "\\"}) {
            const std::string from = folder + separator;
            for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + 1)) {
                text.replace(at, from.size(), folder + "/");
            }
        }
    }
    return text;
}

}  // namespace mpk_tests
