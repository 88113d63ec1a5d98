#include "workbook/WorkbookKind.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "base/OperatingSystem.h"

namespace {

constexpr std::string_view kZipSignature("PK\x03\x04", 4);
constexpr std::string_view kCompoundFileSignature("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
constexpr std::string_view kOdsMimeType = "application/vnd.oasis.opendocument.spreadsheet";

// A compound file's directory is an array of 128-byte entries in 512- or 4096-byte sectors after the
// 512-byte header, so every entry starts at a multiple of 128. An entry begins with its name in
// UTF-16LE and a terminating zero; the name's length in bytes, terminator included, is at offset 64
// and the entry's type at 66 (2 for a stream).
constexpr size_t kDirectoryEntrySize = 128;
constexpr char kEncryptedPackageEntry[] = "E\0n\0c\0r\0y\0p\0t\0e\0d\0P\0a\0c\0k\0a\0g\0e\0\0";
// 32 bytes of name and 2 of terminator, the last of them the literal's own.
constexpr size_t kEncryptedPackageNameSize = sizeof kEncryptedPackageEntry;

bool IsEncryptedPackageEntry(const char* entry) {
    return std::memcmp(entry, kEncryptedPackageEntry, kEncryptedPackageNameSize) == 0 &&
           static_cast<unsigned char>(entry[64]) == kEncryptedPackageNameSize && entry[65] == 0 && entry[66] == 2;
}

// Scans whole 128-byte entries of `block`, which starts at a multiple of 128 in the file.
bool BlockHoldsEncryptedPackage(const char* block, size_t size) {
    for (size_t at = 0; at + kDirectoryEntrySize <= size; at += kDirectoryEntrySize) {
        if (IsEncryptedPackageEntry(block + at)) return true;
    }
    return false;
}

// Reads up to `size` bytes at `offset`, retrying interrupted reads; the count, or -1.
long ReadAt(int fd, char* buffer, size_t size, off_t offset) {
    size_t done = 0;
    while (done < size) {
        const ssize_t n = pread(fd, buffer + done, size - done, offset + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return -1;
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
    return static_cast<long>(done);
}

}  // namespace

bool HasZipSignature(std::string_view firstBytes) {
    return firstBytes.substr(0, kZipSignature.size()) == kZipSignature;
}

bool HasCompoundFileSignature(std::string_view firstBytes) {
    return firstBytes.substr(0, kCompoundFileSignature.size()) == kCompoundFileSignature;
}

bool HasWorkbookSignature(std::string_view firstBytes) {
    return HasZipSignature(firstBytes) || HasCompoundFileSignature(firstBytes);
}

bool IsWorkbookFile(const std::string& path) {
    if (!IsRegularFile(path)) return false;
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    char head[8];
    const long n = ReadAt(fd, head, sizeof head, 0);
    close(fd);
    return n > 0 && HasWorkbookSignature(std::string_view(head, static_cast<size_t>(n)));
}

bool CompoundFileIsEncryptedPackage(std::string_view bytes) {
    return BlockHoldsEncryptedPackage(bytes.data(), bytes.size());
}

bool CompoundFileIsEncryptedPackage(int fd) {
    char block[64 * kDirectoryEntrySize];
    for (off_t offset = 0;; offset += static_cast<off_t>(sizeof block)) {
        const long n = ReadAt(fd, block, sizeof block, offset);
        if (n <= 0) return false;
        if (BlockHoldsEncryptedPackage(block, static_cast<size_t>(n))) return true;
        if (static_cast<size_t>(n) < sizeof block) return false;
    }
}

WorkbookKind RecognizeArchive(WorkbookArchive* archive) {
    std::string mimeType;
    if (archive->ReadSmallPart("mimetype", kOdsMimeType.size(), &mimeType) && mimeType == kOdsMimeType) {
        return WorkbookKind::Ods;
    }
    if (archive->Has("[Content_Types].xml") && archive->Has("xl/workbook.xml")) return WorkbookKind::Xlsx;
    return WorkbookKind::OtherDocument;
}

WorkbookKind RecognizeWorkbookBytes(std::string_view bytes) {
    if (HasCompoundFileSignature(bytes)) {
        return CompoundFileIsEncryptedPackage(bytes) ? WorkbookKind::Protected : WorkbookKind::OtherDocument;
    }
    if (!HasZipSignature(bytes)) return WorkbookKind::NotWorkbook;
    WorkbookError error;
    WorkbookArchive archive(&error);
    if (!archive.OpenBytes(bytes)) return WorkbookKind::Damaged;
    return RecognizeArchive(&archive);
}

WorkbookKind RecognizeWorkbook(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return WorkbookKind::NotWorkbook;
    char head[8];
    const long n = ReadAt(fd, head, sizeof head, 0);
    const std::string_view first(head, n > 0 ? static_cast<size_t>(n) : 0);
    WorkbookKind kind = WorkbookKind::NotWorkbook;
    if (HasCompoundFileSignature(first)) {
        kind = CompoundFileIsEncryptedPackage(fd) ? WorkbookKind::Protected : WorkbookKind::OtherDocument;
    } else if (HasZipSignature(first)) {
        WorkbookError error;
        WorkbookArchive archive(&error);
        // The archive takes the descriptor, and closes it.
        if (!archive.OpenDescriptor(fd)) return WorkbookKind::Damaged;
        return RecognizeArchive(&archive);
    }
    close(fd);
    return kind;
}
