# Shared steps for the packaging checks: a scratch folder and what the build says the game is.
# Sourced by tests/packaging/*.sh, which are called as:
#   script.sh <build dir> <source dir> <version> <release date> <application id>
set -euo pipefail

BUILD_DIR=$1
SOURCE_DIR=$2
VERSION=$3
RELEASE_DATE=$4
APP_ID=$5

WORK=$(mktemp -d /tmp/kelvara-packaging-XXXXXX)
trap 'chmod -R u+w "$WORK" 2>/dev/null; rm -rf "$WORK"' EXIT

fail() {
  echo "FAIL: $*"
  exit 1
}

# Installs the build into a scratch prefix, as a distribution's packaging would.
install_to() {
  cmake --install "$BUILD_DIR" --prefix "$1" >"$WORK/install.txt" 2>&1 \
    || { cat "$WORK/install.txt"; fail "cmake --install failed"; }
}

# Makes the .deb into the given folder and sets DEB to its path.
make_deb() {
  cpack -G DEB -B "$1" --config "$BUILD_DIR/CPackConfig.cmake" "${@:2}" >"$WORK/cpack.txt" 2>&1 \
    || { cat "$WORK/cpack.txt"; fail "cpack failed"; }
  DEB=$(ls -t "$1"/kelvara_*.deb | head -n1)
}

# Starts an installed launcher headless as a player with the given home and closes the game the normal way
# once it has loaded, which shows as its save file rewritten (a new file moved over the old one) at exit. A
# game closed while still loading writes nothing, so it is started again with more time.
play() {
  local launcher=$1 home=$2
  local save="$home/.local/share/kelvara/assets/save.bin" grace pid before i rc
  mkdir -p "$home"
  for grace in 0.5 1 2 4 8; do
    before=$(stat -c %i "$save" 2>/dev/null || echo none)
    (cd / && exec env -u XDG_DATA_HOME HOME="$home" SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software \
      SDL_AUDIODRIVER=dummy "$launcher" >"$WORK/game.txt" 2>&1) &
    pid=$!
    for i in $(seq 300); do
      [ -f "$save" ] && break
      kill -0 "$pid" 2>/dev/null || { cat "$WORK/game.txt"; fail "the installed game exited early"; }
      sleep 0.1
    done
    sleep "$grace"
    kill -TERM "$pid"
    # 143: the signal came before the game had set up SDL, which would have turned it into a quit request.
    rc=0
    wait "$pid" || rc=$?
    [ "$rc" -eq 0 ] || [ "$rc" -eq 143 ] || { cat "$WORK/game.txt"; fail "the installed game exited with $rc"; }
    [ "$(stat -c %i "$save" 2>/dev/null || echo none)" != "$before" ] && return 0
  done
  cat "$WORK/game.txt"
  fail "the installed game never wrote its save file"
}
