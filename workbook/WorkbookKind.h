#ifndef TALLYFORM_WORKBOOK_WORKBOOKKIND_H
#define TALLYFORM_WORKBOOK_WORKBOOKKIND_H

#include <string>
#include <string_view>

#include "workbook/WorkbookArchive.h"

// What a file is, told by its content and never by its name.
//
// A file is a workbook file when its first bytes are the signature of a zip archive (a local file
// header, "PK\3\4") or of a compound file (D0 CF 11 E0 A1 B1 1A E1, the container of a
// password-protected .xlsx and of the older .xls). No text inventory begins with either, so every
// other file is NotWorkbook and is read as text. A workbook file is then, in this order:
//  - Ods: a zip archive whose "mimetype" part holds exactly
//    "application/vnd.oasis.opendocument.spreadsheet" (not a template, nor another document);
//  - Xlsx: a zip archive with the parts "[Content_Types].xml" and "xl/workbook.xml" (part names
//    compared without regard to case);
//  - Protected: a compound file with a stream named "EncryptedPackage" in its directory, which is
//    how an .xlsx protected by a password is stored;
//  - Damaged: a zip archive whose directory libzip cannot read;
//  - OtherDocument: any other zip archive or compound file (a text document, an .xls workbook).
// A password-protected .ods is still an Ods: its parts are encrypted inside an ordinary archive,
// and reading it reports the protection.
enum class WorkbookKind { NotWorkbook, Xlsx, Ods, Protected, Damaged, OtherDocument };

// The signature test alone, on the first bytes of a file (the first 8 are enough): true
// when the file is to be read as a workbook rather than as text.
bool HasWorkbookSignature(std::string_view firstBytes);

// True when `path` names a regular file whose first bytes are a workbook signature. Only a regular
// file is looked into: the bytes of a pipe or a device would be taken from the run that reads it,
// so such an input is always text.
bool IsWorkbookFile(const std::string& path);

// The kind of the file at `path`, or of a file's whole content in memory. A file that cannot be
// opened is NotWorkbook (reading it as text then reports why).
WorkbookKind RecognizeWorkbook(const std::string& path);
WorkbookKind RecognizeWorkbookBytes(std::string_view bytes);

// The kind of an opened archive: Xlsx, Ods or OtherDocument.
WorkbookKind RecognizeArchive(WorkbookArchive* archive);

// True when the compound file on `fd` (from its start), or in `bytes`, holds an encrypted package.
bool CompoundFileIsEncryptedPackage(int fd);
bool CompoundFileIsEncryptedPackage(std::string_view bytes);

// The zip and compound-file signatures.
bool HasZipSignature(std::string_view firstBytes);
bool HasCompoundFileSignature(std::string_view firstBytes);

#endif
