#!/usr/bin/env bash
# The Windows game hides the console window it is started with. Started as Explorer starts a console
# program, with a console of its own (Wine's start opens one, an X window titled with the program's path),
# the game's window shows and the console's does not.
#   console.sh <kelvara.exe> <repository root> <Linux kelvara binary, unused>
source "$(dirname "$0")/../e2e/lib/common.bash"

console_window() { xdotool search --name 'kelvara\.exe$' 2>/dev/null | head -n1; }
console_made() { [ -n "$(console_window)" ]; }

make_assets
# start /wait lasts as long as the game, and gives back its exit code.
(cd "$WORK" && exec wine start /wait "$(windows_path "$KELVARA_BIN")" >"$GAME_OUT" 2>"$WORK/stderr.txt") &
GAME_PID=$!
find_window
# The game is a process of its own beside start's; should the check fail, it is ended with the rest.
GAME_ITSELF=$(xdotool getwindowpid "$WIN")
end_game_itself() {
  cleanup
  if kill -0 "$GAME_ITSELF" 2>/dev/null; then kill -KILL "$GAME_ITSELF" 2>/dev/null || true; fi
}
trap end_game_itself EXIT
# Without a console the check would prove nothing.
wait_for 10 console_made || fail "the game was given no console window"
console=$(console_window)
# The game hid it at its very start, before its own window came up; it stays hidden while the game runs.
sleep 1
state=$(xwininfo -id "$console" | awk '/Map State:/ {print $3}')
[ "$state" != "IsViewable" ] || fail "the console window $console is visible ($state)"
echo "console window $console: $state; game window $WIN: $(xwininfo -id "$WIN" | awk '/Map State:/ {print $3}')"
quit_game
[ "$GAME_RC" -eq 0 ] || fail "exit code $GAME_RC"
[ "$(stat -c %s "$WORK/assets/save.bin")" -eq 24 ] || fail "the game did not save at quit"
echo "console checks passed"
