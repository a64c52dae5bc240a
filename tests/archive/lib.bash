# Shared steps for the checks of the self-contained Linux archive, called as:
#   script.sh <archive .tar.gz> <repository root> <the plain build's kelvara binary>
# Those that play under the virtual X server source this with X=1 set and get the whole-game steps of
# tests/e2e/lib/common.bash (fail, find_window, settled_shot, ...) too.
set -euo pipefail

ARCHIVE=$1
if [ "${X:-0}" = 1 ]; then
  source "$2/tests/e2e/lib/common.bash" "$3" "$2"
else
  REPO_ROOT=$2
  KELVARA_BIN=$3
  WORK=$(mktemp -d -t kelvara-archive-XXXXXX)
  trap 'rm -rf "$WORK"' EXIT
  fail() {
    echo "FAIL: $*"
    exit 1
  }
fi
[ -f "$ARCHIVE" ] || fail "no archive at $ARCHIVE (./scripts/package-linux makes it)"
FOLDER_NAME=$(basename "$ARCHIVE" .tar.gz)

# Unpacks the archive into the folder given and prints the path of the game's folder in it.
unpack() {
  mkdir -p "$1"
  # From inside the folder: tar would take backslashes in a -C folder's name for escapes.
  (cd "$1" && tar -xzf "$ARCHIVE") || fail "the archive does not unpack"
  [ -x "$1/$FOLDER_NAME/kelvara" ] || fail "the archive has no start script $FOLDER_NAME/kelvara"
  echo "$1/$FOLDER_NAME"
}

# As root, the players are nobody: root could write where a player cannot.
AS_PLAYER=()
if [ "$(id -u)" -eq 0 ]; then
  AS_PLAYER=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
player_home() {
  mkdir -p "$1"
  [ "$(id -u)" -ne 0 ] || chown 65534:65534 "$1"
}
