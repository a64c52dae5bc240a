# Shared steps for the whole-game checks: a scratch working directory, the real binary, its window.
# Sourced by tests/e2e/*.sh, which are called as: script.sh <kelvara binary> <repository root>. The binary
# may be the Windows game (kelvara.exe, unpacked from its zip), which is then run under Wine.
set -euo pipefail

KELVARA_BIN=$1
REPO_ROOT=$2

# 77 tells CTest the check was skipped: it needs the virtual X server that ./scripts/test starts.
if [ -z "${DISPLAY:-}" ]; then
  echo "skipped: no DISPLAY (run through ./scripts/test)"
  exit 77
fi
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
# A sanitized binary under X loads the OpenGL driver, whose leaks come from frames already unloaded at exit
# and cannot be told from ours; leaks are checked in the headless runs, invalid accesses and undefined
# behaviour still fail here.
if [[ $(ldd "$KELVARA_BIN" 2>/dev/null) == *libasan* ]]; then
  export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
fi

# The Windows game runs under Wine, from the folder it was unpacked in, with the assets that came with it.
windows_game() { [[ $KELVARA_BIN == *.exe ]]; }
if windows_game; then
  source "$REPO_ROOT/tests/wine/wine.bash"
  wine_prefix_ready || exit 1
fi

WORK=$(mktemp -d -t kelvara-e2e-XXXXXX)
GAME_PID=""
WM_PID=""
GAME_OUT="$WORK/stdout.txt"
WIN=""

cleanup() {
  if [ -n "$GAME_PID" ] && kill -0 "$GAME_PID" 2>/dev/null; then kill -KILL "$GAME_PID" 2>/dev/null || true; fi
  if [ -n "$WM_PID" ] && kill -0 "$WM_PID" 2>/dev/null; then
    # The next check on this display must find no manager, so its end is waited for (about 5 s at most).
    kill -TERM "$WM_PID" 2>/dev/null || true
    for _ in $(seq 50); do kill -0 "$WM_PID" 2>/dev/null || break; sleep 0.1; done
  fi
  rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  if [ -f "$GAME_OUT" ]; then echo "--- game output ---"; cat "$GAME_OUT"; echo; fi
  # A sanitizer's report or a crash is written to standard error; its end says what stopped the game.
  if [ -s "$WORK/stderr.txt" ]; then echo "--- end of the game's standard error ---"; tail -n 40 "$WORK/stderr.txt"; fi
  exit 1
}

