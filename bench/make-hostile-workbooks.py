#!/usr/bin/env python3
"""Writes workbooks made to exhaust the reader's memory or time, for bench/hostile-workbooks.sh.

Each case is an .xlsx or .ods file in FOLDER (about 1.2 GB in all, most of it the two cases of many
archive entries and of dense cells); the runner reads each with the converter's --check and says
whether it was read or refused, in what time and memory. Usage: make-hostile-workbooks.py FOLDER
"""
import os
import random
import sys
import zipfile

MAIN = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
RELS = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
PACKAGE_RELS = "http://schemas.openxmlformats.org/package/2006/relationships"
CONTENT_TYPES = ('<?xml version="1.0" encoding="UTF-8"?><Types '
                 'xmlns="http://schemas.openxmlformats.org/package/2006/content-types"></Types>')
ODS_NAMESPACES = ('xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" '
                  'xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" '
                  'xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" '
                  'xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"')
MB = 1 << 20


def chunks(*pieces):
    """Bytes from strings and from generators of strings, in order."""
    for piece in pieces:
        if isinstance(piece, (str, bytes)):
            yield piece.encode() if isinstance(piece, str) else piece
        else:
            for text in piece:
                yield text.encode() if isinstance(text, str) else text


def repeat(text, total):
    """`text` repeated to about `total` bytes, in blocks of about a megabyte."""
    block = text * max(1, MB // len(text))
    for _ in range(max(1, total // len(block))):
        yield block


def write_zip(path, parts):
    """parts: (name, stream of bytes or str) in order; the mimetype of an .ods is stored."""
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED, compresslevel=6, allowZip64=True) as archive:
        for name, content in parts:
            method = zipfile.ZIP_STORED if name == "mimetype" else zipfile.ZIP_DEFLATED
            info = zipfile.ZipInfo(name, date_time=(2026, 1, 1, 0, 0, 0))
            info.compress_type = method
            with archive.open(info, "w", force_zip64=True) as part:
                for block in chunks(content):
                    part.write(block)


def xlsx(path, sheet, shared=None, workbook_sheets=None, relationships=None, styles=None, prologs=None):
    """An .xlsx of one worksheet; each of sheet, shared, workbook_sheets, relationships and styles is a
    string or a stream of strings, the content of its part's root; prologs: a text (a document type
    declaration) before the root of "sheet", "shared" or "workbook"."""
    prologs = prologs or {}
    head = '<?xml version="1.0" encoding="UTF-8"?>'
    rels = relationships if relationships is not None else (
        f'<Relationship Id="rId1" Type="{RELS}/worksheet" Target="worksheets/sheet1.xml"/>')
    extra = ""
    if shared is not None:
        extra += f'<Relationship Id="rS" Type="{RELS}/sharedStrings" Target="sharedStrings.xml"/>'
    if styles is not None:
        extra += f'<Relationship Id="rY" Type="{RELS}/styles" Target="styles.xml"/>'
    sheets = workbook_sheets if workbook_sheets is not None else '<sheet name="Sheet1" sheetId="1" r:id="rId1"/>'
    parts = [("[Content_Types].xml", CONTENT_TYPES),
             ("xl/_rels/workbook.xml.rels",
              chunks(f'{head}<Relationships xmlns="{PACKAGE_RELS}">', rels, extra, "</Relationships>")),
             ("xl/workbook.xml", chunks(f'{head}{prologs.get("workbook", "")}<workbook xmlns="{MAIN}" '
                                        f'xmlns:r="{RELS}"><sheets>', sheets, "</sheets></workbook>"))]
    if shared is not None:
        parts.append(("xl/sharedStrings.xml",
                      chunks(f'{head}{prologs.get("shared", "")}<sst xmlns="{MAIN}">', shared, "</sst>")))
    if styles is not None:
        parts.append(("xl/styles.xml", chunks(f'{head}<styleSheet xmlns="{MAIN}">', styles, "</styleSheet>")))
    parts.append(("xl/worksheets/sheet1.xml",
                  chunks(f'{head}{prologs.get("sheet", "")}<worksheet xmlns="{MAIN}"><sheetData>', sheet,
                         "</sheetData></worksheet>")))
    write_zip(path, parts)


def ods(path, table, head="", styles=None):
    parts = [("mimetype", "application/vnd.oasis.opendocument.spreadsheet"),
             ("content.xml", chunks(f'<?xml version="1.0" encoding="UTF-8"?>{head}<office:document-content '
                                    f'{ODS_NAMESPACES}><office:automatic-styles>',
                                    styles if styles is not None else "",
                                    '</office:automatic-styles><office:body><office:spreadsheet>', table,
                                    '</office:spreadsheet></office:body></office:document-content>'))]
    write_zip(path, parts)


ROW = '<row><c t="inlineStr"><is><t>DF</t></is></c><c><v>12.5</v></c></row>'
ODS_ROW = ('<table:table-row><table:table-cell office:value-type="string"><text:p>DF</text:p></table:table-cell>'
           '<table:table-cell office:value-type="float" office:value="12.5"><text:p>12.5</text:p>'
           '</table:table-cell></table:table-row>')
LAUGHS = ('<!DOCTYPE d [<!ENTITY a "aaaaaaaaaa">' +
          "".join(f'<!ENTITY {chr(98 + k)} "{("&" + chr(97 + k) + ";") * 10}">' for k in range(9)) + ']>')


def dense_cells(total, seed):
    """Rows of 9,999 numeric cells, the most cells a row can use, one value in 40 drawn at random so
    that the part packs about 100 to 1: `total` bytes of the most cells a small file can hold."""
    generator = random.Random(seed)
    row = 0
    written = 0
    while written < total:
        row += 1
        cells = "".join("<c><v>%d</v></c>" % (generator.randrange(100000) if k % 40 == 0 else 1) for k in range(9999))
        text = f'<row r="{row}">{cells}</row>'
        written += len(text)
        yield text


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    out = lambda name: os.path.join(folder, name)

    # Zip bombs: a part that inflates more than 200 to 1, and dense cells that pack about 100 to 1
    # up to and past the 512 MB that a small file may expand to.
    xlsx(out("x-zip-bomb-1g.xlsx"), repeat(" ", 1 << 30))
    ods(out("o-zip-bomb-1g.ods"), chunks("<table:table>", repeat(" ", 1 << 30), "</table:table>"))
    xlsx(out("x-dense-cells-480m.xlsx"), dense_cells(480 * MB, 1))
    xlsx(out("x-dense-cells-600m.xlsx"), dense_cells(600 * MB, 2))
    # Entity expansion (a billion laughs) in each kind of part.
    xlsx(out("x-entities-sheet.xlsx"), '<row><c t="inlineStr"><is><t>&j;</t></is></c></row>',
         prologs={"sheet": LAUGHS})
    xlsx(out("x-entities-workbook.xlsx"), ROW, prologs={"workbook": LAUGHS})
    xlsx(out("x-entities-shared.xlsx"), '<row><c t="s"><v>0</v></c></row>', shared="<si><t>&j;</t></si>",
         prologs={"shared": LAUGHS})
    ods(out("o-entities.ods"), "<table:table><table:table-row><table:table-cell office:value-type=\"string\">"
        "<text:p>&j;</text:p></table:table-cell></table:table-row></table:table>", head=LAUGHS)
    # Deep nesting: ten million elements, each inside the one before.
    xlsx(out("x-deep-nesting.xlsx"), chunks("<row><c>", repeat("<x>", 30 * MB)))
    ods(out("o-deep-nesting.ods"), chunks("<table:table><table:table-row><table:table-cell>",
                                          repeat("<text:span>", 60 * MB)))
    # Many attributes on one start tag.
    many = "".join(f' a{k}="1"' for k in range(600000))
    xlsx(out("x-attributes-workbook.xlsx"), ROW, workbook_sheets=f'<sheet name="S" sheetId="1" r:id="rId1"{many}/>')
    xlsx(out("x-attributes-sheet.xlsx"), f"<row><c{many}><v>1</v></c></row>")
    ods(out("o-attributes.ods"), f"<table:table><table:table-row><table:table-cell{many}/>"
        "</table:table-row></table:table>")
    # Many attributes in total, each tag under the cap: empty cells of 255 attributes each.
    wide = "".join(f' a{k}="1"' for k in range(255))
    xlsx(out("x-attributes-every-cell.xlsx"), chunks("<row>", repeat(f"<c{wide}/>", 400 * MB), "</row>"))
    # Many sheets and relationships.
    count = 200000
    xlsx(out("x-sheets-200k.xlsx"), ROW,
         workbook_sheets=(f'<sheet name="S{k}" sheetId="{k + 1}" r:id="rId{k + 1}"/>' for k in range(count)),
         relationships=chunks(*(f'<Relationship Id="rId{k + 1}" Type="{RELS}/worksheet" '
                                f'Target="worksheets/sheet1.xml"/>' for k in range(count))))
    xlsx(out("x-sheets-200k-reversed.xlsx"), ROW,
         workbook_sheets=(f'<sheet name="S{k}" sheetId="{k + 1}" r:id="rId{k + 1}" state="hidden"/>'
                          for k in range(count)),
         relationships=chunks(*(f'<Relationship Id="rId{count - k}" Type="{RELS}/worksheet" '
                                f'Target="worksheets/sheet1.xml"/>' for k in range(count))))
    xlsx(out("x-relationships-1m.xlsx"), ROW,
         relationships=chunks(*(f'<Relationship Id="rId{k + 1}" Type="{RELS}/worksheet" '
                                f'Target="worksheets/sheet{k}.xml"/>' for k in range(1000000))))
    ods(out("o-tables-200k.ods"), chunks(*("<table:table table:name=\"T%d\"/>" % k for k in range(200000))))
    # Huge shared-string tables: empty items (16 million and more), distinct texts, long texts.
    xlsx(out("x-shared-empty-16m.xlsx"), '<row><c t="s"><v>0</v></c></row>', shared=repeat("<si/>", 16000000 * 5))
    xlsx(out("x-shared-empty-100m.xlsx"), '<row><c t="s"><v>0</v></c></row>', shared=repeat("<si/>", 500 * MB))
    xlsx(out("x-shared-distinct-16m.xlsx"), '<row><c t="s"><v>0</v></c></row>',
         shared=("<si><t>T%08d</t></si>" % k for k in range(16000000)))
    xlsx(out("x-shared-long.xlsx"), '<row><c t="s"><v>0</v></c></row>',
         shared=repeat("<si><t>" + "x" * 32000 + "</t></si>", 480 * MB))
    xlsx(out("x-shared-escapes.xlsx"), '<row><c t="s"><v>0</v></c></row>',
         shared=repeat("<si><t>" + "_x0041_" * 5000 + "</t></si>", 480 * MB))
    # One enormous text, attribute value and name.
    xlsx(out("x-huge-text.xlsx"), chunks('<row><c t="inlineStr"><is><t>', repeat("x", 400 * MB), "</t></is></c></row>"))
    xlsx(out("x-huge-attribute.xlsx"), chunks('<row><c r="', repeat("A", 100 * MB), '"><v>1</v></c></row>'))
    xlsx(out("x-huge-name.xlsx"), chunks("<row><c", repeat("c", 100 * MB), "/></row>"))
    xlsx(out("x-huge-comment.xlsx"), chunks("<!--", repeat("-x", 400 * MB), "--><row><c><v>1</v></c></row>"))
    # Cell formats: more than the cap, and many number formats.
    xlsx(out("x-styles-100k.xlsx"), ROW,
         styles=chunks("<cellXfs>", *(f'<xf numFmtId="{k % 200}"/>' for k in range(100000)), "</cellXfs>"))
    xlsx(out("x-numfmts-1m.xlsx"), ROW,
         styles=chunks("<numFmts>", *(f'<numFmt numFmtId="{k + 200}" formatCode="000"/>' for k in range(1000000)),
                       "</numFmts>"))
    # Rows and cells where a sheet ends, and repeat counts of an .ods that fill the whole sheet.
    xlsx(out("x-far-cells.xlsx"), repeat('<row r="1048576"><c r="XFD1048576"><v>1</v></c></row>', 300 * MB))
    ods(out("o-repeats-whole-sheet.ods"),
        '<table:table><table:table-row table:number-rows-repeated="1048576"><table:table-cell '
        'table:number-columns-repeated="16384" office:value-type="string"><text:p>DF</text:p></table:table-cell>'
        '</table:table-row></table:table>')
    ods(out("o-repeats-every-row.ods"), chunks("<table:table>", repeat(
        '<table:table-row><table:table-cell table:number-columns-repeated="16384" office:value-type="string">'
        '<text:p>DF</text:p></table:table-cell></table:table-row>', 150 * MB), "</table:table>"))
    ods(out("o-spaces.ods"), chunks("<table:table>", repeat(
        '<table:table-row><table:table-cell office:value-type="string"><text:p><text:s text:c="2000000000"/>'
        '</text:p></table:table-cell></table:table-row>', 100 * MB), "</table:table>"))
    ods(out("o-dense-cells.ods"), chunks("<table:table>", repeat(ODS_ROW, 480 * MB), "</table:table>"))
    # An archive of many entries: its directory alone is the file.
    for label, entries in (("100k", 100000), ("1m", 1000000)):
        path = out(f"x-entries-{label}.xlsx")
        xlsx(path, ROW)
        with zipfile.ZipFile(path, "a", zipfile.ZIP_STORED) as archive:
            for k in range(entries):
                archive.writestr(zipfile.ZipInfo(f"e{k}", date_time=(2026, 1, 1, 0, 0, 0)), b"")


if __name__ == "__main__":
    main()
