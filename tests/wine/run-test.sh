#!/usr/bin/env bash
# Runs one of the Windows build's test executables under Wine, against the repository's files, with the
# cross-built SDL DLLs found where the build installed them.
#   run-test.sh <test .exe> <repository root> <folder of the SDL DLLs>
set -euo pipefail
source "$(dirname "$0")/wine.bash"
exe=$1
root=$2
dlls=$3
wine_prefix_ready
export WINEPATH
WINEPATH=$(windows_path "$dlls")
export KELVARA_TEST_SOURCE_DIR
KELVARA_TEST_SOURCE_DIR=$(windows_path "$root")
exec wine "$exe"
