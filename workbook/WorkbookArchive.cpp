/*
 * Opens a workbook's zip container through libzip, from a descriptor or from memory, and hands out
 * its parts as streams. Both ways of opening end in Opened, which either keeps the archive or
 * records why it failed. OpenPart finds an entry by name and wraps it in a Part, whose Read adds
 * to a count of its own and to one shared by the whole archive, and fails when either grows past
 * its limit. Failures are recorded in the caller's WorkbookError, which a Part reaches through its
 * archive, so the archive must outlive the reading of its parts.
 */
#include "workbook/WorkbookArchive.h"

#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <utility>

#include "text/StringTable.h"

namespace {

// The problem a libzip error code stands for.
WorkbookProblem ProblemOfCode(int code) {
    // Codes not listed, such as the one for a file that is not a zip archive, count as damage.
    switch (code) {
        case ZIP_ER_MEMORY: return WorkbookProblem::OutOfMemory;
        case ZIP_ER_ENCRNOTSUPP:
        case ZIP_ER_NOPASSWD:
        case ZIP_ER_WRONGPASSWD: return WorkbookProblem::Protected;
        case ZIP_ER_READ:
        case ZIP_ER_SEEK:
        case ZIP_ER_OPEN:
        case ZIP_ER_TELL: return WorkbookProblem::CannotOpen;
        default: return WorkbookProblem::Damaged;
    }
}

// libzip's text for an error, with its system or zlib reason; a reason libzip leaves empty (zlib
// gives none for some damage) is said in our words.
std::string DescribeError(zip_error_t* error) {
    std::string text = zip_error_strerror(error);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    // An empty reason leaves the text ending in a colon once the spaces are trimmed, which is the
    // sign to add our own.
    if (!text.empty() && text.back() == ':') text += " " + std::string(LoadResourceString(kWorkbookDeflateDamaged));
    return text;
}

std::string DescribeCode(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string text = DescribeError(&error);
    zip_error_fini(&error);
    return text;
}

}  // namespace

WorkbookArchive::WorkbookArchive(WorkbookError* error, uint64_t expandedLimit)
    : error_(error), expandedLimit_(expandedLimit) {}

WorkbookArchive::~WorkbookArchive() {
    // The archive is only read, so it is discarded rather than closed with changes to write.
    if (archive_ != nullptr) zip_discard(archive_);
}

bool WorkbookArchive::Opened(zip* archive, int code) {
    // The code has a meaning only when there is no archive.
    if (archive == nullptr) return error_->Set(ProblemOfCode(code), DescribeCode(code));
    archive_ = archive;
    return true;
}

bool WorkbookArchive::OpenDescriptor(int fd) {
    struct stat status;
    // A limit of 0 means none was given, and one is derived from the size of the file; a failed
    // fstat counts as size 0.
    if (expandedLimit_ == 0)
        expandedLimit_ = WorkbookExpandedLimit(fstat(fd, &status) == 0 ? static_cast<uint64_t>(status.st_size) : 0);
    int code = ZIP_ER_OK;
    // The descriptor belongs to this call from here on, whether opening succeeds or not, so the
    // caller must not close it.
    zip* archive = zip_fdopen(fd, ZIP_RDONLY | ZIP_CHECKCONS, &code);
    // libzip keeps the descriptor only when it opened the archive.
    if (archive == nullptr) close(fd);
    return Opened(archive, code);
}

bool WorkbookArchive::OpenBytes(std::string_view bytes) {
    if (expandedLimit_ == 0) expandedLimit_ = WorkbookExpandedLimit(bytes.size());
    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip not to free the bytes. It reads them where they are, without a copy, so
    // they must stay valid as long as the archive.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    zip* archive = nullptr;
    if (source != nullptr) {
        archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
        // An opened archive owns its source; after a failure the source is still ours to free.
        if (archive == nullptr) zip_source_free(source);
    }
    // The code is taken before the error is released, and covers a failure of either step above.
    const int code = zip_error_code_zip(&error);
    zip_error_fini(&error);
    return Opened(archive, code);
}

long WorkbookArchive::Locate(std::string_view name) const {
    if (archive_ == nullptr) return -1;
    // libzip needs a terminated string, which a string_view does not promise.
    const std::string terminated(name);
    return static_cast<long>(zip_name_locate(archive_, terminated.c_str(), ZIP_FL_NOCASE));
}

