#!/usr/bin/env bash
# Builds the Debian package in its own build folder and checks it as installed: unpacked into a
# scratch root, the installed tallyform-convert converts the example, the installed tallyform finds
# its help file, the desktop entry and the MIME type are valid, and the manual pages render without
# warnings and name what --help names. Ends by listing the package's contents and dependencies.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build-package
fail() {
  echo "check-package: $*" >&2
  exit 1
}
# Runs a command quietly; shows what it printed only when it fails.
quietly() {
  local out
  out=$("$@" 2>&1) || { echo "$out" >&2; fail "failed: $*"; }
}

jobs=$(nproc)
[ "$jobs" -gt 6 ] && jobs=6
rm -f "$build"/tallyform_*.deb
quietly cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTALLYFORM_BUILD_TESTS=OFF -DTALLYFORM_BUILD_BENCH=OFF
quietly cmake --build "$build" -j "$jobs"
quietly cpack --config "$build/CPackConfig.cmake" -B "$build"
debs=("$build"/tallyform_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one package in $build, found: ${debs[*]}"
deb=${debs[0]}

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
root=$(cd "$root" && pwd -P)  # the programs see their folder with links resolved
dpkg -x "$deb" "$root"
usr=$root/usr

# The installed converter converts the example shipped beside it into the expected records.
examples=$usr/share/doc/tallyform/examples
"$usr/bin/tallyform-convert" "$examples/inventory.fmt" "$examples/inventory.csv" "$root/inventory.grm" >/dev/null ||
  fail "the installed tallyform-convert failed on the example"
cmp -s "$root/inventory.grm" examples/inventory.grm ||
  fail "the installed tallyform-convert wrote other records than examples/inventory.grm"

# The desktop program finds its help file installed, and in the build folder.
help=$("$usr/bin/tallyform" --help-file) || fail "the installed tallyform finds no help file"
[ "$help" = "$usr/share/tallyform/help/tallyform.html" ] || fail "the installed tallyform opens $help"
help=$("$build/tallyform" --help-file) || fail "tallyform in $build finds no help file"
[ "$help" = "$(pwd -P)/$build/share/tallyform/help/tallyform.html" ] || fail "tallyform in $build opens $help"

# The installed desktop program starts with a settings file and keeps running.
status=0
QT_QPA_PLATFORM=offscreen timeout 2 "$usr/bin/tallyform" examples/inventory.fmt >/dev/null 2>&1 || status=$?
[ "$status" -eq 124 ] || fail "the installed tallyform ended at start with status $status"

# The desktop entry is valid and opens the MIME type the package defines for settings files.
desktop=$usr/share/applications/tallyform.desktop
out=$(desktop-file-validate "$desktop" 2>&1) || true
[ -z "$out" ] || fail "desktop-file-validate: $out"
grep -qx 'MimeType=application/x-tallyform-settings;' "$desktop" || fail "the desktop entry opens no settings files"
out=$(XDG_DATA_DIRS=$usr/share update-mime-database "$usr/share/mime" 2>&1) || true
[ -z "$out" ] || fail "update-mime-database: $out"
grep -qx '50:application/x-tallyform-settings:\*\.fmt' "$usr/share/mime/globs2" ||
  fail "the MIME type does not claim *.fmt"

# Every program has a manual page, which renders without warnings.
for program in "$usr"/bin/*; do
  page=$usr/share/man/man1/$(basename "$program").1.gz
  [ -f "$page" ] || fail "no manual page for $(basename "$program")"
  out=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null) || true
  [ -z "$out" ] || fail "$(basename "$page"): $out"
done

# The converter's manual page names the arguments and options that --help names (an option's
# argument, --max-errors N, is no part of its name).
section() { sed -n "/^$1/,/^[A-Z]/p"; }
convert_help=$("$usr/bin/tallyform-convert" --help)
convert_page=$(LC_ALL=C MANWIDTH=200 man -l "$usr/share/man/man1/tallyform-convert.1.gz" 2>/dev/null)
help_names=$(
  echo "$convert_help" | section Positionals | grep -oE '^  [A-Z]+'
  echo "$convert_help" | section Options | grep -oE '^  -[^ ]+' | tr ',' '\n'
)
page_names=$(
  echo "$convert_page" | section ARGUMENTS | grep -oE '^       [A-Z]+'
  echo "$convert_page" | section OPTIONS | grep -oE '^       -.*$' | sed -E 's/ [A-Z]+$//' | tr -d ' ' | tr ',' '\n'
)
[ "$(echo "$help_names" | tr -d ' ' | sort)" = "$(echo "$page_names" | tr -d ' ' | sort)" ] ||
  fail "tallyform-convert --help and its manual page differ: $(echo $help_names) / $(echo $page_names)"

# The computed dependencies are there and installable on this machine.
depends=$(dpkg-deb -f "$deb" Depends)
[[ "$depends" == *libqt6widgets6* && "$depends" == *libc6* ]] || fail "Depends was not computed: $depends"
# Workbooks are read through libzip and libxml2.
[[ "$depends" == *libzip4* && "$depends" == *libxml2* ]] || fail "Depends lacks the workbook libraries: $depends"
apt-get --simulate install "./$deb" >/dev/null 2>&1 || fail "apt-get cannot install $deb"

echo "Package $deb"
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print "  " $6 }' | sed 's|^  \./|  /|'
echo "Depends: $depends"
