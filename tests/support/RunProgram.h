#pragma once
// Runs the game's program as a user would and collects what it printed.
#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <string>

namespace testsupport {

struct ProgramResult {
    int exitCode = -1;
    std::string out;  // standard output, and standard error when merged
};

// `command` is passed to the shell as written; keep it to test-made values.
inline ProgramResult RunCommand(const std::string& shellCommand, bool mergeErrors = false) {
    const std::string command = shellCommand + (mergeErrors ? " 2>&1" : " 2>/dev/null");
    ProgramResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return result;
    std::array<char, 4096> buffer{};
    std::size_t n = 0;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) result.out.append(buffer.data(), n);
    const int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

inline ProgramResult RunTamo(const std::string& arguments, bool mergeErrors = false) {
    return RunCommand(std::string(TAMO_BINARY) + " " + arguments, mergeErrors);
}

}  // namespace testsupport
