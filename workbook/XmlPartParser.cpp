#include "workbook/XmlPartParser.h"

#include <libxml/parser.h>
#include <libxml/xmlerror.h>

#include <algorithm>
#include <cstring>
#include <exception>
#include <string>
#include <utility>

namespace {

// The bytes of the part parsed at a time.
constexpr int kBlockSize = 1 << 16;

std::string_view Text(const xmlChar* text) {
    return text != nullptr ? std::string_view(reinterpret_cast<const char*>(text)) : std::string_view();
}

// Local names are short: measured in place rather than through a call.
std::string_view LocalName(const xmlChar* name) {
    size_t length = 0;
    while (name[length] != 0) ++length;
    return std::string_view(reinterpret_cast<const char*>(name), length);
}

// Whether the terminated `name` is `wanted`, without measuring it first: a local name, short.
bool IsName(const xmlChar* name, std::string_view wanted) {
    for (const char c : wanted) {
        if (*name++ != static_cast<unsigned char>(c)) return false;
    }
    return *name == 0;
}

// Whether the terminated `space` (null for none) is `wanted`: a namespace name, long.
bool IsSpace(const xmlChar* space, std::string_view wanted) {
    if (space == nullptr) return wanted.empty();
    const char* text = reinterpret_cast<const char*>(space);
    return (wanted.empty() || std::strncmp(text, wanted.data(), wanted.size()) == 0) && text[wanted.size()] == 0;
}

// Messages libxml2 would print itself (on standard error) are dropped: a parse's failure is taken
// from its context and told in the program's own words.
void IgnoreStructured(void*, xmlErrorPtr) {}
void IgnoreGeneric(void*, const char*, ...) {}

// libxml2 keeps tables of its own, made once for the whole program before any parser runs.
void InitializeLibrary() {
    static const bool initialized = [] {
        xmlInitParser();
        xmlSetStructuredErrorFunc(nullptr, IgnoreStructured);
        xmlSetGenericErrorFunc(nullptr, IgnoreGeneric);
        return true;
    }();
    (void)initialized;
}

}  // namespace

// libxml2 leaves an ampersand of an attribute value (written &amp;, &#38; or &#x26;) as "&#38;",
// and no other reference: every ampersand it passes starts one.
constexpr std::string_view kAmpersandReference = "&#38;";

std::optional<std::string_view> XmlAttributes::Find(std::string_view nameSpace, std::string_view localName) const {
    for (int k = 0; k < count_; ++k) {
        const unsigned char** field = fields_ + 5 * k;
        if (!IsName(field[0], localName) || !IsSpace(field[2], nameSpace)) continue;
        const std::string_view value(reinterpret_cast<const char*>(field[3]), static_cast<size_t>(field[4] - field[3]));
        size_t at = value.find('&');
        if (at == std::string_view::npos) return value;
        std::string& decoded = (*decoded_)[static_cast<size_t>(k)];
        decoded.assign(value.substr(0, at));
        while (at != std::string_view::npos) {
            decoded += '&';
            const size_t next =
                value.substr(at).starts_with(kAmpersandReference) ? at + kAmpersandReference.size() : at + 1;
            at = value.find('&', next);
            decoded.append(value.substr(next, at == std::string_view::npos ? std::string_view::npos : at - next));
        }
        return std::string_view(decoded);
    }
    return std::nullopt;
}

// The SAX2 callbacks, with the parser as their user data.
struct XmlPartParser::Callbacks {
    static XmlPartParser* Of(void* data) { return static_cast<XmlPartParser*>(data); }

    // Runs one event of the handler. An exception (memory running out) must not unwind through
    // libxml2: it stops the parse and is thrown again once libxml2 has returned.
    template <typename Event>
    static void Deliver(XmlPartParser* parser, Event event) {
        try {
            event();
        } catch (...) {
            parser->exception_ = std::current_exception();
            parser->Abort();
        }
    }

