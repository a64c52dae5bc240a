#!/usr/bin/env bash
# Unpacks the Windows zip afresh, as a player would, for the checks that run its game under Wine.
#   unpack.sh <zip> <folder>
set -euo pipefail
zip=$1
folder=$2
[ -f "$zip" ] || { echo "no $zip: ./scripts/package-windows makes it"; exit 1; }
rm -rf "$folder"
mkdir -p "$folder"
cd "$folder"
cmake -E tar xf "$zip"
ls -R "$folder" | head -n 12
