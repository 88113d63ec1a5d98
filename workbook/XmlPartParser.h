#ifndef TALLYFORM_WORKBOOK_XMLPARTPARSER_H
#define TALLYFORM_WORKBOOK_XMLPARTPARSER_H

#include <array>
#include <cstddef>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "workbook/WorkbookArchive.h"
#include "workbook/WorkbookProblem.h"

struct _xmlParserCtxt;

// An element or attribute name: its namespace (empty for none) and its local name.
struct XmlName {
    std::string_view space;
    std::string_view local;
    bool Is(std::string_view nameSpace, std::string_view localName) const {
        return local == localName && space == nameSpace;
    }
};

// The attributes of a start tag, as libxml2 passes them: for each, its local name, prefix,
// namespace, and the first and past-the-end bytes of its value. Values come with their references
// decoded ("D&amp;F" is "D&F") and are valid during the handler's call.
class XmlAttributes {
public:
    // `decoded` holds a text for each attribute, for values that must be decoded.
    XmlAttributes(const unsigned char** fields, int count, std::vector<std::string>* decoded)
        : fields_(fields), count_(count), decoded_(decoded) {}
    // The value of the attribute, or nothing when the tag has none of that name.
    std::optional<std::string_view> Find(std::string_view nameSpace, std::string_view localName) const;
    // The value of the attribute, empty when the tag has none of that name.
    std::string_view ValueOf(std::string_view nameSpace, std::string_view localName) const {
        return Find(nameSpace, localName).value_or(std::string_view());
    }

private:
    const unsigned char** fields_;
    int count_;
    std::vector<std::string>* decoded_;
};

// Receives the events of one XML part. Text arrives in pieces of any size.
class XmlHandler {
public:
    virtual ~XmlHandler() = default;
    virtual void StartElement(const XmlName& name, const XmlAttributes& attributes) = 0;
    virtual void EndElement(const XmlName& name) = 0;
    virtual void Text(std::string_view text) = 0;
};

// Counts the attributes of each start tag in the bytes of an XML part, a block at a time, before the
// parser sees them: libxml2 compares each attribute of a tag with every one before it, so a tag of
// very many attributes takes time that grows with their square. Owned by the part's parser.
class XmlTagScanner {
public:
    // Scans the next bytes of the part. False once a start tag has more than
    // kWorkbookAttributeLimit attributes.
    bool Scan(std::string_view bytes);
    // The line reached, counted from 1.
    long line() const { return line_; }

private:
    enum class State { Content, Open, Tag, Value, Markup };
    State state_ = State::Content;
    char quote_ = 0;              // the quote that closes the attribute value being read
    char closer_ = 0;             // markup: '-' comment, ']' CDATA, '?' instruction, 0 declaration
    std::array<char, 2> last_{};  // markup: the two characters before
    int attributes_ = 0;
    long line_ = 1;
};

// Parses one part of a workbook with libxml2's SAX2 push parser, a block of the part at a time, so
// that memory does not grow with the part: the caller takes what the handler collected from one
// block before it parses the next. Namespaces are resolved; a document type declaration is refused
// (no workbook part has one, and it is how entity expansion attacks begin), nothing is loaded from
// outside, libxml2's limits on names, values and input held back apply, and no start tag may have
// more than kWorkbookAttributeLimit attributes. Owned by the reader of
// the part, with the part and the handler, which must outlive it.
class XmlPartParser {
public:
    XmlPartParser(WorkbookArchive::Part* part, XmlHandler* handler, WorkbookError* error);
    ~XmlPartParser();
    XmlPartParser(const XmlPartParser&) = delete;
    XmlPartParser& operator=(const XmlPartParser&) = delete;

    enum class Step { More, Finished, Failed };
    // Reads the next block of the part and parses it. Returns More while the part goes on, Finished
    // once it has ended well formed, and Failed when something failed (recorded in the error: XML
    // that is not well formed is Damaged, with the part's name and line) or the handler aborted.
    // An exception from the handler (memory running out) ends the parse and is thrown on from here.
    Step ParseBlock();

    // For the handler: stop for good; ParseBlock then returns Failed. The handler records the problem.
    void Abort();
    // For the handler: the rest of the part is not wanted; ParseBlock then returns Finished.
    void Stop();

private:
    struct Callbacks;
    std::string_view Space(const unsigned char* space);
    // Stops the parse where libxml2 found the part not well formed but would read on.
    void Halt();
    Step Failed();

    WorkbookArchive::Part* part_;
    XmlHandler* handler_;
    WorkbookError* error_;
    std::unique_ptr<char[]> block_;
    XmlTagScanner tags_;
    std::exception_ptr exception_;      // thrown by the handler, to be thrown on
    std::vector<std::string> decoded_;  // attribute values of the current start tag, decoded
    _xmlParserCtxt* context_ = nullptr;
    // The namespace names of the last elements, as libxml2 passed them, and their texts.
    struct SeenSpace {
        const unsigned char* space;
        std::string_view text;
    };
    std::array<SeenSpace, 4> spaces_ = {};
    size_t nextSpace_ = 0;
    bool atEnd_ = false;
    bool aborted_ = false;
    bool stopped_ = false;
    bool halted_ = false;
    bool doctype_ = false;
};

// Runs `parser` over its whole part; false when it failed.
bool ParseWholePart(XmlPartParser* parser);

#endif
