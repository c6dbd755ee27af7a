#!/usr/bin/env bash
# The run command keeps the data where no build or clean touches it. On a fresh copy of the
# scripts, it is started, build/ is removed and it is started again: the entries are still
# there. A clone whose program kept its data in build/ has that data carried over once, and never
# over data the program folder already holds.
# Usage: run_command_test.sh PROGRAM. The build is a stand-in that puts PROGRAM (the tavelin
# built for these tests) where the build puts it; the program starts offscreen and unattended, and
# ends as soon as it has started.
set -euo pipefail
program="$(realpath "$1")"
source_dir="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

clone="$work/clone"
mkdir -p "$clone/scripts"
cp "$source_dir/scripts/run.sh" "$clone/scripts/"
printf 'mkdir -p build\ncp %q build/tavelin\n' "$program" >"$clone/scripts/build.sh"
export XDG_DATA_HOME="$work/user data" QT_QPA_PLATFORM=offscreen TAVELIN_UNATTENDED_START=1
folder="$XDG_DATA_HOME/tavelin"
entries="DataCabinet/応募実績DB.dat"

failures=0
check() {
  local what="$1"; shift
  if "$@"; then echo "ok: $what"; else echo "FAILED: $what"; failures=$((failures + 1)); fi
}
run() { (cd "$work" && bash "$clone/scripts/run.sh") >"$work/out" 2>&1 || { cat "$work/out"; exit 1; }; }

# A fresh clone: the first start writes the sample entry beside the program, outside the clone.
run
check "the program runs from the program folder" test -x "$folder/tavelin"
check "its first start keeps the sample entry there" test -s "$folder/$entries"
check "and nothing under build/" test ! -e "$clone/build/DataCabinet"

# The user's entries (a second one) outlive a clean rebuild.
cat "$folder/$entries" "$folder/$entries" >"$work/entries"
cp "$work/entries" "$folder/$entries"
rm -rf "$clone/build"
run
check "the entries are still there after build/ was removed" cmp "$work/entries" "$folder/$entries"

# An earlier start kept the data in build/, with a saved message side.
rm -rf "$XDG_DATA_HOME"
mkdir -p "$clone/build/DataCabinet/応募葉書"
cp "$work/entries" "$clone/build/$entries"
echo '{\rtf1 saved}' >"$clone/build/DataCabinet/応募葉書/F0001.rtf"
cp -a "$clone/build/DataCabinet" "$work/earlier"
run
check "the earlier data is carried over" cmp "$work/entries" "$folder/$entries"
check "with its saved sides" cmp "$work/earlier/応募葉書/F0001.rtf" "$folder/DataCabinet/応募葉書/F0001.rtf"
check "and stays in build/ as it was" diff -r "$work/earlier" "$clone/build/DataCabinet"

# Once carried over, the program folder's data is never replaced by what build/ holds.
head -c 1229 "$work/entries" >"$clone/build/$entries"
run
check "a second start carries nothing over again" cmp "$work/entries" "$folder/$entries"
check "and leaves no copy behind" test -z "$(find "$folder" -maxdepth 1 -name '.carrying*')"

[ "$failures" -eq 0 ]
