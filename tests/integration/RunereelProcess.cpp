/*
 * Runs the program through the shell with popen, reads its merged output until the end and then
 * collects the exit code.
 */
#include "integration/RunereelProcess.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <memory>

std::string ShellQuote(const std::string& word) {
    std::string quoted = "'";
    for (char c : word) {
        // A single quote cannot be escaped inside single quotes, so it closes, adds \' and
        // reopens: it's becomes 'it'\''s'.
        if (c == '\'') quoted += "'\\''";
        else quoted += c;
    }
    return quoted + "'";
}

ProcessResult RunRunereel(const std::string& arguments) {
    ProcessResult result;
    std::string command = ShellQuote(RR_RUNEREEL) + " " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    std::array<char, 4096> buffer;
    size_t read = 0;
    while ((read = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) result.output.append(buffer.data(), read);
    int status = pclose(pipe);
    // A program ended by a signal has no exit code and gives -1.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}
