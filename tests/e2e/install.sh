#!/usr/bin/env bash
# The installed game, played as a player would: install into a scratch prefix in the games layout, start the
# launcher the desktop entry names, play a run to a high score, and find the save file in the player's own folder and never in the
# installed tree. A second player keeps a score of their own, the player's links follow an update of the
# installed files, and the .deb and .tar.gz hold the same tree and start the game.
source "$(dirname "$0")/lib/common.bash"

BUILD_DIR=$(dirname "$KELVARA_BIN")
PREFIX="$WORK/prefix"
APP_ID=$(sed -n 's/^set(KELVARA_APP_ID \(.*\))$/\1/p' "$REPO_ROOT/CMakeLists.txt")
[ -n "$APP_ID" ] || fail "no application id in CMakeLists.txt"
ASSETS="$PREFIX/share/games/kelvara/assets"

# The installed tree is made read-only below; put write access back so the scratch folder can be removed.
trap 'chmod -R u+w "$WORK" 2>/dev/null; cleanup' EXIT

# The window shows before loading ends; the save file is read or created last. Waits about 20 s for it.
wait_for_file() {
  local i
  for i in $(seq 200); do
    [ -f "$1" ] && return 0
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game exited before writing $1"
    sleep 0.1
  done
  fail "$1 did not appear"
}

# --- Install -------------------------------------------------------------------------------------------------
cmake --install "$BUILD_DIR" --prefix "$PREFIX" >"$WORK/install.txt" 2>&1 \
  || { cat "$WORK/install.txt"; fail "cmake --install failed"; }
touch "$WORK/installed"

[ -x "$PREFIX/games/kelvara" ] || fail "no launcher in games/"
[ ! -e "$PREFIX/bin" ] || fail "something was installed in bin/ instead of games/"
[ -x "$PREFIX/libexec/kelvara/kelvara" ] || fail "no game executable in libexec/kelvara/"
expected=$(cd "$REPO_ROOT/assets" && ls | grep -vx -e save.bin -e settings.cfg)
installed=$(cd "$ASSETS" && ls -A)
[ "$installed" = "$expected" ] || fail "installed assets differ from the repository's: $(diff <(echo "$expected") <(echo "$installed") | xargs)"