bool WorkbookArchive::Has(std::string_view name) const { return Locate(name) >= 0; }

bool WorkbookArchive::IsEncrypted(std::string_view name) const {
    const long index = Locate(name);
    zip_stat_t stat;
    zip_stat_init(&stat);
    // An entry that is absent or cannot be described counts as not encrypted, so callers test for
    // absence separately.
    if (index < 0 || zip_stat_index(archive_, static_cast<zip_uint64_t>(index), 0, &stat) != 0) return false;
    return (stat.valid & ZIP_STAT_ENCRYPTION_METHOD) != 0 && stat.encryption_method != ZIP_EM_NONE;
}

std::unique_ptr<WorkbookArchive::Part> WorkbookArchive::OpenPart(std::string_view name) {
    const long index = Locate(name);
    if (index < 0) {
        error_->Set(WorkbookProblem::Damaged, std::string(name) + " is missing");
        return nullptr;
    }
    if (IsEncrypted(name)) {
        error_->Set(WorkbookProblem::Protected);
        return nullptr;
    }
    zip_stat_t stat;
    zip_stat_init(&stat);
    zip_stat_index(archive_, static_cast<zip_uint64_t>(index), 0, &stat);
    // A size the archive does not state becomes 0. For the packed size that makes the ratio test
    // in Read as strict as it can be.
    const uint64_t packed = (stat.valid & ZIP_STAT_COMP_SIZE) != 0 ? stat.comp_size : 0;
    const uint64_t size = (stat.valid & ZIP_STAT_SIZE) != 0 ? stat.size : 0;
    zip_file* file = zip_fopen_index(archive_, static_cast<zip_uint64_t>(index), 0);
    if (file == nullptr) {
        const int code = zip_error_code_zip(zip_get_error(archive_));
        error_->Set(ProblemOfCode(code), std::string(name) + ": " + DescribeCode(code));
        return nullptr;
    }
    return std::unique_ptr<Part>(new Part(this, file, std::string(name), packed, size));
}

bool WorkbookArchive::ReadSmallPart(std::string_view name, size_t limit, std::string* text) {
    text->clear();
    // An absent or encrypted part gives false without recording an error, unlike OpenPart, so a
    // caller can treat such a part as optional.
    if (!Has(name) || IsEncrypted(name)) return false;
    std::unique_ptr<Part> part = OpenPart(name);
    if (part == nullptr) return false;
    char block[4096];
    for (long n; (n = part->Read(block, sizeof block)) != 0;) {
        if (n < 0) return false;
        text->append(block, static_cast<size_t>(n));
        // Too long a part also records no error, and `text` keeps what was read so far; it is
        // complete only when the result is true.
        if (text->size() > limit) return false;
    }
    return true;
}

WorkbookArchive::Part::Part(WorkbookArchive* archive, zip_file* file, std::string name, uint64_t packedSize,
                            uint64_t size)
    : archive_(archive), file_(file), name_(std::move(name)), packedSize_(packedSize), size_(size) {}

// OpenPart makes a Part only around an entry that opened, so there is always one to close.
WorkbookArchive::Part::~Part() { zip_fclose(file_); }

long WorkbookArchive::Part::Read(char* buffer, size_t size) {
    WorkbookError* error = archive_->error_;
    const zip_int64_t n = zip_fread(file_, buffer, size);
    if (n < 0) {
        zip_error_t* cause = zip_file_get_error(file_);
        error->Set(ProblemOfCode(zip_error_code_zip(cause)), name_ + ": " + DescribeError(cause));
        return -1;
    }
    expanded_ += static_cast<uint64_t>(n);
    // This total runs over all reads of all parts, so reading one part twice counts twice.
    archive_->expanded_ += static_cast<uint64_t>(n);
    // The limits are tested after the bytes are expanded, so a failing call may already have
    // filled the buffer, and its contents are not to be used.
    if (archive_->expanded_ > archive_->expandedLimit_) {
        error->Set(WorkbookProblem::TooLarge);
        return -1;
    }
    // Small parts may expand at any ratio up to the allowance. Dividing the expanded count, rather
    // than multiplying the packed size, keeps a huge stated size from overflowing.
    if (expanded_ > kWorkbookRatioAllowance && expanded_ / kWorkbookExpansionRatio > packedSize_) {
        error->Set(WorkbookProblem::ExpandsTooMuch, name_);
        return -1;
    }
    return static_cast<long>(n);
}
