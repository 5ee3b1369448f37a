// orvex-cli dump from the outside: the real binary against the real bundled service.

#include "DumpTesting.h"

#include "../files/TestDirectory.h"

#include "support/QuoteServiceProcess.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct CliResult
{
    int exit = -1;
    std::string out;
    std::string err;
};

class DumpCommandTest : public testing::Test
{
protected:
    void SetUp() override
    {
        std::filesystem::create_directory(home / "work");
        WriteFileBytes(home / "list.txt", "IBM KO\nmsft\n");
        ASSERT_NE(service.start(), 0) << service.error();
    }

    // Runs orvex-cli --home HOME --maker-host S --yahoo-host S ARGS in HOME/work, with every default data
    // directory pointed at the temporary one.
    CliResult Run(const std::vector<std::string>& args)
    {
        std::vector<std::string> words{ORVEX_CLI_PATH,        "--home",       home.Path(),          "--maker-host",
                                       service.hostAndPort(), "--yahoo-host", service.hostAndPort()};
        words.insert(words.end(), args.begin(), args.end());
        const std::string outPath = home / "out";
        const std::string errPath = home / "err";
        const pid_t child = fork();
        if (child == 0) {
            setenv("ORVEX_HOME", home.Path().c_str(), 1);
            setenv("XDG_DATA_HOME", home.Path().c_str(), 1);
            setenv("HOME", home.Path().c_str(), 1);
            if (chdir((home / "work").c_str()) != 0) {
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
        return CliResult{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFileBytes(outPath), ReadFileBytes(errPath)};
    }

    TestDirectory home;
    QuoteServiceProcess service{{"--ticker-list", home / "list.txt"}};
};

TEST_F(DumpCommandTest, WritesTheOutputAndPrintsTheMessage)
{
    const CliResult result = Run({"dump", home / "X.1"});

    EXPECT_EQ(result.exit, 0) << result.err;
    EXPECT_EQ(result.out, "Got info for 3 guys\n");
    const std::vector<std::string> lines = SplitLines(ReadFileBytes(home / "X.1"), true);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(lines[2].starts_with("MSFT|")) << lines[2];
    // The list lands in the working directory, the answer page in the program directory.
    EXPECT_TRUE(std::filesystem::exists(home / "work/all_ticks"));
    EXPECT_TRUE(std::filesystem::exists(home / "_x_.dat"));
    EXPECT_FALSE(std::filesystem::exists(home / "work/_x_.dat"));
}

TEST_F(DumpCommandTest, RefusesAnOutputItCannotWrite)
{
    const CliResult result = Run({"dump", home / "missing/X.1"});

    EXPECT_EQ(result.exit, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find("Cannot write " + home / "missing/X.1"), std::string::npos) << result.err;
    EXPECT_TRUE(FundamentalsRequests(service.port()).empty());
}

TEST_F(DumpCommandTest, WantsExactlyOneOutput)
{
    EXPECT_EQ(Run({"dump"}).exit, 2);
    EXPECT_EQ(Run({"dump", home / "a", home / "b"}).exit, 2);
}

} // namespace
