#include "cli/CheckCommand.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/TestFiles.h"
#include "tests/cli/ConverterRun.h"

namespace {

class CheckCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        settings = dir.Write("three.fmt", SettingsText(kThreeFields, "0,1,1,0,0"));
        bad = dir.Write("bad.csv",
                        "plot,species,dbh\n"
                        "1,DF,10\n"
                        "2,DF,1234.5\n"
                        "3,DF,12\n"
                        "10000,DF,12\n"
                        "5,ab\x1b" "cd,12\n"
                        "-999,DF,1\n");
        good = dir.Write("good.csv", "plot,species,dbh\n1,DF,10\n2,WP,11\n3,DF,12\n");
    }
    TempDir dir;
    std::string settings, bad, good;
};

TEST_F(CheckCommandTest, ListsEveryFailingLineAsCompilersDoAndExitsWith1) {
    const CommandRun run = RunBinary(dir, {"--check", settings, bad});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, bad + ":3: error processing dbh: field text \"1234.5\". "
                                 "A DBH of 1234.5 inches is not below 1000 inches: check the DBH units.\n" +
                           bad + ":5: error processing plot id: field text \"10000\". "
                                 "A plot id of 10000 is more than 9999: number the plots from 1 to 9999.\n" +
                           bad + ":6: error processing species code: field text \"ab\\x1Bcd\". The species code "
                                 "\"ab\\x1Bcd\" is longer than 3 characters: give it a GRM code in Species Definitions.\n" +
                           bad + ":7: error processing plot id: field text \"-999\". The plot id of -999 would start "
                                 "\"-999\" in the GRM record, which GRM reads as the end of its tree data: check the sign "
                                 "of the plot id.\n" +
                           "4 of 6 records would fail\n");
    // Nothing is written.
    EXPECT_EQ(FileNames(dir.path()), (std::vector<std::string>{"bad.csv", "good.csv", "stderr", "stdout", "three.fmt"}));
}

TEST_F(CheckCommandTest, EveryRecordConvertingExitsWith0) {
    const CommandRun run = RunBinary(dir, {"--check", settings, good});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "All 3 records convert\n");
    EXPECT_EQ(run.err, "");
}

TEST_F(CheckCommandTest, MaxErrorsLimitsTheListNotTheCount) {
    const struct {
        const char* limit;
        int lines;
        const char* closing;
    } cases[] = {
        {"2", 2, "4 of 6 records would fail (the first 2 are listed)\n"},
        {"1", 1, "4 of 6 records would fail (the first is listed)\n"},
        {"0", 0, "4 of 6 records would fail (none are listed)\n"},
        {"4", 4, "4 of 6 records would fail\n"},
    };
    for (const auto& c : cases) {
        const CommandRun run = RunBinary(dir, {"--check", "--max-errors", c.limit, settings, bad});
        EXPECT_EQ(run.status, 1) << c.limit;
        const std::string closing = c.closing;
        ASSERT_GE(run.err.size(), closing.size()) << c.limit;
        EXPECT_EQ(run.err.substr(run.err.size() - closing.size()), closing) << c.limit;
        long listed = 0;
        for (size_t at = 0; (at = run.err.find(bad + ":", at)) != std::string::npos; ++at) ++listed;
        EXPECT_EQ(listed, c.lines) << c.limit;
    }
}

TEST_F(CheckCommandTest, EverythingElseExitsWith2) {
    const std::string zero = dir.Write("zero.fmt", SettingsText({"1,0,0,0,0", "0,0,0,0,0", "0,0,0,0,0", "0,0,0,0,0",
                                                                 "1,2,0,0,0", "1,3,0,0,0"},
                                                                "0,1,1,0,0"));
    const std::string invalid = dir.Write("invalid.fmt", "not settings\n");
    const struct {
        const char* what;
        std::vector<std::string> args;
        const char* err;  // the start of what standard error says
    } cases[] = {
        {"a missing input", {"--check", settings, dir.File("missing.csv")}, "Input Data File not found.\n"},
        {"a zero position", {"--check", zero, bad}, "Zero is not a legal field or column value.\n"},
        {"a rejected settings file", {"--check", invalid, bad}, ""},
        {"an output given", {"--check", settings, bad, dir.File("out.grm")}, "The following argument was not expected"},
        {"no input", {"--check", settings}, "INPUT is required"},
        {"--max-errors without --check", {"--max-errors", "3", settings, bad, dir.File("out.grm")},
         "--max-errors requires --check"},
        {"a negative --max-errors", {"--check", "--max-errors", "-1", settings, bad}, "--max-errors: N is a number"},
        {"--check with --summary", {"--check", "--summary", settings, bad}, ""},
        {"--check with --detect", {"--check", "--detect", settings, bad}, ""},
        {"--max-errors with --detect", {"--detect", "--max-errors", "3", bad, dir.File("out.grm")},
         "--max-errors requires --check"},
    };
    for (const auto& c : cases) {
        const CommandRun run = RunBinary(dir, c.args);
        EXPECT_EQ(run.status, 2) << c.what;
        EXPECT_EQ(run.err.rfind(c.err, 0), 0u) << c.what << ": " << run.err;
        EXPECT_EQ(run.out, "") << c.what;
        EXPECT_FALSE(FileExists(dir.File("out.grm"))) << c.what;
    }
}

TEST_F(CheckCommandTest, FailingLineText) {
    EXPECT_EQ(FailingLineText("in.csv", {20, 5, "12\t4", "Why."}),
              "in.csv:20: error processing dbh: field text \"12\\x094\". Why.");
}

}  // namespace
