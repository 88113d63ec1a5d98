#ifndef TALLYFORM_WORKBOOK_WORKBOOKARCHIVE_H
#define TALLYFORM_WORKBOOK_WORKBOOKARCHIVE_H

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "workbook/WorkbookLimits.h"
#include "workbook/WorkbookProblem.h"

struct zip;
struct zip_file;

// The zip archive of a workbook (libzip), opened from a file or from bytes in memory, and the count
// of the bytes its parts expanded to. Owned by the workbook reader for one read; the parts opened
// from it must not outlive it. Every failure is recorded in the WorkbookError it is given.
class WorkbookArchive {
public:
    // `expandedLimit` bounds the bytes all parts together may expand to; 0 takes the bound from the
    // size of the archive (WorkbookExpandedLimit).
    explicit WorkbookArchive(WorkbookError* error, uint64_t expandedLimit = 0);
    ~WorkbookArchive();
    WorkbookArchive(const WorkbookArchive&) = delete;
    WorkbookArchive& operator=(const WorkbookArchive&) = delete;

    // Opens the archive on the open file `fd`, which it then owns and closes; or on `bytes`, which
    // must outlive it. Returns false when it is not a readable zip archive.
    bool OpenDescriptor(int fd);
    bool OpenBytes(std::string_view bytes);

    // True when the archive holds a part of that name (compared without regard to case, as part
    // names of a package are).
    bool Has(std::string_view name) const;

    // True when the part `name` is encrypted in the archive.
    bool IsEncrypted(std::string_view name) const;

    // One part being read. Lives no longer than its archive.
    class Part {
    public:
        ~Part();
        Part(const Part&) = delete;
        Part& operator=(const Part&) = delete;

        // Reads up to `size` bytes into `buffer`: returns how many, 0 at the end of the part, or -1
        // when the part is damaged or expands beyond the limits (recorded in the error).
        long Read(char* buffer, size_t size);

        const std::string& name() const { return name_; }

        // The bytes the part has expanded to so far, and the size its archive directory gives it
        // (0 when the directory gives none).
        uint64_t expanded() const { return expanded_; }
        uint64_t size() const { return size_; }

    private:
        friend class WorkbookArchive;
        Part(WorkbookArchive* archive, zip_file* file, std::string name, uint64_t packedSize, uint64_t size);

        WorkbookArchive* archive_;
        zip_file* file_;
        std::string name_;
        uint64_t packedSize_;
        uint64_t size_;
        uint64_t expanded_ = 0;
    };

    // Opens the part `name` for reading, or returns null (missing or damaged: Damaged, encrypted:
    // Protected).
    std::unique_ptr<Part> OpenPart(std::string_view name);

    // Reads the whole of the part `name` into `text` when it is at most `limit` bytes; false when it
    // is missing, larger or damaged (only damage is recorded in the error).
    bool ReadSmallPart(std::string_view name, size_t limit, std::string* text);

private:
    bool Opened(zip* archive, int code);
    long Locate(std::string_view name) const;

    WorkbookError* error_;
    uint64_t expandedLimit_;
    zip* archive_ = nullptr;
    uint64_t expanded_ = 0;  // by all parts
};

#endif