# Links every asset into $WORK/assets except the names given (never the repository's save or settings file):
# the repository's, or those beside the Windows game.
make_assets() {
  mkdir -p "$WORK/assets"
  local f name skip from="$REPO_ROOT/assets"
  windows_game && from="$(dirname "$KELVARA_BIN")/assets"
  for f in "$from"/*; do
    name=$(basename "$f")
    [ "$name" = "save.bin" ] && continue
    [ "$name" = "settings.cfg" ] && continue
    skip=0
    for m in "$@"; do [ "$name" = "$m" ] && skip=1; done
    [ $skip -eq 1 ] || ln -s "$f" "$WORK/assets/$name"
  done
}

start_game() {
  if windows_game; then
    (cd "$WORK" && exec wine "$KELVARA_BIN" >"$GAME_OUT" 2>"$WORK/stderr.txt") &
  else
    (cd "$WORK" && exec "$KELVARA_BIN" >"$GAME_OUT" 2>"$WORK/stderr.txt") &
  fi
  GAME_PID=$!
}

# Waits for the game's window and sets WIN; fails after $1 seconds (default 20). While it makes its renderer,
# SDL shows a first window and replaces it with one fit for OpenGL (seen on this X server: 0x..02 shown and
# destroyed, 0x..08 kept), and on a loaded machine the first may still be up when looked for. So the newest
# window counts only once it has been there for five looks in a row, about half a second.
find_window() {
  newest_window_of "$GAME_PID" "${1:-20}" --name '^Kelvara$'
}

# find_window for one of several games at once, the one with process id $1: sets WIN; fails after $2 seconds
# (default 20).
find_window_of() {
  newest_window_of "$1" "${2:-20}" --all --pid "$1" --name '^Kelvara$'
}

# The newest visible window xdotool finds with the search arguments after the first two, once it has stayed
# the newest for five looks in a row: sets WIN. Fails when the game with process id $1 exits first, or after
# $2 seconds.
newest_window_of() {
  local pid=$1 seconds=$2 i candidate="" looks=0
  shift 2
  for i in $(seq $((seconds * 10))); do
    WIN=$(xdotool search --onlyvisible "$@" 2>/dev/null | sort -n | tail -n1 || true)
    if [ -n "$WIN" ] && [ "$WIN" = "$candidate" ]; then looks=$((looks + 1)); else looks=1; candidate=$WIN; fi
    [ -n "$WIN" ] && [ "$looks" -ge 5 ] && return 0
    kill -0 "$pid" 2>/dev/null || fail "the game $pid exited before showing its window"
    sleep 0.1
  done
  fail "no window of the game $pid appeared within $seconds s"
}

# The root names the manager's check window; a manager that has gone may leave the name behind, not the window.
wm_running() {
  local id
  id=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | awk '/window id/ {print $NF}')
  [ -n "$id" ] && xprop -id "$id" _NET_WM_NAME 2>/dev/null | grep -qi openbox
}

# A desktop's window manager, for checks of fullscreen and focus; it is ended with the check.
start_window_manager() {
  command -v openbox >/dev/null || fail "openbox is not installed (./scripts/deps installs it)"
  openbox --sm-disable >/dev/null 2>&1 &
  WM_PID=$!
  wait_for 10 wm_running || fail "openbox did not start"
}

# Waits for the game to exit by itself and sets GAME_RC; fails after about 20 s.
wait_game() {
  local i
  for i in $(seq 200); do
    if ! kill -0 "$GAME_PID" 2>/dev/null; then
      set +e; wait "$GAME_PID"; GAME_RC=$?; set -e
      GAME_PID=""
      # Windows' C library ends standard output's lines with a carriage return too.
      if windows_game; then sed -i 's/\r$//' "$GAME_OUT"; fi
      return 0
    fi
    sleep 0.1
  done
  fail "the game did not exit"
}

# SDL turns SIGTERM into a quit request, so this is an orderly shut-down. Wine ends a program at once on
# SIGTERM, so the Windows game is asked the Windows way, as a player closes it: Alt+F4 to its window.
quit_game() {
  if windows_game; then
    xdotool key --window "$WIN" alt+F4
  else
    kill -TERM "$GAME_PID"
  fi
  wait_game
}

# Retries a check for up to $1 seconds, so a slow, loaded machine is given time instead of failing.
wait_for() {
  local deadline=$((SECONDS + $1))
  shift
  while [ "$SECONDS" -lt "$deadline" ]; do
    "$@" && return 0
    sleep 0.1
  done
  "$@"
}

window_size() {
  local info
  # Called inside $(...), where only standard error reaches the log.
  info=$(xwininfo -id "$WIN" 2>&1) || { fail "the game's window $WIN is gone: $info"; } >&2
  awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}' <<<"$info"
}

key() { xdotool key --window "$WIN" "$@"; sleep 0.3; }

size_is() { [ "$(window_size)" = "$1" ]; }

# Loading and key presses resize the window a moment later: a size is given 15 s to arrive.
expect_size() {
  wait_for 15 size_is "$1" || fail "window is $(window_size), expected $1 ($2)"
}

# Six little-endian 32-bit fields of a save file as signed decimals.
save_fields_of() { od -An -t d4 -v "$1" | xargs; }

# Pixels of the text colour (56, 87, 127) in a band across the middle of the window, half its width and a
# tenth of its height: the name entry's heading shows there, and the slope has no such colour.
text_pixels_in_middle() {
  local size w h
  size=$(window_size); w=${size%x*}; h=${size#*x}
  /usr/bin/import -window "$WIN" -crop "$((w / 2))x$((h / 10))+$((w / 4))+$((h / 2 - h / 20))" -depth 8 txt:- 2>/dev/null \
    | grep -ci "#38577F" || true
}

name_entry_shown() { [ "$(text_pixels_in_middle)" -ge 100 ]; }

# A rider left alone in his lane meets a rock, tree, rail or stream within seconds; a run that scored then
# opens the name entry, whose heading is what text_pixels_in_middle sees.
wait_for_name_entry() {
  wait_for 60 name_entry_shown || fail "the run did not end in a crash within about a minute"
}

# Waits until two screenshots in a row agree and show the art; leaves the picture in $1.png.
settled_shot() {
  local i
  /usr/bin/import -window "$WIN" -depth 8 "$WORK/$1.png" 2>/dev/null
  for i in $(seq 50); do
    sleep 0.2
    /usr/bin/import -window "$WIN" -depth 8 "$WORK/$1-next.png" 2>/dev/null
    if [ "$(/usr/bin/identify -format '%k' "$WORK/$1-next.png")" -gt 100 ] &&
      [ "$(/usr/bin/compare -metric AE "$WORK/$1.png" "$WORK/$1-next.png" null: 2>&1 || true)" = "0" ]; then
      return 0
    fi
    mv "$WORK/$1-next.png" "$WORK/$1.png"
  done
  fail "the picture of $1 never settled"
}
