/*
 * Streams a workbook part through expat and hands its elements and text to an XmlHandler. Parse
 * reads each block straight into expat's own buffer; expat calls the static functions, which find
 * their parser through the user data and forward the event. A handler that calls Pause or Abort
 * stops expat from inside such a call, and Parse reports the stop as Paused or Failed. The flags
 * keep the state between calls, so Parse can be called again after a pause and gives a final
 * result again after the end or a failure.
 */
#include "engine/XmlPartParser.h"

#include <expat.h>

#include <cstring>
#include <string>

namespace {

// Expat joins a namespace and a local name with this; no namespace name holds a space.
constexpr char kNamespaceSeparator = ' ';

constexpr int kBlockSize = 1 << 16;

// "urn:a row" gives the namespace "urn:a" and the local name "row". Both views point into expat's
// string, so a handler must copy what it keeps beyond the event.
XmlName SplitName(const char* name) {
    const std::string_view whole(name);
    const size_t separator = whole.rfind(kNamespaceSeparator);
    if (separator == std::string_view::npos) return {std::string_view(), whole};
    return {whole.substr(0, separator), whole.substr(separator + 1)};
}

}  // namespace

const char* XmlAttributes::Find(std::string_view nameSpace, std::string_view localName) const {
    for (const char** pair = pairs_; pair[0] != nullptr; pair += 2) {
        if (SplitName(pair[0]).Is(nameSpace, localName)) return pair[1];
    }
    return nullptr;
}

XmlPartParser::XmlPartParser(WorkbookArchive::Part* part, XmlHandler* handler, WorkbookError* error)
    : part_(part), handler_(handler), error_(error), parser_(XML_ParserCreateNS(nullptr, kNamespaceSeparator)) {
    // The constructor cannot report that expat got no memory; Parse does so when it finds the null
    // parser.
    if (parser_ == nullptr) return;
    XML_SetUserData(parser_, this);
    XML_SetElementHandler(parser_, OnStart, OnEnd);
    XML_SetCharacterDataHandler(parser_, OnText);
    XML_SetStartDoctypeDeclHandler(parser_, OnDoctype);
}

XmlPartParser::~XmlPartParser() {
    if (parser_ != nullptr) XML_ParserFree(parser_);
}

void XmlPartParser::OnStart(void* data, const char* name, const char** attributes) {
    static_cast<XmlPartParser*>(data)->handler_->StartElement(SplitName(name), XmlAttributes(attributes));
}

void XmlPartParser::OnEnd(void* data, const char* name) {
    static_cast<XmlPartParser*>(data)->handler_->EndElement(SplitName(name));
}

void XmlPartParser::OnText(void* data, const char* text, int length) {
    static_cast<XmlPartParser*>(data)->handler_->Text(std::string_view(text, static_cast<size_t>(length)));
}

void XmlPartParser::OnDoctype(void* data, const char*, const char*, const char*, int) {
    auto* parser = static_cast<XmlPartParser*>(data);
    // Set before the stop so that Failed can tell this case from a handler's Abort, for which it
    // records nothing.
    parser->doctype_ = true;
    parser->Abort();
}

// XML_TRUE makes the stop resumable. Expat may still deliver an event already due, such as the end
// of an empty element paused at its start.
void XmlPartParser::Pause() { XML_StopParser(parser_, XML_TRUE); }

void XmlPartParser::Abort() {
    aborted_ = true;
    XML_StopParser(parser_, XML_FALSE);
}

XmlPartParser::Step XmlPartParser::Failed() {
    if (doctype_) {
        // Set keeps an earlier problem, so this is recorded only if there was none.
        error_->Set(WorkbookProblem::Damaged, part_->name() + ": a document type declaration");
    } else if (!aborted_ && !error_->failed()) {
        const XML_Error code = XML_GetErrorCode(parser_);
        if (code == XML_ERROR_NO_MEMORY) {
            error_->Set(WorkbookProblem::OutOfMemory);
        } else {
            error_->Set(WorkbookProblem::Damaged, part_->name() + ", line " +
                                                      std::to_string(XML_GetCurrentLineNumber(parser_)) + ": " +
                                                      XML_ErrorString(code));
        }
    }
    // Whatever the cause, the failure is final: later calls of Parse return Failed at once.
    aborted_ = true;
    return Step::Failed;
}

XmlPartParser::Step XmlPartParser::Parse() {
    if (parser_ == nullptr) {
        error_->Set(WorkbookProblem::OutOfMemory);
        return Step::Failed;
    }
    if (aborted_) return Step::Failed;
    // A pause can leave part of a block unparsed, so expat must finish that before it is given
    // more. The rest may hold another pause, which sets the flag again.
    if (suspended_) {
        suspended_ = false;
        const XML_Status status = XML_ResumeParser(parser_);
        if (status == XML_STATUS_ERROR) return Failed();
        if (status == XML_STATUS_SUSPENDED) {
            suspended_ = true;
            return Step::Paused;
        }
        // The final block had already been handed over before the pause, so nothing is left to
        // read.
        if (atEnd_) return Step::Finished;
    } else if (atEnd_) {
        return Step::Finished;
    }
    for (;;) {
        void* buffer = XML_GetBuffer(parser_, kBlockSize);
        if (buffer == nullptr) return Failed();
        const long n = part_->Read(static_cast<char*>(buffer), kBlockSize);
        // A failed read does not go through Failed, because expat has no error of its own to
        // describe.
        if (n < 0) {
            aborted_ = true;
            return Step::Failed;
        }
        // An empty read marks the end, and the empty last block tells expat so. That is when it
        // finds elements left open, so a part that is cut short ends as an error.
        atEnd_ = n == 0;
        const XML_Status status = XML_ParseBuffer(parser_, static_cast<int>(n), atEnd_ ? XML_TRUE : XML_FALSE);
        if (status == XML_STATUS_ERROR) return Failed();
        if (status == XML_STATUS_SUSPENDED) {
            suspended_ = true;
            return Step::Paused;
        }
        if (atEnd_) return Step::Finished;
    }
}

bool ParseWholePart(XmlPartParser* parser) { return parser->Parse() == XmlPartParser::Step::Finished; }
