#include "definitions/CodeIndex.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

// Every length from empty to well past a one-word key, and for each the same text with one byte
// changed at each position: a key that missed a byte would confuse the two.
TEST(CodeIndexTest, EveryByteOfEveryLengthCounts) {
    const std::string alphabet = "abcdefghijklmnop";
    CodeIndex index;
    std::vector<std::string> tokens;
    for (size_t n = 0; n <= alphabet.size(); ++n) tokens.push_back(alphabet.substr(0, n));
    for (size_t k = 0; k < tokens.size(); ++k) index.Add(tokens[k], static_cast<int>(k));
    for (size_t k = 0; k < tokens.size(); ++k) {
        EXPECT_EQ(index.Find(tokens[k]), static_cast<int>(k)) << tokens[k];
        for (size_t i = 0; i < tokens[k].size(); ++i) {
            for (const char c : {'A', 'z', ' ', '\0'}) {
                std::string other = tokens[k];
                other[i] = c;
                EXPECT_EQ(index.Find(other), -1) << tokens[k] << " at " << i;
            }
        }
        EXPECT_EQ(index.Find(tokens[k] + "\0"s), -1) << tokens[k];
    }
}

// Exactly as listed: case, blanks and zeros make other codes; the first owner of a token keeps it.
TEST(CodeIndexTest, TokensMatchByteForByteAndTheFirstOwnerWins) {
    CodeIndex index;
    index.Add("L", 0);
    index.Add("", 0);
    index.Add("093", 1);
    index.Add("L", 2);
    index.Add("93", 2);
    index.Add("longer than eight", 3);
    index.Add("longer than eight", 4);
    index.Add("longer than eighT", 5);
    struct Case {
        std::string code;
        int owner;
    };
    const Case cases[] = {
        {"L", 0},
        {"l", -1},
        {" L", -1},
        {"L ", -1},
        {"", 0},
        {" ", -1},
        {"093", 1},
        {"93", 2},
        {"0093", -1},
        {"longer than eight", 3},
        {"longer than eighT", 5},
        {"Longer than eight", -1},
        {"longer than eigh", -1},
        {"\0"s, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(index.Find(c.code), c.owner) << '"' << c.code << '"';
}

// Thousands of tokens make the table grow many times; each keeps its owner, and Clear forgets all.
TEST(CodeIndexTest, GrowsWithoutLosingAndClearForgets) {
    CodeIndex index;
    EXPECT_EQ(index.Find(""), -1);
    for (int k = 0; k < 5000; ++k) index.Add(std::to_string(k * 7919) + (k % 3 == 0 ? "-long-suffix" : ""), k);
    for (int k = 0; k < 5000; ++k) {
        EXPECT_EQ(index.Find(std::to_string(k * 7919) + (k % 3 == 0 ? "-long-suffix" : "")), k);
    }
    EXPECT_EQ(index.Find("1"), -1);
    index.Add("q", 1);
    index.Add("", 2);
    index.Add("q", 3);
    EXPECT_EQ(index.Find("q"), 1);
    EXPECT_EQ(index.Find(""), 2);
    index.Clear();
    EXPECT_EQ(index.Find("0-long-suffix"), -1);
    EXPECT_EQ(index.Find("q"), -1);
    EXPECT_EQ(index.Find(""), -1);
    index.Add("x", 7);
    EXPECT_EQ(index.Find("x"), 7);
}

}  // namespace
