#ifndef TALLYFORM_ENGINE_LINEVISITOR_H
#define TALLYFORM_ENGINE_LINEVISITOR_H

#include <string_view>

#include "engine/LineCutter.h"

// One line of an input as the read loop (ReadRecords, in engine/ReadLoop.h) hands it on: its 1-based
// number (header lines counted), the texts cut from it, and what the conversion made of them. Valid
// only during the call that receives it.
struct ConvertedLine {
    long lineNumber;
    const FieldTexts& fields;
    int result;               // ConversionSucceeded, or the index of the attribute that failed
    std::string_view record;  // the 49 characters of its GRM record, when it converted
    bool whole;               // false for a failing line that could not be read to its end: the input
                              // failed inside it, and no line comes after it. A check counts no such
                              // line; a conversion's report still names it.
};

// What a run does with each line that the read loop converts: a conversion writes the record and
// stops at the first line that fails; the mapping preview keeps the first lines, failing or not. The
// read loop calls Take for every line in input order, on its own thread; whoever runs the loop owns
// the visitor. The loop is a template: a visitor of its own class need not derive from this one,
// only have its Take, which is then called directly.
class LineVisitor {
public:
    virtual ~LineVisitor() = default;

    // Takes one line; returns false to end the reading after it.
    virtual bool Take(const ConvertedLine& line) = 0;
};

#endif
