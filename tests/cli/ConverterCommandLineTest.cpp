/*
 * Checks how an argument list becomes a command or a refusal, and that the texts made from the
 * same tables agree with them. The command line tests call the reader within the test's own
 * process through one helper and compare the command, numbers and messages it returns. The option
 * table is then looked up in the help text and in the built manual page. The catalogue tests read
 * the variant and species lists line by line against the lookup functions, and compare text made
 * in the process with what the built program prints.
 */
#include "cli/ConverterCommandLine.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/CatalogueLists.h"
#include "cli/ConverterOptions.h"
#include "definitions/SpeciesReference.h"
#include "definitions/VariantCatalogue.h"
#include "tests/cli/ConverterRun.h"

namespace {

using Command = ConverterInvocation::Command;

// The program's name goes in front because the reader gets its arguments as main does, with the
// first word not an option. The pointers are taken only after that insertion, which may move the
// strings, and they hold only until this function returns. No null pointer closes the list, so the
// reader has to go by the count.
ConverterInvocation Read(std::vector<std::string> args) {
    args.insert(args.begin(), "tallyform-convert");
    std::vector<const char*> argv;
    for (const std::string& arg : args) argv.push_back(arg.c_str());
    return ReadConverterCommandLine(static_cast<int>(argv.size()), argv.data());
}

// The table pairs each accepted form with lines that miss it by one step: an argument too few, one
// too many, two options that exclude each other, a value left out. --help wins over whatever else
// is given, even over --check and a stray argument, while --version and --list-variants refuse any
// company.
TEST(ConverterCommandLineTest, EachLineGivesItsCommandOrItsProblemInPlainWords) {
    const struct {
        std::vector<std::string> args;
        Command command;
        const char* text;  // why it is refused
    } cases[] = {
        {{"s.fmt", "in.csv", "out.grm"}, Command::Convert, ""},
        {{"--summary", "--jobs", "64", "s.fmt", "in.csv", "out.grm"}, Command::Convert, ""},
        {{"--check", "--max-errors", "0", "s.fmt", "in.csv"}, Command::Check, ""},
        {{"--detect", "in.csv", "new.fmt"}, Command::Detect, ""},
        {{"--list-variants"}, Command::ListVariants, ""},
        {{"--list-species", "ip"}, Command::ListSpecies, ""},
        {{"--version"}, Command::Version, ""},
        {{"--check", "--help", "x"}, Command::Help, ""},
        {{}, Command::Refused, "SETTINGS is missing: give it after the options."},
        {{"s.fmt", "in.csv"}, Command::Refused, "OUTPUT is missing: give it after the options."},
        {{"--detect", "in.csv"}, Command::Refused, "NEW_SETTINGS is missing: give it after the options."},
        {{"s.fmt", "in.csv", "out.grm", "more"}, Command::Refused, "\"more\" is one argument too many."},
        {{"--check", "s.fmt", "in.csv", "out.grm"}, Command::Refused, "\"out.grm\" is one argument too many."},
        {{"--bogus", "s.fmt", "in.csv", "out.grm"}, Command::Refused, "--bogus is not an option of tallyform-convert."},
        {{"--version", "extra"}, Command::Refused, "--version takes no other option or argument."},
        {{"--list-variants", "--summary"}, Command::Refused, "--list-variants takes no other option or argument."},
        {{"--check", "--detect", "a", "b"}, Command::Refused, "--check and --detect cannot be given together."},
        {{"--check", "--summary", "a", "b"}, Command::Refused, "--check and --summary cannot be given together."},
        {{"--max-errors", "3", "a", "b", "c"}, Command::Refused, "--max-errors is given only with --check."},
        {{"--jobs"}, Command::Refused, "--jobs N: the value is missing."},
        {{"--list-species", "ZZ"},
         Command::Refused,
         "--list-species takes a variant, by its index or its code: \"ZZ\" is neither (see --list-variants)."},
        {{"--list-species", "21"},
         Command::Refused,
         "--list-species takes a variant, by its index or its code: \"21\" is neither (see --list-variants)."},
    };
    for (const auto& c : cases) {
        const ConverterInvocation read = Read(c.args);
        EXPECT_EQ(read.command, c.command) << testing::PrintToString(c.args) << ": " << read.text;
        // The text is compared only for refused lines, because an accepted command may carry text
        // of its own, as --help does. An empty text in the table therefore promises nothing about
        // read.text.
        if (c.command == Command::Refused) {
            EXPECT_EQ(read.text, c.text) << testing::PrintToString(c.args);
        }
    }
}

// Both ends of each range are tried with the first number outside: 64 and 65, 0 and -1, 1000000000
// and 1000000001. Leading zeros are allowed, but a sign, a space, a fraction, a hexadecimal prefix
// or an empty value is not. The twenty nines exceed 64 bits, so a conversion that wrapped or
// stopped at the digits it could hold would not pass unnoticed.
TEST(ConverterCommandLineTest, NumbersArePlainDecimalsInRange) {
    const struct {
        const char* option;
        const char* value;
        bool taken;
    } cases[] = {
        {"--jobs", "1", true},         {"--jobs", "64", true},
        {"--jobs", "064", true},       {"--jobs", "0", false},
        {"--jobs", "65", false},       {"--jobs", "abc", false},
        {"--jobs", "", false},         {"--jobs", "0x10", false},
        {"--jobs", "+3", false},       {"--jobs", " 3", false},
        {"--jobs", "3.0", false},      {"--jobs", "99999999999999999999", false},
        {"--max-errors", "0", true},   {"--max-errors", "1000000000", true},
        {"--max-errors", "", false},   {"--max-errors", "0x10", false},
        {"--max-errors", "-1", false}, {"--max-errors", "1000000001", false},
    };
    for (const auto& c : cases) {
        // --check stands in every row because --max-errors is refused without it, which would hide
        // the verdict on the number.
        const ConverterInvocation read = Read({"--check", c.option, c.value, "s.fmt", "in.csv"});
        EXPECT_EQ(read.command == Command::Check, c.taken) << c.option << " " << c.value << ": " << read.text;
        if (!c.taken) {
            EXPECT_EQ(read.text, std::string(c.option) + (std::string(c.option) == "--jobs"
                                                              ? " takes a whole number from 1 to 64."
                                                              : " takes a whole number from 0 to 1000000000."));
        }
    }
    // The table tells only taken from refused, so the stored values are checked here: 12 stays 12,
    // and 007 is 7.
    EXPECT_EQ(Read({"--jobs", "12", "s", "i", "o"}).jobs, 12);
    EXPECT_EQ(Read({"--check", "--max-errors", "007", "s", "i"}).maxErrors, 7u);
}

TEST(ConverterCommandLineTest, HelpListsEveryOptionOfTheTable) {
    const ConverterInvocation help = Read({"--help"});
    ASSERT_EQ(help.command, Command::Help);
    for (const ConverterOption& option : ConverterOptions()) {
        // The two leading spaces tie the match to an indented entry, so a mention of the option
        // after a single space in a sentence does not count.
        EXPECT_NE(help.text.find("  " + std::string(option.names)), std::string::npos) << option.names;
    }
}

// The manual page built from the table lists every argument and option under its heading.
TEST(ConverterCommandLineTest, TheBuiltManualPageListsEveryOption) {
    std::ifstream in(TALLYFORM_CONVERTER_MANUAL);
    ASSERT_TRUE(in) << TALLYFORM_CONVERTER_MANUAL;
    std::stringstream page;
    page << in.rdbuf();
    const std::string text = page.str();
    EXPECT_NE(text.find(".SH ARGUMENTS\n"), std::string::npos);
    EXPECT_NE(text.find(".SH OPTIONS\n"), std::string::npos);
    EXPECT_EQ(text.find("ARGUMENTS AND OPTIONS"), std::string::npos);
    for (const ConverterOption& option : ConverterOptions()) {
        std::string heading;
        // Only the last of several names separated by commas is looked up. Without a comma rfind
        // gives npos, and adding 1 wraps it to 0, so the whole text is taken. Hyphens are escaped
        // as the page's source has them: --jobs is sought as \-\-jobs.
        for (const char c : option.names.substr(option.names.rfind(',') + 1))
            heading += c == '-' ? "\\-" : std::string(1, c);
        EXPECT_NE(text.find(heading), std::string::npos) << option.names;
        // The table's manual text is sought unchanged, so it must already be written as it stands
        // in the page's source.
        EXPECT_NE(text.find(std::string(option.manual)), std::string::npos) << option.names;
    }
}

TEST(CatalogueListsTest, TheVariantListIsTheCatalogueWithTheDefaultMarked) {
    const std::string list = VariantListText();
    std::istringstream lines(list);
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line, "Index  Variant                         Species");
    for (int variant = 0; variant < kVariantCount; ++variant) {
        ASSERT_TRUE(std::getline(lines, line));
        std::istringstream fields(line);
        int index = -1;
        fields >> index;
        EXPECT_EQ(index, variant) << line;
        EXPECT_NE(line.find(std::string(VariantLabel(variant))), std::string::npos) << line;
        const bool marked = line.ends_with("  (default)");
        EXPECT_EQ(marked, variant == kDefaultVariantIndex) << line;
        // The default mark, two spaces and nine characters, is 11 long and is cut off so that the
        // species count ends the line. The space put before the count below keeps a count of 8
        // from matching a line that ends in 18.
        const std::string count = line.substr(0, line.size() - (marked ? 11 : 0));
        EXPECT_TRUE(count.ends_with(" " + std::to_string(SpeciesCount(variant)))) << line;
    }
    // Nothing may follow the last variant, so a surplus line fails too.
    EXPECT_FALSE(std::getline(lines, line));
    // The temporary directory lives until the end of this whole statement, long enough for the
    // output to be read back from it.
    EXPECT_EQ(RunBinary(TempDir(), {"--list-variants"}).out, list);
}

