#include "base/ByteScan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

namespace {

// Every scan agrees with the plain reading of its bytes, for each length up to several blocks and
// each place of the byte looked for: in the first block, across a block's end, in the overlapping
// last block, and nowhere. The same test runs on the vector scans and, in the plain-scans build,
// on the plain loops.
TEST(ByteScanTest, EveryScanAgreesWithThePlainReadingOfItsBytes) {
    for (size_t size = 0; size <= 50; ++size) {
        for (size_t at = 0; at <= size; ++at) {  // `at == size`: the byte is not there
            std::string text(size, 'a');
            if (at < size) text[at] = '\n';
            if (at + 7 < size) text[at + 7] = '\n';
            const char* const begin = text.data();
            const char* const end = begin + size;
            const char* found = byte_scan::FindByte(begin, end, '\n');
            EXPECT_EQ(found, at < size ? begin + at : nullptr) << size << " " << at;
            EXPECT_EQ(byte_scan::HoldsByte(text, '\n'), at < size) << size << " " << at;
            EXPECT_EQ(byte_scan::CountByte(begin, end, '\n'), std::count(text.begin(), text.end(), '\n'))
                << size << " " << at;
        }
    }
}

// Counting goes 64 bytes a step into byte counters summed every 63 steps: texts of nothing but the
// byte, so that each counter fills, and texts with it here and there, of lengths about those steps.
TEST(ByteScanTest, EveryByteIsCountedInLongTexts) {
    for (const size_t size : {63, 64, 65, 127, 4031, 4032, 4033, 4096, 10007}) {
        const std::string full(size, '\n');
        EXPECT_EQ(byte_scan::CountByte(full.data(), full.data() + size, '\n'), static_cast<long>(size)) << size;
        std::string sparse(size, 'a');
        for (size_t at = 0; at < size; at += 7) sparse[at] = '\n';
        EXPECT_EQ(byte_scan::CountByte(sparse.data(), sparse.data() + size, '\n'),
                  std::count(sparse.begin(), sparse.end(), '\n'))
            << size;
    }
}

TEST(ByteScanTest, AMaskHasOneBitForEachByteOfEitherKind) {
    const std::string block = ",ab\tc,,dddddddd\t";
    ASSERT_EQ(block.size(), byte_scan::kBlock);
    EXPECT_EQ(byte_scan::MatchMask(block.data(), ',', '\t'), 0b1000000001101001u);
    EXPECT_EQ(byte_scan::MatchMask(std::string(16, 'x').data(), ',', '\t'), 0u);
    // Bytes above 0x7F are no match for a byte below it.
    EXPECT_EQ(byte_scan::MatchMask(std::string(16, '\xAC').data(), ',', '\t'), 0u);
}

TEST(ByteScanTest, ClearedViewsAreEmpty) {
    std::array<std::string_view, 5> views = {"a", "bc", "", "def", "g"};
    byte_scan::ClearViews(&views);
    for (std::string_view view : views) EXPECT_TRUE(view.empty());
}

}  // namespace
