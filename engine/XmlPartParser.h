#ifndef TALLYFORM_ENGINE_XMLPARTPARSER_H
#define TALLYFORM_ENGINE_XMLPARTPARSER_H

#include <string_view>

#include "engine/WorkbookArchive.h"
#include "engine/WorkbookProblem.h"

struct XML_ParserStruct;

// An element or attribute name: its namespace (empty for none) and its local name.
struct XmlName {
    std::string_view space;
    std::string_view local;
    bool Is(std::string_view nameSpace, std::string_view localName) const {
        return local == localName && space == nameSpace;
    }
};

// The attributes of a start tag, as expat passes them: name, value, name, value, ..., null.
class XmlAttributes {
public:
    explicit XmlAttributes(const char** pairs) : pairs_(pairs) {}
    // The value of the attribute, or null when the tag has none of that name.
    const char* Find(std::string_view nameSpace, std::string_view localName) const;

private:
    const char** pairs_;
};

// Receives the events of one XML part. Text arrives in pieces of any size.
class XmlHandler {
public:
    virtual ~XmlHandler() = default;
    virtual void StartElement(const XmlName& name, const XmlAttributes& attributes) = 0;
    virtual void EndElement(const XmlName& name) = 0;
    virtual void Text(std::string_view text) = 0;
};

// Parses one part of a workbook with expat, streamed through the part in blocks, so that memory does
// not grow with the part. The handler may pause the parse after any event, and the caller resumes it
// later: that is how rows are pulled out of a sheet one at a time. Namespaces are resolved; a
// document type declaration is refused (no workbook part has one, and it is how entity expansion
// attacks begin). Owned by the reader of the part, with the part and the handler, which must outlive it.
class XmlPartParser {
public:
    XmlPartParser(WorkbookArchive::Part* part, XmlHandler* handler, WorkbookError* error);
    ~XmlPartParser();
    XmlPartParser(const XmlPartParser&) = delete;
    XmlPartParser& operator=(const XmlPartParser&) = delete;

    enum class Step { Paused, Finished, Failed };
    // Parses on until the handler pauses, the part ends, or something fails (then recorded in the
    // error: XML that is not well formed is Damaged, with the part's name and line).
    Step Parse();

    // For the handler: stop after the current event; Parse then returns Paused.
    void Pause();
    // For the handler: stop for good; Parse then returns Failed. The handler records the problem.
    void Abort();

private:
    static void OnStart(void* data, const char* name, const char** attributes);
    static void OnEnd(void* data, const char* name);
    static void OnText(void* data, const char* text, int length);
    static void OnDoctype(void* data, const char* name, const char* systemId, const char* publicId, int internal);
    Step Failed();

    WorkbookArchive::Part* part_;
    XmlHandler* handler_;
    WorkbookError* error_;
    XML_ParserStruct* parser_;
    bool suspended_ = false;
    bool atEnd_ = false;
    bool aborted_ = false;
    bool doctype_ = false;
};

// Runs `parser` over its whole part; false when it failed or the handler paused it.
bool ParseWholePart(XmlPartParser* parser);

#endif
