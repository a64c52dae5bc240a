#!/usr/bin/env bash
# Where the unpacked archive keeps its save, played under the suite's X server as a player (nobody, when run as
# root): beside the assets in a folder the player can write; in a folder they cannot, in their own
# $XDG_DATA_HOME/kelvara (~/.local/share/kelvara when unset), saying where on the first start only, and never
# writing into the unpacked folder.
X=1 source "$(dirname "$0")/lib.bash"
trap 'chmod -R u+w "$WORK" 2>/dev/null; cleanup' EXIT
chmod 755 "$WORK"

# Starts the archive's start script as the player with the given home and XDG_DATA_HOME (empty: unset), from
# an unrelated folder, waits for the save file it should make, and quits the game the normal way.
play_once() {
  local folder=$1 home=$2 data=$3 save=$4
  local env_args=(HOME="$home")
  [ -n "$data" ] && env_args+=(XDG_DATA_HOME="$data")
  (cd / && exec env -u XDG_DATA_HOME "${env_args[@]}" "${AS_PLAYER[@]}" "$folder/kelvara" >"$GAME_OUT" 2>"$WORK/stderr.txt") &
  GAME_PID=$!
  find_window 30
  wait_for 20 test -f "$save" || fail "no save file at $save"
  # The window size is applied once the save file is read or made: loading is over then.
  expect_size 700x508 "the first start"
  quit_game
  [ "$GAME_RC" -eq 0 ] || fail "the game exited with $GAME_RC"
  [ "$(stat -c %s "$save")" -eq 24 ] || fail "the save file $save is $(stat -c %s "$save") bytes after quitting, not 24"
}

# case | the folder can be written | XDG_DATA_HOME below the home | where the save goes, below the home
# ("FOLDER" is the unpacked folder's assets/)
CASES="usb-stick  yes  -     FOLDER
system     no   -     .local/share/kelvara/assets/save.bin
xdg        no   data  data/kelvara/assets/save.bin"

while read -r name writable data where; do
  echo "--- $name"
  home="$WORK/$name/home"
  player_home "$home"
  folder=$(unpack "$WORK/$name/unpacked")
  [ "$(id -u)" -ne 0 ] || chown -R 65534:65534 "$WORK/$name"
  [ "$writable" = yes ] || chmod -R a-w "$folder"
  [ "$data" = - ] && data="" || data="$home/$data"
  if [ "$where" = FOLDER ]; then save="$folder/assets/save.bin"; else save="$home/$where"; fi
  touch "$WORK/$name/before"
  sleep 1

  play_once "$folder" "$home" "$data" "$save"
  notices=$(grep -c "cannot be written" "$GAME_OUT" || true)
  if [ "$writable" = yes ]; then
    [ "$notices" -eq 0 ] || fail "$name: a notice of a folder that cannot be written: $(cat "$GAME_OUT")"
    [ ! -e "$home/.local/share/kelvara" ] || fail "$name: a per-player folder was made for a writable folder"
  else
    [ "$notices" -eq 1 ] || fail "$name: the first start printed the notice $notices times, not once"
    grep -qF "your save is kept in $save" "$GAME_OUT" || fail "$name: the notice does not name $save: $(head -n3 "$GAME_OUT")"
    changed=$(find "$folder" -newer "$WORK/$name/before" | head -n3)
    [ -z "$changed" ] || fail "$name: the game wrote into the folder the player cannot write: $changed"
    [ ! -e "$folder/assets/save.bin" ] || fail "$name: a save file in the unpacked folder"
    # Once the player's folder holds a save, later starts say nothing about it.
    cp "$save" "$WORK/$name/save.first"
    play_once "$folder" "$home" "$data" "$save"
    ! grep -q "cannot be written" "$GAME_OUT" || fail "$name: the notice came again on the second start"
    ! grep -qx "New file created!" "$GAME_OUT" || fail "$name: the second start did not find the first one's save"
  fi
  echo "$name: saved in ${save#$WORK/}: $(save_fields_of "$save")"
done <<<"$CASES"
echo "save places checked"
