#!/usr/bin/env bash
# Builds the libFuzzer targets under ASan and UBSan in build-fuzz/, runs each over its hostile
# regression inputs and its seeds, then fuzzes each for FUZZ_SECONDS (default 20) seconds.
# Usage: bash scripts/fuzz.sh [target...]   (targets: rtf records settings workbook workbook_stream numbers set_record)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --fuzz

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DTAVELIN_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" >/dev/null
cmake --build build-fuzz --target fuzz_targets -j "${FUZZ_BUILD_JOBS:-2}"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1:allocator_may_return_null=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
seconds="${FUZZ_SECONDS:-20}"
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(rtf records settings workbook workbook_stream numbers set_record)
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p build-fuzz/artifacts

for target in "${targets[@]}"; do
  bin="build-fuzz/fuzz/fuzz_$target"
  # Each regression input once: no report, within 1 s, no allocation over 200 MB.
  if [ -d "fuzz/regression/$target" ]; then
    echo "== $target: regression inputs"
    "$bin" -timeout=1 -malloc_limit_mb=200 fuzz/regression/"$target"/*
  fi
  echo "== $target: fuzzing for ${seconds}s"
  mkdir -p "$work/$target"  # new finds go here; the checked-in seeds stay as they are
  "$bin" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="build-fuzz/artifacts/$target-" "$work/$target" "fuzz/corpus/$target" 2>&1 | tail -n 40 || {
      echo "fuzz_$target found a failure; the input is kept in build-fuzz/artifacts/"; exit 1; }
done
