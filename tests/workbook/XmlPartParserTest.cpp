// The XML parser of workbook parts on small parts of an archive: the events a handler receives, how
// a part that is not well formed ends, and what happens to an exception thrown by a handler.
#include "workbook/XmlPartParser.h"

#include <gtest/gtest.h>

#include <new>
#include <string>

#include "tests/support/ZipWriter.h"
#include "workbook/WorkbookLimits.h"

namespace {

// Writes each event as a line: "<space|local a=value" for a start, ">local" for an end, and the
// text pieces joined.
class RecordingHandler : public XmlHandler {
public:
    void StartElement(const XmlName& name, const XmlAttributes& attributes) override {
        events.append("<").append(name.space).append("|").append(name.local);
        if (const auto value = attributes.Find({}, "a")) events += " a=" + std::string(*value);
        if (const auto value = attributes.Find("urn:x", "b")) events += " x:b=" + std::string(*value);
        events += "\n";
        if (throwAt == name.local) throw std::bad_alloc();
    }
    void EndElement(const XmlName& name) override { events.append(">").append(name.local).append("\n"); }
    void Text(std::string_view text) override { events += std::string(text) + "\n"; }

    std::string events;
    std::string throwAt;
};

// Parses `xml` as the whole of part "p.xml" and returns how it ended.
struct Parsed {
    bool finished;
    std::string events;
    WorkbookError error;
};

Parsed Parse(const std::string& xml, RecordingHandler* handler) {
    ZipWriter zip;
    zip.Add("p.xml", xml);
    const std::string bytes = zip.Finish();
    Parsed parsed{false, {}, {}};
    WorkbookArchive archive(&parsed.error);
    EXPECT_TRUE(archive.OpenBytes(bytes));
    std::unique_ptr<WorkbookArchive::Part> part = archive.OpenPart("p.xml");
    XmlPartParser parser(part.get(), handler, &parsed.error);
    parsed.finished = ParseWholePart(&parser);
    parsed.events = handler->events;
    return parsed;
}

TEST(XmlPartParserTest, HandlersReceiveNamesWithTheirNamespacesAndDecodedText) {
    RecordingHandler handler;
    const Parsed parsed = Parse(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><r xmlns=\"urn:d\" xmlns:x=\"urn:x\" a=\"1&amp;2&#38;&amp;#38;\" "
        "x:b=\"&#65;&lt;\t\"><x:c a=\"\"/>t &amp;<![CDATA[<v>]]><!-- note --><?pi x?></r>",
        &handler);
    EXPECT_TRUE(parsed.finished);
    EXPECT_FALSE(parsed.error.failed());
    // Attributes without a prefix are in no namespace, whatever the default namespace; a value's
    // references are decoded and its blanks are spaces.
    EXPECT_EQ(parsed.events, "<urn:d|r a=1&2&&#38; x:b=A< \n<urn:x|c a=\n>c\nt \n&\n<v>\n>r\n");
}

// An attribute in a namespace is not the one of the same name in none (asked for with an empty
// name, which compared no bytes with a null pointer).
TEST(XmlPartParserTest, APrefixedAttributeIsNotTheOneInNoNamespace) {
    RecordingHandler handler;
    const Parsed parsed =
        Parse("<r xmlns:x=\"urn:x\" x:a=\"1\"><c xmlns:y=\"urn:y\" y:a=\"2\" a=\"3\"/></r>", &handler);
    EXPECT_TRUE(parsed.finished);
    EXPECT_EQ(parsed.events, "<|r\n<|c a=3\n>c\n>r\n");
}

TEST(XmlPartParserTest, APartThatIsNotWellFormedEndsWhereItIsFound) {
    const struct {
        const char* what;
        std::string xml;
        const char* events;  // before the end
        const char* detail;  // how the detail begins; libxml2's message follows
    } cases[] = {
        {"a tag left open", "<r><a></r>", "<|r\n<|a\n", "p.xml, line 1: "},
        {"a prefix never declared", "<r><q:a/><b/></r>", "<|r\n", "p.xml, line 1: "},
        {"an entity never declared", "<r>&e;</r>", "<|r\n", "p.xml, line 1: "},
        {"a broken character", "<r>\xFF</r>", "<|r\n", "p.xml, line 1: "},
        {"a second line left open", "<r>\n<a>", "<|r\n\n\n<|a\n", "p.xml, line 2: "},
        {"a document type declaration", "<!DOCTYPE r [<!ENTITY e \"x\">]><r>&e;</r>", "",
         "p.xml: a document type declaration"},
        {"nothing", "", "", "p.xml, line 1: "},
        // libxml2 ends such a parse without marking the part as not well formed.
        {"text its declared encoding cannot decode",
         "<?xml version=\"1.0\" encoding=\"EUC-JP\"?><r>\xFF\xFE\x8E\x80</r>", "<|r\n", "p.xml, line 1: "},
        {"a start tag of too many attributes",
         "<r>\n<a" +
             [] {
                 std::string a;
                 for (int k = 0; k <= kWorkbookAttributeLimit; ++k) a += " a" + std::to_string(k) + "=''";
                 return a;
             }() +
             "/></r>",
         "", "p.xml, line 2: a start tag with more than 64 attributes"},
    };
    for (const auto& c : cases) {
        RecordingHandler handler;
        // libxml2 says nothing of its own on standard error.
        testing::internal::CaptureStderr();
        const Parsed parsed = Parse(c.xml, &handler);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << c.what;
        EXPECT_FALSE(parsed.finished) << c.what;
        EXPECT_EQ(parsed.events, c.events) << c.what;
        EXPECT_EQ(parsed.error.problem(), WorkbookProblem::Damaged) << c.what;
        EXPECT_TRUE(parsed.error.detail().starts_with(c.detail)) << c.what << ": " << parsed.error.detail();
        if (std::string_view(c.detail).ends_with(": ")) {
            EXPECT_GT(parsed.error.detail().size(), std::string_view(c.detail).size()) << c.what;
        }
    }
}

TEST(XmlPartParserTest, AttributesAreCountedOutsideTagsNever) {
    // The most attributes a tag may have, and equals signs in values, text, comments, CDATA and
    // instructions, which are no attributes.
    std::string many;
    for (int k = 0; k < kWorkbookAttributeLimit; ++k) many += " a" + std::to_string(k) + "=\"=\"";
    const std::string equals(2 * kWorkbookAttributeLimit, '=');
    const std::string xml = "<?pi " + equals + "?><r" + many + ">" + equals + "<!--" + equals + "--><![CDATA[" +
                            equals + "]]><b c='" + equals + "'/></r>";
    RecordingHandler handler;
    const Parsed parsed = Parse(xml, &handler);
    EXPECT_TRUE(parsed.finished) << parsed.error.detail();
}

TEST(XmlPartParserTest, AnExceptionFromTheHandlerIsThrownOnAndEndsTheParse) {
    ZipWriter zip;
    zip.Add("p.xml", "<r><a/><b/></r>");
    const std::string bytes = zip.Finish();
    WorkbookError error;
    WorkbookArchive archive(&error);
    ASSERT_TRUE(archive.OpenBytes(bytes));
    std::unique_ptr<WorkbookArchive::Part> part = archive.OpenPart("p.xml");
    RecordingHandler handler;
    handler.throwAt = "a";
    XmlPartParser parser(part.get(), &handler, &error);
    EXPECT_THROW(parser.ParseBlock(), std::bad_alloc);
    EXPECT_EQ(handler.events, "<|r\n<|a\n");  // nothing after the event that threw
    EXPECT_EQ(parser.ParseBlock(), XmlPartParser::Step::Failed);
}

}  // namespace
