#!/usr/bin/env bash
# Makes the delimited fixtures of tests/data/quoted/ the way users' programs write them, from the
# example inventory: R's write.csv (with and without row names) and write.table with tabs, and
# LibreOffice's CSV with every text quoted, with a notes column holding delimiters, quotes and line
# breaks, and in a German locale (semicolons and decimal commas). Needs Debian's r-base-core,
# libreoffice-calc-nogui and locales (de_DE.UTF-8); the tests only read what it made. Run from the
# project root, then commit tests/data/quoted/.
set -euo pipefail
cd "$(dirname "$0")/.."
out=tests/data/quoted
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export HOME="$work/home"
mkdir -p "$HOME" "$out"

Rscript -e '
d <- read.csv("examples/inventory.csv", colClasses = c(species = "character"))
write.csv(d, "'"$out"'/r-write-csv.csv", row.names = FALSE)
write.csv(d, "'"$out"'/r-write-csv-row-names.csv")
write.table(d, "'"$out"'/r-write-table.tsv", sep = "\t", row.names = FALSE)
n <- nrow(d)
d$notes <- rep(c("", "leaning, forked", "marked \"X\" at breast height", "two stems\nfrom one root"), length.out = n)
write.csv(d, "'"$work"'/notes.csv", row.names = FALSE)
'

# LibreOffice: read as English CSV, write CSV. The export options are: field separator, text
# delimiter, character set (76: UTF-8), first line, cell formats, language, quote every text cell,
# detect special numbers, save cell contents as shown.
lo() {  # lo LOCALE SEPARATOR QUOTE_ALL INPUT OUTPUT
  mkdir -p "$work/lo"
  LC_ALL="$1" LANG="$1" soffice --headless --infilter="CSV:44,34,76,1,,1033" \
    --convert-to "csv:Text - txt - csv (StarCalc):$2,34,76,1,,0,$3,false,true" --outdir "$work/lo" "$4" >/dev/null
  mv "$work/lo/$(basename "${4%.*}").csv" "$5"
}
lo C.UTF-8 44 true examples/inventory.csv "$out/lo-quoted.csv"
lo C.UTF-8 44 false "$work/notes.csv" "$out/lo-notes.csv"
lo de_DE.UTF-8 59 false examples/inventory.csv "$out/lo-german.csv"