TEST(CatalogueListsTest, TheSpeciesListOfEachVariantIsItsRowsWithTheirCommonNames) {
    for (int variant = 0; variant < kVariantCount; ++variant) {
        std::istringstream lines(SpeciesListText(variant));
        std::string line;
        std::getline(lines, line);
        EXPECT_EQ(line, "Species rows of " + std::string(VariantLabel(variant)) + ":");
        std::getline(lines, line);
        EXPECT_EQ(line, "Row  Code  Common name");
        for (int row = 0; row < SpeciesCount(variant); ++row) {
            ASSERT_TRUE(std::getline(lines, line)) << variant;
            std::istringstream fields(line);
            int at = -1;
            std::string code;
            fields >> at >> code;
            EXPECT_EQ(at, row) << line;
            EXPECT_EQ(code, SpeciesCodeAt(variant, row)) << line;
            // The name depends on the side of the country as well as on the code, so the variant
            // has to be passed along.
            const std::string_view name = SpeciesCommonName(code, IsEasternVariant(variant));
            // Two codes (CP, GP) have no entry in the reference list: their line ends at the code.
            EXPECT_TRUE(name.empty() ? line.ends_with("  " + code) : line.ends_with("  " + std::string(name))) << line;
        }
        EXPECT_FALSE(std::getline(lines, line)) << variant;
    }
    // A code that means two species is named as the variant's side of the country reads it.
    EXPECT_EQ(SpeciesCommonName("AS", true), "Ash sp.");
    EXPECT_EQ(SpeciesCommonName("AS", false), "Quaking aspen");
    EXPECT_EQ(SpeciesCommonName("RS", true), "Red spruce");
    // A variant is found by its index or by its code in either case. An index with a leading zero
    // is refused, unlike the numbers of --jobs and --max-errors.
    EXPECT_EQ(FindVariant("12"), 12);
    EXPECT_EQ(FindVariant("ip"), 12);
    EXPECT_EQ(FindVariant("IP"), 12);
    EXPECT_EQ(FindVariant("012"), -1);
    EXPECT_EQ(RunBinary(TempDir(), {"--list-species", "SS"}).out, SpeciesListText(14));
}

}  // namespace
