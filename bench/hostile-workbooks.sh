#!/usr/bin/env bash
# Reads each workbook made to exhaust the reader (bench/make-hostile-workbooks.py) with the Release
# converter's --check, under GNU time, and prints a Markdown table: case, file size, wall time, peak
# memory (maximum resident set size) and outcome (the converter's last line). The goal: each read or
# refused within 3 s (a file under 10 MB) and in at most 256 MB. The files go to a temporary folder
# (TMPDIR, else /tmp; about 1.5 GB) removed after, unless FOLDER names one to keep (made if empty).
# Usage: bench/hostile-workbooks.sh [FOLDER]
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release >/dev/null && cmake --build --preset release --target tallyform-convert >/dev/null
if [ $# -gt 0 ]; then
  folder=$1
else
  folder=$(mktemp -d)
  trap 'rm -rf "$folder"' EXIT
fi
[ -n "$(ls "$folder"/*.xlsx "$folder"/*.ods 2>/dev/null)" ] || python3 bench/make-hostile-workbooks.py "$folder"
# Settings for a workbook of species and diameter columns, written by --detect.
printf 'species,dbh_cm\nDF,12.5\n' >"$folder/columns.csv"
rm -f "$folder/columns.fmt"
build-rel/tallyform-convert --detect "$folder/columns.csv" "$folder/columns.fmt" >/dev/null
echo "| Case | File size | Seconds | Peak memory (MB) | Outcome |"
echo "|---|---:|---:|---:|---|"
for file in "$folder"/*.xlsx "$folder"/*.ods; do
  /usr/bin/time -f '%e %M' -o "$folder/time" build-rel/tallyform-convert --check --max-errors 0 \
    "$folder/columns.fmt" "$file" >"$folder/out" 2>&1 || true
  read -r seconds kilobytes < <(tail -n 1 "$folder/time")
  outcome=$(tail -n 1 "$folder/out" | sed "s|$folder/||g" | cut -c1-110)
  size=$(stat -c %s "$file")
  printf '| %s | %s | %s | %.1f | %s |\n' "$(basename "$file")" \
    "$(numfmt --to=iec --suffix=B "$size")" "$seconds" "$(echo "$kilobytes / 1024" | bc -l)" "$outcome"
done