# The menu icon in every hicolor size, each picture as large as the folder it is in says.
icons=$(cd "$PREFIX/share/icons/hicolor" && ls -d */apps/"$APP_ID".png | wc -l)
[ "$icons" -ge 6 ] || fail "only $icons hicolor icon sizes installed"
for icon in "$PREFIX"/share/icons/hicolor/*/apps/"$APP_ID".png; do
  folder=$(basename "$(dirname "$(dirname "$icon")")")
  size=$(/usr/bin/identify -format '%wx%h' "$icon")
  [ "$size" = "$folder" ] || fail "icon in $folder is $size"
done

entry="$PREFIX/share/applications/$APP_ID.desktop"
[ -f "$entry" ] || fail "no desktop entry"
[ "$(head -n1 "$entry")" = "[Desktop Entry]" ] || fail "the desktop entry has no [Desktop Entry] group first"
for field in "Type=Application" "Name=Kelvara" "Icon=$APP_ID" "Terminal=false" "TryExec=$PREFIX/games/kelvara" \
             "StartupWMClass=$APP_ID"; do
  grep -qxF "$field" "$entry" || fail "the desktop entry lacks $field"
done
grep -q '^Categories=.*Game;' "$entry" || fail "the desktop entry is not in the Game category"
# The entry quotes the launcher's path the way a shell would; start the game exactly through it.
exec_line=$(sed -n 's/^Exec=//p' "$entry")
eval "launch=($exec_line)"
[ "${launch[0]}" = "$PREFIX/games/kelvara" ] || fail "the desktop entry starts ${launch[0]}"

# Players cannot write to an installed copy. Root can write anywhere, so as root the players are nobody.
chmod -R a-w "$PREFIX"
as_player=()
if [ "$(id -u)" -eq 0 ]; then
  as_player=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  chmod 755 "$WORK"
fi
new_home() {
  mkdir -p "$1"
  [ "$(id -u)" -ne 0 ] || chown 65534:65534 "$1"
}

# Starts a command as a player with the given HOME and optional XDG_DATA_HOME, from an unrelated folder.
start_player() {
  local home=$1 data=$2
  shift 2
  local env_args=(HOME="$home")
  [ -n "$data" ] && env_args+=(XDG_DATA_HOME="$data")
  (cd / && exec env -u XDG_DATA_HOME "${env_args[@]}" "${as_player[@]}" "$@" >"$GAME_OUT" 2>"$WORK/stderr.txt") &
  GAME_PID=$!
}

# --- First player: a run to a high score --------------------------------------------------------------------
HOME1="$WORK/home1"
new_home "$HOME1"
OWN1="$HOME1/.local/share/kelvara"
SAVE1="$OWN1/assets/save.bin"
start_player "$HOME1" "" "${launch[@]}"
find_window
# Desktops match the running window to its menu entry by the window's class.
wm_class=$(xprop -id "$WIN" WM_CLASS)
[[ $wm_class == *"\"$APP_ID\""* ]] || fail "the window's class is $wm_class, not $APP_ID"
wait_for_file "$SAVE1"
sleep 0.5
[ ! -L "$SAVE1" ] || fail "no save file of the player's own in $OWN1/assets"
[ "$(stat -c %s "$SAVE1")" -eq 8 ] || fail "the new save file is not 8 bytes"
expect_size 700x508 "first start"
key 2
expect_size 1100x799 "key 2"
key Return
key space
sleep 0.9
key space
wait_for_name_entry
xdotool type --window "$WIN" abc
sleep 0.3
key Return
sleep 0.5
quit_game
[ "$GAME_RC" -eq 0 ] || fail "exit code $GAME_RC"
grep -qx "New file created!" "$GAME_OUT" || fail "no notice of the new save file"
[ "$(stat -c %s "$SAVE1")" -eq 24 ] || fail "the save file is not 24 bytes after quitting"
read -r size score c1 c2 c3 _ <<<"$(save_fields_of "$SAVE1")"
[ "$size" -eq 1 ] || fail "saved size $size, expected 1 (medium)"
[ "$score" -gt 0 ] || fail "no high score was saved: $(save_fields_of "$SAVE1")"
[ "$c1 $c2 $c3" = "65 66 67" ] || fail "saved name is $c1 $c2 $c3, expected A B C"
echo "first player scored $score"

# Nothing landed in or changed under the installed tree.
changed=$(find "$PREFIX" -newer "$WORK/installed" | head -n3)
[ -z "$changed" ] || fail "the game changed the installed tree: $changed"
# Besides the save file, the player's assets/ holds only links to the installed files, one per file.
for f in "$OWN1"/assets/*; do
  [ "$f" = "$SAVE1" ] && continue
  [ -L "$f" ] || fail "$(basename "$f") in the player's folder is not a link"
  [ "$(readlink "$f")" = "$ASSETS/$(basename "$f")" ] \
    || fail "$(basename "$f") links to $(readlink "$f")"
done
[ "$(ls "$OWN1/assets" | grep -vx -e save.bin -e settings.cfg)" = "$expected" ] || fail "the player's links do not match the installed assets"
cp "$SAVE1" "$WORK/save1.before"

# --- Second player: a folder and a score of their own, under XDG_DATA_HOME -----------------------------------
HOME2="$WORK/home2"
new_home "$HOME2"
SAVE2="$HOME2/data/kelvara/assets/save.bin"
start_player "$HOME2" "$HOME2/data" "${launch[@]}"
find_window
wait_for_file "$SAVE2"
sleep 0.5
expect_size 700x508 "second player's first start"
quit_game
[ "$(stat -c %s "$SAVE2")" -eq 24 ] || fail "the second player's save file is not 24 bytes"
[ "$(save_fields_of "$SAVE2" | cut -d' ' -f1-2)" = "0 0" ] || fail "the second player starts with a score: $(save_fields_of "$SAVE2")"
[ ! -e "$HOME2/.local/share/kelvara" ] || fail "XDG_DATA_HOME was ignored"
cmp -s "$SAVE1" "$WORK/save1.before" || fail "the second player changed the first player's save file"

# --- An update adds and removes installed files; the first player's links follow, the save file stays -------
chmod u+w "$ASSETS"
cp "$ASSETS/rock.png" "$ASSETS/added.png"
rm "$ASSETS/font-OFL.txt"
chmod u-w "$ASSETS"
echo "the player's own note" >"$OWN1/assets/notes.txt"
[ "$(id -u)" -ne 0 ] || chown 65534:65534 "$OWN1/assets/notes.txt"
start_player "$HOME1" "" "${launch[@]}"
find_window
expect_size 1100x799 "the first player's saved size"
quit_game
[ "$(readlink "$OWN1/assets/added.png")" = "$ASSETS/added.png" ] || fail "a file added by the update was not linked"
[ ! -e "$OWN1/assets/font-OFL.txt" ] && [ ! -L "$OWN1/assets/font-OFL.txt" ] || fail "a file removed by the update is still linked"
[ -f "$OWN1/assets/notes.txt" ] && [ ! -L "$OWN1/assets/notes.txt" ] || fail "the launcher removed the player's own file"
cmp -s "$SAVE1" "$WORK/save1.before" || fail "the high score or window size was not kept: $(save_fields_of "$SAVE1")"

# --- The packages: the same tree in both, and the game starts from it ---------------------------------------
cpack -G "DEB;TGZ" -B "$WORK/pkg" --config "$BUILD_DIR/CPackConfig.cmake" >"$WORK/cpack.txt" 2>&1 \
  || { cat "$WORK/cpack.txt"; fail "cpack failed"; }
deb=$(ls "$WORK"/pkg/kelvara_*.deb)
tgz=$(ls "$WORK"/pkg/kelvara-*.tar.gz)
dpkg-deb -f "$deb" Depends | grep -q "libsdl2-mixer-2.0-0" || fail "the .deb does not depend on the mixer library"
deb_files=$(dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./||; s|/$||' | grep . | sort)
tgz_files=$(tar -tzf "$tgz" | sed 's|^[^/]*/||; s|/$||' | grep . | sort)
[ "$deb_files" = "$tgz_files" ] || fail "the .deb and the .tar.gz differ: $(diff <(echo "$deb_files") <(echo "$tgz_files") | head -n5 | xargs)"
grep -qx "usr/games/kelvara" <<<"$deb_files" || fail "the .deb has no usr/games/kelvara"
grep -q "save.bin" <<<"$deb_files" && fail "the .deb ships a save file"
mkdir "$WORK/unpacked"
dpkg-deb -x "$deb" "$WORK/unpacked"
grep -qx 'Exec="/usr/games/kelvara"' "$WORK/unpacked/usr/share/applications/$APP_ID.desktop" \
  || fail "the packaged desktop entry does not start /usr/games/kelvara"
chmod -R a-w "$WORK/unpacked"
HOME3="$WORK/home3"
new_home "$HOME3"
start_player "$HOME3" "" "$WORK/unpacked/usr/games/kelvara"
find_window
wait_for_file "$HOME3/.local/share/kelvara/assets/save.bin"
quit_game
[ "$(stat -c %s "$HOME3/.local/share/kelvara/assets/save.bin")" -eq 24 ] || fail "the packaged game wrote no save file"
echo "install checks passed"
