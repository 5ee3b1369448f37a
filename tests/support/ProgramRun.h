#pragma once

#include <string>
#include <vector>

// What a program run by a test printed and how it ended.
struct ProgramResult
{
    int exit = -1; // its exit status; -1 when it did not exit normally
    std::string out;
    std::string err;
};

// Runs words[0] with the rest as its arguments and waits for it. Every default data directory of its
// environment (HOME, XDG_DATA_HOME, ORVEX_HOME) is sandbox, so nothing can reach the user's files;
// it runs in workDir, where a file that strays from its home lands. Its output is captured through
// files in sandbox.
ProgramResult RunProgram(std::vector<std::string> words, const std::string& sandbox, const std::string& workDir);