    static void Start(void* data, const xmlChar* local, const xmlChar*, const xmlChar* space, int, const xmlChar**,
                      int attributeCount, int, const xmlChar** attributes) {
        XmlPartParser* parser = Of(data);
        // libxml2 reads on past a prefix that was never declared; the part is not well formed there.
        if (!parser->context_->nsWellFormed) return parser->Halt();
        Deliver(parser, [&] {
            // Sized before the handler looks, so that no decoded value moves while it runs.
            if (parser->decoded_.size() < static_cast<size_t>(attributeCount))
                parser->decoded_.resize(static_cast<size_t>(attributeCount));
            parser->handler_->StartElement({parser->Space(space), LocalName(local)},
                                           XmlAttributes(attributes, attributeCount, &parser->decoded_));
        });
    }
    static void End(void* data, const xmlChar* local, const xmlChar*, const xmlChar* space) {
        XmlPartParser* parser = Of(data);
        Deliver(parser, [&] { parser->handler_->EndElement({parser->Space(space), LocalName(local)}); });
    }
    static void Characters(void* data, const xmlChar* text, int length) {
        XmlPartParser* parser = Of(data);
        Deliver(parser, [&] {
            parser->handler_->Text(std::string_view(reinterpret_cast<const char*>(text), static_cast<size_t>(length)));
        });
    }
    static void Doctype(void* data, const xmlChar*, const xmlChar*, const xmlChar*) {
        XmlPartParser* parser = Of(data);
        parser->doctype_ = true;
        parser->Abort();
    }
    // Errors are taken from the context once the parse fails, not printed.
    static void Error(void*, xmlErrorPtr) {}

    static xmlSAXHandler Handler() {
        xmlSAXHandler handler;
        std::memset(&handler, 0, sizeof handler);
        handler.initialized = XML_SAX2_MAGIC;
        handler.startElementNs = Start;
        handler.endElementNs = End;
        handler.characters = Characters;
        handler.ignorableWhitespace = Characters;
        handler.cdataBlock = Characters;
        handler.internalSubset = Doctype;
        handler.serror = Error;
        return handler;
    }
};

