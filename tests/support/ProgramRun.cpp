#include "ProgramRun.h"

#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::string ReadAll(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

} // namespace

ProgramResult RunProgram(std::vector<std::string> words, const std::string& sandbox, const std::string& workDir)
{
    const std::string outPath = sandbox + "/program.out";
    const std::string errPath = sandbox + "/program.err";
    const pid_t child = fork();
    if (child == 0) {
        setenv("ORVEX_HOME", sandbox.c_str(), 1);
        setenv("XDG_DATA_HOME", sandbox.c_str(), 1);
        setenv("HOME", sandbox.c_str(), 1);
        if (chdir(workDir.c_str()) != 0) {
            _exit(127);
        }
        const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, 1);
        dup2(err, 2);
        std::vector<char*> argv;
        for (std::string& word : words) {
            argv.push_back(word.data());
        }
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return ProgramResult{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadAll(outPath), ReadAll(errPath)};
}
