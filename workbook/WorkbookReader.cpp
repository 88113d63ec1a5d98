/*
 * Opens a workbook and hands out one worksheet's rows without gaps. Both open methods check the
 * first bytes, then build the archive, and OpenArchive picks the sheet reader for the kind found.
 * ReadRow turns that reader's filled rows, which carry a row number and a repeat count, into
 * consecutive rows. The archive and the sheet reader are given the one error_ held here to record
 * failures in.
 */
#include "workbook/WorkbookReader.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "workbook/OdsSheetReader.h"
#include "workbook/XlsxSheetReader.h"

WorkbookReader::WorkbookReader() = default;

// Members go in reverse order of declaration: the sheet reader before the archive it reads from,
// and both before error_, to which they were given a pointer.
WorkbookReader::~WorkbookReader() = default;

bool WorkbookReader::Open(const std::string& path, const WorkbookChoice& choice) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return error_.Set(WorkbookProblem::CannotOpen, std::strerror(errno));
    char head[8];
    ssize_t n;
    do {
        n = pread(fd, head, sizeof head, 0);
    } while (n < 0 && errno == EINTR);
    if (n < 0) {
        // Saved first, as close may change errno.
        const int code = errno;
        close(fd);
        return error_.Set(WorkbookProblem::CannotOpen, std::strerror(code));
    }
    const std::string_view first(head, static_cast<size_t>(n));
    if (!HasZipSignature(first)) {
        const bool encrypted = HasCompoundFileSignature(first) && CompoundFileIsEncryptedPackage(fd);
        close(fd);
        return error_.Set(encrypted ? WorkbookProblem::Protected : WorkbookProblem::NotSpreadsheet);
    }
    archive_ = std::make_unique<WorkbookArchive>(&error_);
    // The archive owns fd from here, also when this fails, so it is not closed again.
    if (!archive_->OpenDescriptor(fd)) return false;
    return OpenArchive(choice);
}

bool WorkbookReader::OpenBytes(std::string_view bytes, const WorkbookChoice& choice) {
    if (!HasZipSignature(bytes)) {
        const bool encrypted = HasCompoundFileSignature(bytes) && CompoundFileIsEncryptedPackage(bytes);
        return error_.Set(encrypted ? WorkbookProblem::Protected : WorkbookProblem::NotSpreadsheet);
    }
    archive_ = std::make_unique<WorkbookArchive>(&error_);
    if (!archive_->OpenBytes(bytes)) return false;
    return OpenArchive(choice);
}

bool WorkbookReader::OpenArchive(const WorkbookChoice& choice) {
    kind_ = RecognizeArchive(archive_.get());
    if (kind_ == WorkbookKind::Xlsx) {
        auto sheet = std::make_unique<XlsxSheetReader>(archive_.get(), &error_, choice.sheet, choice.sharedTextWidth);
        if (!sheet->Open()) return false;
        // Kept only once open: until then sheet_ is null and ReadRow returns false.
        sheet_ = std::move(sheet);
    } else if (kind_ == WorkbookKind::Ods) {
        auto sheet = std::make_unique<OdsSheetReader>(archive_.get(), &error_, choice.sheet);
        if (!sheet->Open()) return false;
        sheet_ = std::move(sheet);
    } else {
        return error_.Set(WorkbookProblem::NotSpreadsheet);
    }
    return true;
}

bool WorkbookReader::ReadRow() {
    if (sheet_ == nullptr || ended_) return false;
    // A filled row 5 that repeats 3 times sets pendingLast_ to 5 + 3 - 1 = 7. Starting from
    // rowNumber_ 0, the calls give rows 1 to 4 empty and 5 to 7 filled, and the next call, at 7,
    // reads ahead again.
    if (rowNumber_ >= pendingLast_) {
        if (!sheet_->NextFilledRow()) {
            ended_ = true;
            row_ = &emptyRow_;
            return false;
        }
        pendingLast_ = sheet_->rowNumber() + sheet_->repeat() - 1;
    }
    ++rowNumber_;
    // The rows before the filled one are empty; the filled one may stand for several.
    row_ = rowNumber_ < sheet_->rowNumber() ? &emptyRow_ : &sheet_->row();
    return true;
}

const std::string& WorkbookReader::sheetName() const {
    static const std::string none;
    return sheet_ != nullptr ? sheet_->sheetName() : none;
}

uint64_t WorkbookReader::bytesRead() const {
    const WorkbookArchive::Part* part = sheet_ != nullptr ? sheet_->sheetPart() : nullptr;
    return part != nullptr ? part->expanded() : 0;
}

uint64_t WorkbookReader::bytesTotal() const {
    const WorkbookArchive::Part* part = sheet_ != nullptr ? sheet_->sheetPart() : nullptr;
    return part != nullptr ? part->size() : 0;
}
