# Wine for the Windows build's tests: one prefix per test scratch folder (TMPDIR, which ./scripts/test sets),
# made by the first test that needs it while the others wait. Sourced by run-test.sh and by
# tests/e2e/lib/common.bash when the game under test is a .exe.

# No Mono or Gecko to offer (the prefix is made offline), and none of Wine's own chatter in the game's output.
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEDEBUG=-all
export WINEPREFIX=${KELVARA_WINEPREFIX:-${TMPDIR:-/tmp}/kelvara-wine}

# A Unix path as Windows programs under Wine see it: the whole file system is drive Z:.
windows_path() {
  local path
  path=$(realpath -m "$1")
  echo "Z:${path//\//\\}"
}

# Makes the prefix once (about 10 s); a prefix being made by another test is waited for.
wine_prefix_ready() {
  command -v wine >/dev/null || { echo "wine is not installed (./scripts/deps installs it)"; return 1; }
  mkdir -p "$(dirname "$WINEPREFIX")"
  (
    flock 9
    if [ ! -f "$WINEPREFIX/.made" ]; then
      rm -rf "$WINEPREFIX"
      # Its complaint about a 32-bit rundll32 is expected: this Wine runs 64-bit programs only.
      wineboot --init >/dev/null 2>&1 || { echo "wineboot could not make $WINEPREFIX"; exit 1; }
      touch "$WINEPREFIX/.made"
    fi
  ) 9>"$WINEPREFIX.lock"
}