XmlPartParser::XmlPartParser(WorkbookArchive::Part* part, XmlHandler* handler, WorkbookError* error)
    : part_(part), handler_(handler), error_(error), block_(new char[kBlockSize]) {
    InitializeLibrary();
    xmlSAXHandler callbacks = Callbacks::Handler();
    context_ = xmlCreatePushParserCtxt(&callbacks, this, nullptr, 0, nullptr);
    // Nothing from the network, no entity replaced by its text, no DTD loaded, and libxml2's limits
    // kept (no XML_PARSE_HUGE).
    if (context_ != nullptr) xmlCtxtUseOptions(context_, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
}

XmlPartParser::~XmlPartParser() {
    if (context_ != nullptr) xmlFreeParserCtxt(context_);
}

void XmlPartParser::Abort() {
    aborted_ = true;
    xmlStopParser(context_);
}

std::string_view XmlPartParser::Space(const unsigned char* space) {
    // libxml2 keeps one copy of each namespace name for the whole parse, so the names of a part,
    // which come from a few namespaces, pass the same few texts again and again.
    for (const SeenSpace& seen : spaces_) {
        if (seen.space == space) return seen.text;
    }
    SeenSpace& oldest = spaces_[nextSpace_];
    nextSpace_ = (nextSpace_ + 1) % spaces_.size();
    oldest = {space, Text(space)};
    return oldest.text;
}

void XmlPartParser::Halt() {
    halted_ = true;
    xmlStopParser(context_);
}

void XmlPartParser::Stop() {
    stopped_ = true;
    xmlStopParser(context_);
}

XmlPartParser::Step XmlPartParser::Failed() {
    if (doctype_) {
        error_->Set(WorkbookProblem::Damaged, part_->name() + ": a document type declaration");
    } else if (!aborted_ && !error_->failed()) {
        const xmlError* cause = xmlCtxtGetLastError(context_);
        if (cause != nullptr && cause->code == XML_ERR_NO_MEMORY) {
            error_->Set(WorkbookProblem::OutOfMemory);
        } else {
            std::string what = cause != nullptr && cause->message != nullptr ? cause->message : "not well formed";
            while (!what.empty() && (what.back() == '\n' || what.back() == ' ')) what.pop_back();
            std::replace(what.begin(), what.end(), '\n', ' ');
            const bool known = cause != nullptr && cause->code != 0;
            if (!known) what = "not well formed";
            const int line = known ? cause->line : context_->input != nullptr ? context_->input->line : 0;
            error_->Set(WorkbookProblem::Damaged, part_->name() + ", line " + std::to_string(line) + ": " + what);
        }
    }
    aborted_ = true;
    return Step::Failed;
}

XmlPartParser::Step XmlPartParser::ParseBlock() {
    if (context_ == nullptr) {
        error_->Set(WorkbookProblem::OutOfMemory);
        return Step::Failed;
    }
    if (aborted_) return Step::Failed;
    if (atEnd_ || stopped_) return Step::Finished;
    const long n = part_->Read(block_.get(), kBlockSize);
    if (n < 0) {
        aborted_ = true;
        return Step::Failed;
    }
    atEnd_ = n == 0;
    if (!tags_.Scan(std::string_view(block_.get(), static_cast<size_t>(n)))) {
        error_->Set(WorkbookProblem::Damaged, part_->name() + ", line " + std::to_string(tags_.line()) +
                                                  ": a start tag with more than " +
                                                  std::to_string(kWorkbookAttributeLimit) + " attributes");
        aborted_ = true;
        return Step::Failed;
    }
    const int code = xmlParseChunk(context_, block_.get(), static_cast<int>(n), atEnd_ ? 1 : 0);
    if (exception_ != nullptr) std::rethrow_exception(std::exchange(exception_, nullptr));
    if (aborted_) return Failed();
    if (stopped_) return Step::Finished;
    if (halted_ || !context_->wellFormed || !context_->nsWellFormed) return Failed();
    // Some errors (text that its declared encoding cannot decode) end the parse without marking the
    // part as not well formed.
    if (code != 0) {
        const xmlError* last = xmlCtxtGetLastError(context_);
        if (last == nullptr || last->code == 0 || last->level >= XML_ERR_ERROR) return Failed();
    }
    return atEnd_ ? Step::Finished : Step::More;
}

bool XmlTagScanner::Scan(std::string_view bytes) {
    for (const char c : bytes) {
        if (c == '\n') ++line_;
        switch (state_) {
            case State::Content:
                if (c == '<') state_ = State::Open;
                break;
            case State::Open:
                if (c == '!' || c == '?') {
                    state_ = State::Markup;
                    closer_ = c == '?' ? '?' : 0;
                    last_ = {0, c};
                    break;
                }
                attributes_ = 0;
                state_ = c == '>' ? State::Content : State::Tag;
                break;
            case State::Tag:
                if (c == '"' || c == '\'') {
                    quote_ = c;
                    state_ = State::Value;
                } else if (c == '=') {
                    if (++attributes_ > kWorkbookAttributeLimit) return false;
                } else if (c == '>') {
                    state_ = State::Content;
                }
                break;
            case State::Value:
                if (c == quote_) state_ = State::Tag;
                break;
            case State::Markup:
                // A comment ends with "-->", a CDATA section with "]]>", a processing instruction with
                // "?>"; what else begins "<!" (a declaration) is refused by the parser.
                if (closer_ == 0 && last_[1] == '!' && c == '-') closer_ = '-';
                if (closer_ == 0 && last_[1] == '!' && c == '[') closer_ = ']';
                if (c == '>' && (closer_ == 0 || (last_[1] == closer_ && (closer_ == '?' || last_[0] == closer_)))) {
                    state_ = State::Content;
                }
                last_ = {last_[1], c};
                break;
        }
    }
    return true;
}

bool ParseWholePart(XmlPartParser* parser) {
    for (;;) {
        const XmlPartParser::Step step = parser->ParseBlock();
        if (step != XmlPartParser::Step::More) return step == XmlPartParser::Step::Finished;
    }
}
