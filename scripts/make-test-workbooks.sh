#!/usr/bin/env bash
# Makes the test workbooks of tests/data/workbooks/ with a real spreadsheet program, LibreOffice in
# headless mode, and the damaged ones with python3's zipfile. The test suite does not need
# LibreOffice: it reads the workbooks this script made and committed. Run it again after changing
# a source (a CSV or .fods file in tests/data/workbooks/, or tests/data/region-a.csv), then commit
# what changed. Usage: scripts/make-test-workbooks.sh
set -euo pipefail
cd "$(dirname "$0")/.."
data=tests/data/workbooks

# LibreOffice Calc without a desktop, and its Python bridge for what the command line cannot do.
missing=()
for package in libreoffice-calc-nogui python3-uno; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# A profile of its own, so that no running LibreOffice of the user's is touched.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
soffice=(soffice "-env:UserInstallation=file://$work/profile" --headless --norestore)
convert() {  # FORMAT SOURCE NAME: converts SOURCE into $data/NAME.FORMAT
  "${soffice[@]}" --convert-to "$1" --outdir "$work/out" "$2" >/dev/null 2>&1
  local made="$work/out/$(basename "${2%.*}").$1"
  [ -f "$made" ] || { echo "make-test-workbooks: LibreOffice did not convert $2 to $1" >&2; exit 1; }
  mv "$made" "$data/$3.$1"
}

# LibreOffice through its Python bridge, for what the command line cannot do: a module the blocks
# below import, which opens a document in a LibreOffice of its own and closes both after the work.
cat >"$work/office.py" <<'PYTHON'
import os, subprocess, time
import uno
from com.sun.star.beans import PropertyValue

def prop(name, value):
    p = PropertyValue()
    p.Name, p.Value = name, value
    return p

def url(path):
    return uno.systemPathToFileUrl(os.path.abspath(path))

