#!/usr/bin/env bash
# Installs what is missing, builds and runs every test (headless).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --tests
bash scripts/build.sh
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
# Every test runs in a process of its own, as many at once as the machine has cores.
ctest --test-dir build --output-on-failure --parallel "$(nproc)"
