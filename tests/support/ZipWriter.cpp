/*
 * Builds zip archives in memory, and on top of them small xlsx and ods workbooks for tests.
 * ZipWriter collects entries and writes them out in Finish; the Make functions wrap the caller's
 * XML in the parts a spreadsheet package needs. That XML is inserted as it is, without escaping,
 * so callers must escape text themselves and can also produce malformed sheets.
 */
#include "tests/support/ZipWriter.h"

#include <zip.h>

namespace {

constexpr std::string_view kMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
// Used in two ways: as the namespace of the r prefix in the workbook, and as the start of the
// relationship types, to which "/worksheet" or "/sharedStrings" is added.
constexpr std::string_view kRelations = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
constexpr std::string_view kContentTypes =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Types "
    "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"><Default Extension=\"xml\" "
    "ContentType=\"application/xml\"/></Types>";

std::string Quoted(std::string_view text) { return std::string("\"").append(text).append("\""); }

}  // namespace

void ZipWriter::Add(std::string_view name, std::string_view bytes, bool compress) {
    entries_.push_back({std::string(name), std::string(bytes), compress});
}

// Writes the collected entries to a growing memory buffer through libzip and returns its bytes, or
// an empty string when a step fails. The entries stay, so it can be called again.
std::string ZipWriter::Finish() const {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (buffer == nullptr) return {};
    // The archive takes over one reference to the buffer and drops it when closed or discarded.
    // This extra one keeps the buffer alive so that the finished bytes can be read from it.
    zip_source_keep(buffer);
    zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    std::string bytes;
    if (archive != nullptr) {
        bool added = true;
        for (const Entry& entry : entries_) {
            // The last argument 0 means libzip neither copies nor frees the bytes. It reads them
            // only in zip_close, so entries_ must stay unchanged until then.
            zip_source_t* source = zip_source_buffer(archive, entry.bytes.data(), entry.bytes.size(), 0);
            const zip_int64_t index =
                source != nullptr ? zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_OVERWRITE) : -1;
            if (index < 0) {
                // A successful add hands the source to the archive; after a failed one it is still
                // owned here. Freeing a null source does nothing.
                zip_source_free(source);
                added = false;
                break;
            }
            zip_set_file_compression(archive, static_cast<zip_uint64_t>(index),
                                     entry.compress ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0);
        }
        // The archive is written only now. If the close fails the archive is still open, so the
        // else branch discards it, as it does when an entry could not be added.
        if (added && zip_close(archive) == 0) {
            zip_stat_t stat;
            if (zip_source_stat(buffer, &stat) == 0 && zip_source_open(buffer) == 0) {
                bytes.resize(stat.size);
                const zip_int64_t n = zip_source_read(buffer, bytes.data(), stat.size);
                // A short read gives an empty result instead of a truncated archive.
                if (n != static_cast<zip_int64_t>(stat.size)) bytes.clear();
                zip_source_close(buffer);
            }
        } else {
            zip_discard(archive);
        }
    }
    zip_source_free(buffer);
    zip_error_fini(&error);
    return bytes;
}

// Leaves the sheet list and the relationships to the caller, so tests can build workbooks with
// several sheets or with links that lead nowhere. An r:id in the sheet list is matched to a
// relationship's Id, whose Target is relative to the xl folder.
std::string MakeXlsxParts(std::string_view workbookSheets, std::string_view relationships,
                          const std::vector<std::pair<std::string, std::string>>& otherParts, bool compress) {
    ZipWriter zip;
    zip.Add("[Content_Types].xml", kContentTypes, compress);
    zip.Add("xl/workbook.xml",
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><workbook xmlns=" + Quoted(kMain) +
                " xmlns:r=" + Quoted(kRelations) + "><sheets>" + std::string(workbookSheets) + "</sheets></workbook>",
            compress);
    zip.Add("xl/_rels/workbook.xml.rels",
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
            "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">" +
                std::string(relationships) + "</Relationships>",
            compress);
    for (const auto& [name, bytes] : otherParts) zip.Add(name, bytes, compress);
    return zip.Finish();
}

std::string MakeXlsx(std::string_view sheetData, std::string_view sharedItems, bool compress) {
    const std::string type = std::string(kRelations);
    std::string relationships =
        "<Relationship Id=\"rId1\" Type=\"" + type + "/worksheet\" Target=\"worksheets/sheet1.xml\"/>";
    // The sheet's r:id "rId1" leads to the target "worksheets/sheet1.xml", which is this part. The
    // caller's text goes directly inside the worksheet element, so it must bring the sheetData
    // element itself.
    std::vector<std::pair<std::string, std::string>> parts = {
        {"xl/worksheets/sheet1.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet xmlns=" + Quoted(kMain) +
                                         ">" + std::string(sheetData) + "</worksheet>"}};
    // The relationship and the part are added together, so a workbook without shared strings does
    // not mention them.
    if (!sharedItems.empty()) {
        relationships += "<Relationship Id=\"rId2\" Type=\"" + type + "/sharedStrings\" Target=\"sharedStrings.xml\"/>";
        parts.push_back({"xl/sharedStrings.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><sst xmlns=" +
                                                     Quoted(kMain) + ">" + std::string(sharedItems) + "</sst>"});
    }
    return MakeXlsxParts("<sheet name=\"Sheet1\" sheetId=\"1\" r:id=\"rId1\"/>", relationships, parts, compress);
}

std::string MakeOds(std::string_view tables, bool compress, std::string_view automaticStyles) {
    ZipWriter zip;
    // The OpenDocument format wants this entry first and uncompressed, so that the file type can
    // be recognised from the leading bytes. It is therefore stored even when compress is true.
    zip.Add("mimetype", "application/vnd.oasis.opendocument.spreadsheet", false);
    // Declares the prefixes that the caller's tables and styles may use, so those fragments need
    // no namespace declarations of their own.
    zip.Add("content.xml",
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><office:document-content "
            "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
            "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
            "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
            "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
            "xmlns:number=\"urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0\" "
            "xmlns:calcext=\"urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0\"><office:automatic-"
            "styles>" +
                std::string(automaticStyles) + "</office:automatic-styles><office:body><office:spreadsheet>" +
                std::string(tables) + "</office:spreadsheet></office:body></office:document-content>",
            compress);
    return zip.Finish();
}