def with_document(work, source, act):
    """Opens `source` hidden and calls act(document); LibreOffice ends after it."""
    pipe = "tallyform_%d" % os.getpid()
    office = subprocess.Popen(["soffice", "-env:UserInstallation=file://%s/profile" % work, "--headless",
                               "--invisible", "--norestore", "--accept=pipe,name=%s;urp;" % pipe],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        local = uno.getComponentContext()
        resolver = local.ServiceManager.createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", local)
        for attempt in range(150):
            try:
                context = resolver.resolve("uno:pipe,name=%s;urp;StarOffice.ComponentContext" % pipe)
                break
            except Exception:
                time.sleep(0.2)
        else:
            raise SystemExit("make-test-workbooks: LibreOffice did not answer")
        desktop = context.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", context)
        document = desktop.loadComponentFromURL(url(source), "_blank", 0, (prop("Hidden", True),))
        act(document)
        document.close(True)
        try:
            desktop.terminate()
        except Exception:
            pass  # the bridge closes as LibreOffice ends
    finally:
        try:
            office.wait(timeout=30)
        except subprocess.TimeoutExpired:
            office.kill()
PYTHON

# Workbooks as a user makes them by opening a CSV file and saving it: the real inventory, and one
# of empty cells and rows, and numbers that binary floating point cannot hold exactly.
for format in xlsx ods; do
  convert "$format" tests/data/region-a.csv region-a
  convert "$format" "$data/gaps.csv" gaps
  # Text kept as text ("093"), a number shown as "093", formulas, booleans, a date, a time, several
  # paragraphs, blanks, a merged cell, an error, and a second sheet, written as a flat OpenDocument
  # file and saved by LibreOffice in each format.
  convert "$format" "$data/cell-types.fods" cell-types
done
# A workbook as users keep one: a hidden first sheet of notes (the sheet shown is the second, as
# only a sheet not shown can be hidden), then the trees of as-kept.csv with
# the species codes as numbers formatted 000 and the crown ratios as percentages, written as a
# flat OpenDocument file and saved by LibreOffice in each format.
/usr/bin/python3 - "$data/as-kept.csv" "$work/as-kept.fods" <<'PYTHON'
import csv, sys
from xml.sax.saxutils import escape
source, target = sys.argv[1:3]
rows = list(csv.reader(open(source, newline="")))
def cell(text, column, header):
    if header or column == 3 or text == "":
        return ('<table:table-cell office:value-type="string"><text:p>%s</text:p></table:table-cell>' % escape(text)
                if text else "<table:table-cell/>")
    if column == 4:  # the species code, a number shown with three digits
        return ('<table:table-cell table:style-name="code" office:value-type="float" office:value="%d"/>' % int(text))
    if column == 7:  # the crown ratio, a percentage
        return ('<table:table-cell table:style-name="percent" office:value-type="percentage" office:value="%s"/>'
                % repr(int(text) / 100))
    return '<table:table-cell office:value-type="float" office:value="%s"/>' % text
table = "".join("<table:table-row>%s</table:table-row>" % "".join(cell(t, c, r == 0) for c, t in enumerate(row))
                for r, row in enumerate(rows))
open(target, "w").write(f"""<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
  xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
  xmlns:number="urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0" xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
  xmlns:config="urn:oasis:names:tc:opendocument:xmlns:config:1.0"
  office:version="1.3" office:mimetype="application/vnd.oasis.opendocument.spreadsheet">
  <office:settings><config:config-item-set config:name="ooo:view-settings"><config:config-item-map-indexed config:name="Views">
    <config:config-item-map-entry><config:config-item config:name="ViewId" config:type="string">view1</config:config-item>
    <config:config-item config:name="ActiveTable" config:type="string">Trees</config:config-item></config:config-item-map-entry>
  </config:config-item-map-indexed></config:config-item-set></office:settings>
  <office:automatic-styles>
    <number:number-style style:name="N0"><number:number number:min-integer-digits="3" number:decimal-places="0"/></number:number-style>
    <number:percentage-style style:name="N1"><number:number number:min-integer-digits="1" number:decimal-places="0"/><number:text>%</number:text></number:percentage-style>
    <style:style style:name="code" style:family="table-cell" style:data-style-name="N0"/>
    <style:style style:name="percent" style:family="table-cell" style:data-style-name="N1"/>
    <style:style style:name="hidden" style:family="table" style:master-page-name="Default"><style:table-properties table:display="false" style:writing-mode="lr-tb"/></style:style>
    <style:style style:name="shown" style:family="table" style:master-page-name="Default"><style:table-properties table:display="true" style:writing-mode="lr-tb"/></style:style>
  </office:automatic-styles>
  <office:body><office:spreadsheet>
    <table:table table:name="Notes" table:style-name="hidden"><table:table-row><table:table-cell office:value-type="string"><text:p>Cruise notes: plots 101 to 103</text:p></table:table-cell></table:table-row></table:table>
    <table:table table:name="Trees" table:style-name="shown">{table}</table:table>
  </office:spreadsheet></office:body>
</office:document>
""")
PYTHON
# LibreOffice takes a sheet's visibility from its own model only, so the notes are hidden there,
# through its Python bridge, before the workbook is saved in each format.
/usr/bin/python3 - "$work" "$work/as-kept.fods" "$data/as-kept" <<'PYTHON'
import sys
sys.path.insert(0, sys.argv[1])
from office import prop, url, with_document

work, source, target = sys.argv[1:4]
def act(document):
    sheets = document.Sheets
    document.CurrentController.setActiveSheet(sheets.getByName("Trees"))
    sheets.getByName("Notes").IsVisible = False
    for extension, filter_name in (("ods", "calc8"), ("xlsx", "Calc MS Excel 2007 XML")):
        document.storeToURL(url(target + "." + extension),
                            (prop("FilterName", filter_name),))
with_document(work, source, act)
PYTHON
# LibreOffice 7.4 saves the notes as visible in .xlsx, whatever the sheet's state in its model (the
# .ods keeps it hidden): the state is set in xl/workbook.xml as the program writes it for a hidden
# sheet, the second sheet being the one shown.
/usr/bin/python3 - "$data/as-kept.xlsx" <<'PYTHON'
import sys, zipfile
path = sys.argv[1]
with zipfile.ZipFile(path) as old:
    parts = [(item, old.read(item.filename)) for item in old.infolist()]
with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as new:
    for item, body in parts:
        if item.filename == "xl/workbook.xml":
            body = body.replace(b'name="Notes" sheetId="1" state="visible"', b'name="Notes" sheetId="1" state="hidden"')
            body = body.replace(b'activeTab="0"', b'activeTab="1"')
        new.writestr(item, body)
PYTHON

# The older binary workbook, which is a compound file but not a readable one.
convert xls "$data/gaps.csv" gaps

# A workbook protected by a password, saved by LibreOffice through its Python bridge.
/usr/bin/python3 - "$work" "$data/gaps.csv" "$data/protected.ods" <<'PYTHON'
import sys
sys.path.insert(0, sys.argv[1])
from office import prop, url, with_document

work, source, target = sys.argv[1:4]
def act(document):
    document.storeToURL(url(target),
                        (prop("FilterName", "calc8"), prop("Password", "tallyform")))
with_document(work, source, act)
PYTHON

# The bad workbooks, made from the good ones.
/usr/bin/python3 - "$data" <<'PYTHON'
import struct, sys, zipfile
data = sys.argv[1]
sheet = "xl/worksheets/sheet1.xml"

def rewrite(source, target, replace):
    """Copies the archive `source` to `target`, with the parts that `replace` gives instead."""
    with zipfile.ZipFile(source) as old, zipfile.ZipFile(target, "w", zipfile.ZIP_DEFLATED) as new:
        for item in old.infolist():
            new.writestr(item, replace.get(item.filename, old.read(item.filename)))

good = open(f"{data}/gaps.xlsx", "rb").read()
# Cut short in the middle of its parts.
open(f"{data}/truncated.xlsx", "wb").write(good[: len(good) // 2])
# The sheet's packed bytes changed in the middle: the part no longer inflates or fails its check.
with zipfile.ZipFile(f"{data}/gaps.xlsx") as archive:
    info = archive.getinfo(sheet)
start = info.header_offset + 30 + len(info.filename.encode()) + len(info.extra)
corrupt = bytearray(good)
for k in range(start + info.compress_size // 3, start + info.compress_size // 3 + 16):
    corrupt[k] ^= 0x5A
open(f"{data}/corrupt.xlsx", "wb").write(bytes(corrupt))
# The sheet's XML broken off in the middle of a row.
with zipfile.ZipFile(f"{data}/gaps.xlsx") as archive:
    xml = archive.read(sheet)
rewrite(f"{data}/gaps.xlsx", f"{data}/not-well-formed.xlsx", {sheet: xml[: xml.index(b"<row r=\"5\"")] + b"<row r=\"5\"><c"})
# A zip bomb: 200 MiB of blanks in the sheet, packed into about 200 KiB.
bomb = xml.replace(b"<sheetData>", b"<sheetData>" + b" " * (200 << 20), 1)
rewrite(f"{data}/gaps.xlsx", f"{data}/bomb.xlsx", {sheet: bomb})
# A sheet whose rows reach a million columns (XFD is the last column of both programs, and
# beyond), with the cells of the first columns in place.
wide = xml.replace(b"</row>", b"<c r=\"NTP1\"><v>10000</v></c><c r=\"XFD1\"><v>16384</v></c><c r=\"BDWGN1\"><v>1000000</v></c></row>", 1)
rewrite(f"{data}/gaps.xlsx", f"{data}/wide.xlsx", {sheet: wide})
# A word-processor document: an archive of Office Open XML parts without a workbook.
with zipfile.ZipFile(f"{data}/document.docx", "w", zipfile.ZIP_DEFLATED) as archive:
    archive.writestr("[Content_Types].xml", '<?xml version="1.0"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"/>')
    archive.writestr("word/document.xml", '<?xml version="1.0"?><w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"/>')

# A password-protected .xlsx: the encrypted package is a compound file with the streams
# EncryptionInfo and EncryptedPackage (their bytes here stand for the encrypted ones). One FAT
# sector, one directory sector, then the two streams of 4096 bytes each.
SECTOR, FREE, END, FAT = 512, 0xFFFFFFFF, 0xFFFFFFFE, 0xFFFFFFFD
def entry(name, kind, child=FREE, right=FREE, start=END, size=0):
    encoded = (name + "\0").encode("utf-16-le") if name else b""
    return (encoded.ljust(64, b"\0") + struct.pack("<HBB", len(encoded), kind, 1) +
            struct.pack("<III", FREE, right, child) + b"\0" * 36 + struct.pack("<IIII", start, size, 0, 0)[:8] + b"\0" * 4)
streams = [("EncryptionInfo", bytes(range(256)) * 16), ("EncryptedPackage", bytes(255 - (k % 256) for k in range(4096)))]
fat = [FAT, END]
for number, (name, body) in enumerate(streams):
    first = len(fat)
    count = len(body) // SECTOR
    fat += [first + k + 1 for k in range(count - 1)] + [END]
directory = entry("Root Entry", 5, child=1) + entry(streams[0][0], 2, right=2, start=2, size=4096) + \
            entry(streams[1][0], 2, start=10, size=4096) + entry("", 0)
header = (bytes.fromhex("D0CF11E0A1B11AE1") + b"\0" * 16 + struct.pack("<HHHHH", 0x3E, 3, 0xFFFE, 9, 6) +
          b"\0" * 6 + struct.pack("<IIIIIIIII", 0, 1, 1, 0, 4096, END, 0, END, 0))
header += struct.pack("<I", 0) + struct.pack("<I", FREE) * 108
fat_sector = b"".join(struct.pack("<I", v) for v in fat).ljust(SECTOR, b"\xff")
open(f"{data}/protected.xlsx", "wb").write(header + fat_sector + directory + streams[0][1] + streams[1][1])
PYTHON

# The fuzz target's seeds: the small workbooks, whole (form 0: a zero byte before the file).
seeds=fuzz/corpus/workbook_fuzzer
mkdir -p "$seeds"
for name in gaps.xlsx gaps.ods cell-types.xlsx cell-types.ods protected.ods truncated.xlsx wide.xlsx; do
  { printf '\0'; cat "$data/$name"; } >"$seeds/file-$name"
done
ls -l "$data"
