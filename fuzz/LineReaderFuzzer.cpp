// Fuzzes the line reader and the line cutter on long inputs, read in blocks of any size: the lines
// handed out (whole, or in pieces when longer than a block) must be exactly those of an independent
// split of the decoded text, and the records cut piece by piece must give exactly the texts (and
// line numbers, and end) that cutting them from whole lines gives; read in runs of whole lines (ReadWholeLines), the lines are the same. The decoding
// (byte-order marks, UTF-16) is checked against an independent decoder.
//
// Input: one byte choosing the format (bit 0: column formatted) and the block size (bits 1-5:
// 2^(n+1) bytes, n up to 17); one byte giving the most a single read hands out (2^n bytes, n from its
// low 5 bits, up to 2^20); then for each of the 20 slots an include byte (bit 0) and the field
// number, begin column and end column (FuzzBytes::Number); the rest is the text.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/FuzzBytes.h"
#include "fuzz/FuzzCheck.h"
#include "base/ByteSource.h"
#include "base/LineReader.h"
#include "base/TextDecoder.h"
#include "engine/ConversionRequest.h"
#include "engine/LineCutter.h"

namespace {

void PutUtf8(uint32_t c, std::string* out) {
    if (c < 0x80) {
        *out += static_cast<char>(c);
    } else if (c < 0x800) {
        *out += static_cast<char>(0xC0 | (c >> 6));
        *out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *out += static_cast<char>(0xE0 | (c >> 12));
        *out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        *out += static_cast<char>(0xF0 | (c >> 18));
        *out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        *out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The text as a reader must see it, decoded all at once; false for UTF-16 that cannot be decoded,
// with `decoded` holding the text before the fault.
bool ReferenceText(std::string_view text, std::string* decoded) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") {
        *decoded = std::string(text.substr(3));
        return true;
    }
    const bool little = text.substr(0, 2) == "\xFF\xFE";
    if (!little && text.substr(0, 2) != "\xFE\xFF") {
        *decoded = std::string(text);
        return true;
    }
    text.remove_prefix(2);
    std::vector<uint32_t> units;
    for (size_t i = 0; i + 1 < text.size(); i += 2) {
        const auto a = static_cast<unsigned char>(text[i]), b = static_cast<unsigned char>(text[i + 1]);
        units.push_back(little ? a | (b << 8) : (a << 8) | b);
    }
    for (size_t i = 0; i < units.size(); ++i) {
        const uint32_t unit = units[i];
        if (unit >= 0xDC00 && unit <= 0xDFFF) return false;
        if (unit < 0xD800 || unit > 0xDBFF) {
            PutUtf8(unit, decoded);
            continue;
        }
        if (i + 1 == units.size() || units[i + 1] < 0xDC00 || units[i + 1] > 0xDFFF) return false;
        PutUtf8(0x10000 + ((unit - 0xD800) << 10) + (units[i + 1] - 0xDC00), decoded);
        ++i;
    }
    return text.size() % 2 == 0;
}

// The lines of a text: every line feed ends one (a carriage return just before it is no part of
// it), text after the last line feed is one more (a carriage return at its end is no part of it).
std::vector<std::string_view> ReferenceLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    for (size_t feed; (feed = text.find('\n', start)) != std::string_view::npos; start = feed + 1) {
        std::string_view line = text.substr(start, feed - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
    }
    if (start < text.size()) {
        std::string_view line = text.substr(start);
        if (line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> Texts(const FieldTexts& fields) { return {fields.begin(), fields.end()}; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzBytes bytes(data, size);
    const uint8_t mode = bytes.Byte();
    // The reader takes blocks of at least two bytes: a carriage return kept back and one after it.
    const size_t blockSize = size_t{2} << std::min(((mode >> 1) & 31), 17);
    const size_t readLimit = size_t{1} << std::min(bytes.Byte() & 31, 20);
    ConversionRequest request;
    request.inputFormat = (mode & 1) != 0 ? ColumnFormatted : Delimited;
    for (int slot = 0; slot < kAttributeSlots; ++slot) {
        request.include[slot] = bytes.Byte() & 1;
        request.fieldNumber[slot] = bytes.Number();
        request.beginColumn[slot] = bytes.Number();
        request.endColumn[slot] = bytes.Number();
    }
    const std::string_view text = bytes.Rest();

    // The decoding layer alone, in reads of any size.
    std::string decoded, expected;
    MemorySource decoderInput(text, readLimit);
    TextDecoder decoder(&decoderInput);
    std::vector<char> block(std::max<size_t>(readLimit / 3, 1));
    ByteSource::Status status;
    for (size_t n = 0; (status = decoder.Read(block.data(), block.size(), &n)) == ByteSource::Status::Data;) {
        FUZZ_REQUIRE(n > 0 && n <= block.size());
        decoded.append(block.data(), n);
    }
    const bool decodable = ReferenceText(text, &expected);
    FUZZ_REQUIRE(decodable == (status == ByteSource::Status::End));
    if (!decodable) {
        FUZZ_REQUIRE(!decoder.error().empty());
        FUZZ_REQUIRE(expected.substr(0, decoded.size()) == decoded);  // what came before the fault
        return 0;
    }
    FUZZ_REQUIRE(decoded == expected);

    // The lines, from memory (whole) and in blocks (long ones in pieces), and their cut texts.
    const std::vector<std::string_view> lines = ReferenceLines(decoded);
    LineCutter whole(request);
    LineCutter inPieces(request);
    LineReader fromMemory(text), cutFromMemory(text);
    MemorySource blockInput(text, readLimit), cutInput(text, readLimit);
    LineReader inBlocks(&blockInput, blockSize), cutInBlocks(&cutInput, blockSize);
    FieldTexts expectedFields, cutFields;
    std::string_view line;
    for (size_t k = 0; k < lines.size(); ++k) {
        FUZZ_REQUIRE(fromMemory.ReadLine(&line) && fromMemory.lineIsWhole());
        FUZZ_REQUIRE(line == lines[k]);

        FUZZ_REQUIRE(inBlocks.ReadLine(&line));
        if (lines[k].size() + 2 <= blockSize) FUZZ_REQUIRE(inBlocks.lineIsWhole());
        if (lines[k].size() > blockSize) FUZZ_REQUIRE(!inBlocks.lineIsWhole());
        std::string assembled(line);
        for (std::string_view piece; inBlocks.NextPiece(&piece);) {
            FUZZ_REQUIRE(piece.size() <= blockSize);
            assembled += piece;
        }
        FUZZ_REQUIRE(assembled == lines[k]);
        FUZZ_REQUIRE(inBlocks.lineNumber() == static_cast<long>(k + 1));
    }
    for (bool more = true; more;) {
        more = whole.CutNextRecord(&cutFromMemory, &expectedFields);
        FUZZ_REQUIRE(inPieces.CutNextRecord(&cutInBlocks, &cutFields) == more);
        FUZZ_REQUIRE(Texts(cutFields) == Texts(expectedFields));
        FUZZ_REQUIRE(inPieces.recordLine() == whole.recordLine());
        for (const std::string_view field : cutFields) FUZZ_REQUIRE(field.size() <= kFieldTextWidth);
    }
    FUZZ_REQUIRE(!fromMemory.ReadLine(&line) && !inBlocks.ReadLine(&line));
    FUZZ_REQUIRE(!fromMemory.failed() && !inBlocks.failed());
    // Only an input that ends inside a quoted field fails the cutting, the same way both times.
    FUZZ_REQUIRE(cutInBlocks.failed() == cutFromMemory.failed() && cutInBlocks.error() == cutFromMemory.error());
    if (!cutInBlocks.failed()) FUZZ_REQUIRE(cutInBlocks.lineNumber() == static_cast<long>(lines.size()));

    // Read in runs of whole lines as far as they come (at most a few bytes and lines a run), each
    // other line by ReadLine: the same lines, each run only of lines that ReadLine hands out whole.
    const size_t byteLimit = 1 + size % 301;
    const long lineLimit = 1 + static_cast<long>(size % 7);
    MemorySource runInput(text, readLimit);
    LineReader inRuns(&runInput, blockSize);
    std::vector<std::string> read;
    for (;;) {
        std::string_view run;
        if (inRuns.ReadWholeLines(byteLimit, lineLimit, &run)) {
            FUZZ_REQUIRE(!run.empty() && run.size() <= byteLimit && run.back() == '\n');
            long count = 0;
            for (size_t start = 0, feed; start < run.size(); start = feed + 1, ++count) {
                feed = run.find('\n', start);
                FUZZ_REQUIRE(feed + 1 - start <= blockSize);
                read.emplace_back(LineReader::LineBefore(run.data() + start, run.data() + feed));
            }
            FUZZ_REQUIRE(count <= lineLimit);
            FUZZ_REQUIRE(inRuns.lineNumber() == static_cast<long>(read.size()));
            continue;
        }
        if (!inRuns.ReadLine(&line)) break;
        read.emplace_back(line);
        for (std::string_view piece; inRuns.NextPiece(&piece);) read.back() += piece;
    }
    FUZZ_REQUIRE(!inRuns.failed());
    FUZZ_REQUIRE(read.size() == lines.size());
    for (size_t k = 0; k < lines.size(); ++k) FUZZ_REQUIRE(read[k] == lines[k]);
    return 0;
}
