#!/usr/bin/env bash
# A newcomer's first game: on a fresh clone, ./scripts/play builds the game alone (nothing of the tests,
# benchmarks or tools) and opens the Kelvara window, saying only what it does; a second run reuses that build.
source "$(dirname "$0")/lib/common.bash"

CLONE="$WORK/clone"
git clone --quiet "$REPO_ROOT" "$CLONE" || fail "cannot clone $REPO_ROOT"

# Starts ./scripts/play in the clone; it ends by running the game in its own place, so GAME_PID is the game.
start_play() {
  GAME_OUT="$WORK/play-$1.txt"
  (cd "$CLONE" && exec ./scripts/play >"$GAME_OUT" 2>&1) &
  GAME_PID=$!
}

# Only the script's own lines and the game's: nothing of CMake's or make's output on a normal run.
expect_quiet() {
  local noise
  noise=$(grep -E '^(-- |\[ *[0-9]+%\]|Scanning|Consolidate|Built target|make)' "$GAME_OUT" || true)
  [ -z "$noise" ] || fail "./scripts/play showed build output: $(head -n3 <<<"$noise")"
}

# --- First run: the game alone is built and starts -----------------------------------------------------------
start_play first
find_window 500  # the first build may take minutes on a loaded machine
quit_game
[ "$GAME_RC" -eq 0 ] || fail "the game exited with $GAME_RC"
grep -q "building the game for the first time" "$GAME_OUT" || fail "the first run did not say it was building"
grep -q "starting" "$GAME_OUT" || fail "the first run did not say it was starting the game"
expect_quiet

BUILD="$CLONE/build-play"
[ -x "$BUILD/kelvara" ] || fail "no kelvara in build-play/"
for option in KELVARA_TESTS KELVARA_BENCH KELVARA_TOOLS; do
  grep -qx "$option:BOOL=OFF" "$BUILD/CMakeCache.txt" || fail "build-play/ is configured with $option on"
done
# Every program built there: the game and nothing else (no test, benchmark or tool executables).
programs=$(find "$BUILD" -type f -perm -u+x -not -path '*/CMakeFiles/*' | while read -r f; do
  [ "$(head -c4 "$f" | od -An -c | tr -d ' ')" = '177ELF' ] && echo "${f#$BUILD/}"
done)
[ "$programs" = "kelvara" ] || fail "build-play/ holds other programs: $(echo "$programs" | xargs)"
[ ! -e "$CLONE/build" ] || fail "./scripts/play made build/, which belongs to ./scripts/test"

# --- Second run: nothing to rebuild ---------------------------------------------------------------------------
touch "$WORK/between"
sleep 1
start_play second
find_window 500
quit_game
[ "$GAME_RC" -eq 0 ] || fail "the game exited with $GAME_RC on the second run"
grep -q "building" "$GAME_OUT" && fail "the second run built again: $(cat "$GAME_OUT")"
grep -q "starting" "$GAME_OUT" || fail "the second run did not say it was starting the game"
expect_quiet
rebuilt=$(find "$BUILD" -newer "$WORK/between" \( -name '*.o' -o -name '*.a' -o -name kelvara \) | head -n3)
[ -z "$rebuilt" ] || fail "the second run rebuilt: $rebuilt"
echo "play checks passed"
