#!/usr/bin/env bash
# The archive runs on any x86-64 system whose C library is at least the one the read-mes name: no shipped
# binary asks for a newer glibc symbol version than that, none asks for the C++ or GCC run-times (they are
# linked in), and the read-mes say the floor with the command that shows a system's version.
source "$(dirname "$0")/lib.bash"

FLOOR=2.36
folder=$(unpack "$WORK")
binaries=("$folder/kelvara.bin" "$folder"/lib/*.so*)
[ "${#binaries[@]}" -eq 5 ] || fail "expected the game and four libraries, found: ${binaries[*]#$folder/}"

for binary in "${binaries[@]}"; do
  readelf -h "$binary" 2>/dev/null | grep -q 'Machine:.*X86-64' || fail "${binary#$folder/} is not an x86-64 ELF file"
  versions=$(objdump -T "$binary" | grep -o 'GLIBC_[0-9][0-9.]*' | cut -d_ -f2 | sort -uV)
  [ -n "$versions" ] || fail "${binary#$folder/} names no glibc symbol version"
  newest=$(tail -n1 <<<"$versions")
  [ "$(printf '%s\n' "$newest" "$FLOOR" | sort -V | tail -n1)" = "$FLOOR" ] \
    || fail "${binary#$folder/} needs glibc $newest, newer than $FLOOR"
  echo "${binary#$folder/}: glibc $newest at most"
  other=$(objdump -T "$binary" | grep -oE '\((GLIBCXX|CXXABI|GCC)_[0-9.]*\)' | sort -u | xargs || true)
  [ -z "$other" ] || fail "${binary#$folder/} needs the system's C++ or GCC run-time: $other"
  needed=$(readelf -d "$binary" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' |
    grep -vxE 'libc\.so\.6|libm\.so\.6|ld-linux-x86-64\.so\.2|libSDL2(_image|_ttf|_mixer)?-2\.0\.so\.0' | xargs || true)
  [ -z "$needed" ] || fail "${binary#$folder/} links system libraries beyond the C library: $needed"
done
# What the newest of them needs is the floor the read-mes name, not an older one.
newest=$(objdump -T "${binaries[@]}" | grep -o 'GLIBC_[0-9][0-9.]*' | cut -d_ -f2 | sort -uV | tail -n1)
for readme in "$folder/README.txt" "$REPO_ROOT/README.md"; do
  grep -q "glibc.* $newest\b" "$readme" || fail "${readme##*/} does not say glibc $newest is needed"
  grep -q 'ldd --version' "$readme" || fail "${readme##*/} does not say how to see a system's glibc"
done
echo "glibc floor $newest checked"
