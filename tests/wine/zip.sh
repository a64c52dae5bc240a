#!/usr/bin/env bash
# What the Windows zip holds, unpacked as a player unpacks it: one folder with the game, the four SDL DLLs,
# every asset as in the repository and no player's file, the read-me and each licence; a console program
# with its icon and version information that needs no compiler run-time DLL; everything stripped.
#   zip.sh <folder the zip was unpacked in> <repository root> <version>
set -euo pipefail
unpacked=$1
root=$2
version=$3
objdump=x86_64-w64-mingw32-objdump
fail() { echo "FAIL: $*"; exit 1; }

top=$(ls -A "$unpacked")
[ "$top" = "kelvara-$version-windows-x64" ] || fail "the zip holds '$top', not the one folder kelvara-$version-windows-x64"
folder=$unpacked/$top
cd "$folder"

expected=(kelvara.exe SDL2.dll SDL2_image.dll SDL2_ttf.dll SDL2_mixer.dll README.txt assets licences)
[ "$(ls -A | LC_ALL=C sort | xargs)" = "$(printf '%s\n' "${expected[@]}" | LC_ALL=C sort | xargs)" ] ||
  fail "the folder holds $(ls -A | xargs)"
licences=(Kelvara.txt SDL2.txt SDL2_image.txt SDL2_ttf.txt SDL2_mixer.txt FreeType-FTL.txt MinGW-w64-runtime.txt
  GCC-runtime.txt)
[ "$(ls -A licences | LC_ALL=C sort | xargs)" = "$(printf '%s\n' "${licences[@]}" | LC_ALL=C sort | xargs)" ] ||
  fail "licences/ holds $(ls -A licences | xargs)"
for lib in SDL2 SDL2_image SDL2_ttf SDL2_mixer; do
  grep -q "This software is provided 'as-is'" "licences/$lib.txt" || fail "licences/$lib.txt is not the zlib licence"
done
grep -q "The FreeType Project LICENSE" licences/FreeType-FTL.txt || fail "licences/FreeType-FTL.txt is not the FTL"
grep -q "winpthreads" licences/MinGW-w64-runtime.txt || fail "the MinGW-w64 notice does not cover winpthreads"
cmp -s licences/Kelvara.txt "$root/packaging/copyright" || fail "licences/Kelvara.txt is not the game's copyright"

# Every shipped asset byte for byte, and nothing a player or a developer wrote there.
shipped=$(cd "$root/assets" && find . -maxdepth 1 -type f ! -name '.*' ! -name save.bin ! -name settings.cfg | LC_ALL=C sort)
[ "$(cd assets && find . -type f | LC_ALL=C sort)" = "$shipped" ] || fail "assets/ differs from the repository's list"
for f in $shipped; do cmp -s "assets/$f" "$root/assets/$f" || fail "assets/$f differs from the repository's"; done
cmp -s assets/font-OFL.txt "$root/assets/font-OFL.txt" || fail "the font's licence is missing"

head -n1 README.txt | grep -q "^Kelvara $version for Windows" || fail "the read-me does not name version $version"
grep -q $'\r$' README.txt || fail "the read-me's lines do not end as Notepad expects"
grep -q "SDL_AUDIODRIVER=dummy" README.txt || fail "the read-me does not say what to do without a sound device"

# A console program (its console is hidden by the game itself) that loads SDL's DLLs and Windows' own only.
# (Read whole first: a grep -q that stops reading would fail the pipe.)
headers=$($objdump -p kelvara.exe)
grep -q "^Subsystem.*(Windows CUI)" <<<"$headers" || fail "kelvara.exe is not a console program"
imports=$(awk '/DLL Name:/ {print $3}' <<<"$headers" | LC_ALL=C sort | xargs)
for dll in $imports; do
  case "$dll" in
    SDL2.dll | SDL2_image.dll | SDL2_ttf.dll | SDL2_mixer.dll | KERNEL32.dll | USER32.dll | ADVAPI32.dll | SHELL32.dll | msvcrt.dll) ;;
    *) fail "kelvara.exe needs $dll, which the zip does not ship (imports: $imports)" ;;
  esac
done
# Resource types 3, 14 and 16: the icon's pictures, the icon, and the version information, which says $version.
for type in 0x000003 0x00000e 0x000010; do
  sed -n '/Resource Directory section/,$p' <<<"$headers" | grep -q "Entry: ID: $type" ||
    fail "kelvara.exe has no resource of type $type"
done
grep -qx "$version" <<<"$(strings -el kelvara.exe)" || fail "kelvara.exe's version information does not say $version"

for binary in kelvara.exe SDL2.dll SDL2_image.dll SDL2_ttf.dll SDL2_mixer.dll; do
  if grep -q '\.debug' <<<"$($objdump -h "$binary")"; then fail "$binary is not stripped"; fi
done
grep -q "no symbols" <<<"$($objdump -t kelvara.exe 2>&1)" || fail "kelvara.exe still has its symbol table"
echo "zip: $(find . -type f | wc -l) files in $top; kelvara.exe imports $imports"
echo "zip checks passed"
