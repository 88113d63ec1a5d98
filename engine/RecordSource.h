#ifndef TALLYFORM_ENGINE_RECORDSOURCE_H
#define TALLYFORM_ENGINE_RECORDSOURCE_H

#include <cstdint>
#include <string>

#include "engine/LineCutter.h"

// Where the read loop (ReadRecords, in engine/ReadLoop.h) takes its records from: the lines of a text
// file, or the rows of a workbook's first worksheet. Each record comes already cut into the texts
// of the included attributes, so whoever reads records never knows which kind of input it has. A
// source belongs to one read of one input; whoever opens it owns it.
class RecordSource {
public:
    virtual ~RecordSource() = default;

    // Skips one record (a header line) and returns true; false when none is left.
    virtual bool SkipRecord() = 0;

    // Reads the next record and cuts it into `fields` (the slots of attributes not read left empty,
    // as LineCutter::Cut says; the texts are valid until the next record) and returns true; returns
    // false, with every slot cleared, when no record is left: failed() and cancelled() then tell
    // whether the input ended well.
    virtual bool NextRecord(FieldTexts* fields) = 0;

    // Reads the rest of the record last read, where it was not read to its end, so that failed()
    // tells whether the whole record could be read. The record's texts stay valid.
    virtual void FinishRecord() = 0;

    // The 1-based number of the record last read, header lines counted: its line or its row.
    virtual long lineNumber() const = 0;

    // True when reading failed (not merely ended), and why.
    virtual bool failed() const = 0;
    virtual std::string error() const = 0;
    // True when the run's cancel flag ended the reading.
    virtual bool cancelled() const = 0;

    // How far the reading has come, in units of the source's own (bytes of the file, or of the
    // worksheet), and the whole; 0 when the whole is not known.
    virtual std::uint64_t bytesRead() const = 0;
    virtual std::uint64_t bytesTotal() const = 0;
};

#endif
