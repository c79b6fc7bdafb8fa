#pragma once
// Runs the built runereel program and captures what it prints, for end-to-end tests.

#include <string>

struct ProcessResult {
    int exitCode = -1;
    std::string output;  // standard output and standard error, interleaved
};

// `arguments` is appended to the program path as shell words; quote paths yourself.
ProcessResult RunRunereel(const std::string& arguments);

// Single-quotes a path or word for the shell.
std::string ShellQuote(const std::string& word);
