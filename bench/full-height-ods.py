#!/usr/bin/env python3
"""Makes a full-height sheet (1,048,576 rows) out of an .ods that LibreOffice saved, keeping its
exact markup: the first row (the column names) once, then the other rows of its first table, as
LibreOffice wrote them, over and over to the last row a sheet has. Every other part is copied as it
is. LibreOffice 7.4 itself cannot save a sheet of 40 columns to that height (its content.xml passes
4 GB and the save fails), so this is how such a workbook is made. Usage:

  soffice --headless --convert-to ods inventory.csv     # a few thousand rows
  bench/full-height-ods.py inventory.ods full-height.ods [ROWS]
"""
import sys
import zipfile

ROW = b"<table:table-row"
TABLE_END = b"</table:table>"


def main():
    source, target = sys.argv[1], sys.argv[2]
    rows = int(sys.argv[3]) if len(sys.argv) > 3 else 1048576
    with zipfile.ZipFile(source) as archive:
        content = archive.read("content.xml")
        first = content.index(ROW)
        second = content.index(ROW, first + 1)
        end = content.index(TABLE_END, second)
        head, header, body, tail = content[:first], content[first:second], content[second:end], content[end:]
        if b"number-rows-repeated" in body:
            sys.exit("full-height-ods: rows repeated in the source; give one without identical rows in a row")
        starts = []
        at = body.find(ROW)
        while at >= 0:
            starts.append(at)
            at = body.find(ROW, at + 1)
        with zipfile.ZipFile(target, "w", zipfile.ZIP_DEFLATED, compresslevel=6, allowZip64=True) as out:
            for info in archive.infolist():
                if info.filename != "content.xml":
                    out.writestr(info, archive.read(info.filename))
                    continue
                made = zipfile.ZipInfo("content.xml", info.date_time)
                made.compress_type = zipfile.ZIP_DEFLATED
                with out.open(made, "w", force_zip64=True) as part:
                    part.write(head + header)
                    left = rows - 1
                    while left >= len(starts):
                        part.write(body)
                        left -= len(starts)
                    part.write(body[:starts[left]] if left > 0 else b"")
                    part.write(tail)


if __name__ == "__main__":
    main()
