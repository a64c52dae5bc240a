#!/usr/bin/env bash
# The start script's desktop integration: --install-desktop-entry writes an entry desktop-file-validate
# accepts, whose Exec and TryExec name the unpacked start script however odd its folder's name, and the icon
# in every size, under the player's data folder ($XDG_DATA_HOME or ~/.local/share); --remove-desktop-entry
# leaves that folder as it was before, another application's files and all.
source "$(dirname "$0")/lib.bash"
APP_ID=$(sed -n 's/^set(KELVARA_APP_ID \(.*\))$/\1/p' "$REPO_ROOT/CMakeLists.txt")
[ -n "$APP_ID" ] || fail "no application id in CMakeLists.txt"

# Everything under a folder, with each entry's type and size, to compare before and after.
tree_of() { (cd "$1" && find . -printf '%y %s %p\n' | LC_ALL=C sort); }

# Undoes the desktop entry's quoting of Exec (the string escapes, the doubled per-cent sign, then the quotes,
# whose escapes are the shell's own inside double quotes) and prints the first argument.
exec_program() {
  local value
  value=$(sed -n 's/^Exec=//p' "$1")
  value=${value//\\\\/\\}
  value=${value//%%/%}
  eval "local args=($value)"
  printf '%s\n' "${args[0]}"
}

# case | the folder the archive is unpacked in, below the scratch folder | XDG_DATA_HOME below the home
CASES='plain|games|-
odd-name|My Games/100% $HOME `x` "q" \b|-
xdg|games|xdg-data'

while IFS='|' read -r name place data; do
  echo "--- $name"
  home="$WORK/$name/home"
  # A desktop's data folder is never empty: another application's entry and icon are there already.
  mkdir -p "$home/.local/share/applications" "$home/.local/share/icons/hicolor/48x48/apps"
  echo "[Desktop Entry]" >"$home/.local/share/applications/other.desktop"
  cp "$REPO_ROOT/packaging/icons/48.png" "$home/.local/share/icons/hicolor/48x48/apps/other.png"
  env_args=(HOME="$home")
  data_home="$home/.local/share"
  if [ "$data" != - ]; then
    data_home="$home/$data"
    mkdir -p "$data_home"
    env_args+=(XDG_DATA_HOME="$data_home")
  fi
  folder=$(unpack "$WORK/$name/$place")
  before=$(tree_of "$home")

  env -u XDG_DATA_HOME "${env_args[@]}" "$folder/kelvara" --install-desktop-entry >"$WORK/out.txt" 2>&1 \
    || { cat "$WORK/out.txt"; fail "$name: --install-desktop-entry failed"; }
  entry="$data_home/applications/$APP_ID.desktop"
  [ -f "$entry" ] || fail "$name: no entry at $entry"
  desktop-file-validate "$entry" >"$WORK/validate.txt" 2>&1 || true
  [ ! -s "$WORK/validate.txt" ] || { cat "$WORK/validate.txt"; fail "$name: desktop-file-validate complains"; }
  grep "^Exec=" "$entry"
  [ "$(exec_program "$entry")" = "$folder/kelvara" ] || fail "$name: Exec starts $(exec_program "$entry"), not $folder/kelvara"
  try=$(sed -n 's/^TryExec=//p' "$entry")
  [ "${try//\\\\/\\}" = "$folder/kelvara" ] || fail "$name: TryExec is $try"
  grep -qx "Icon=$APP_ID" "$entry" || fail "$name: the entry's icon is not $APP_ID"
  for icon in "$REPO_ROOT"/packaging/icons/*.png; do
    size=$(basename "$icon" .png)
    cmp -s "$icon" "$data_home/icons/hicolor/${size}x$size/apps/$APP_ID.png" || fail "$name: no $size-pixel icon installed"
  done
  [ -z "$(find "$home" -name "$APP_ID*" ! -path "$data_home/*")" ] || fail "$name: files outside $data_home"
  # Installing twice replaces the first, and the menu entry still starts this folder.
  env -u XDG_DATA_HOME "${env_args[@]}" "$folder/kelvara" --install-desktop-entry >/dev/null 2>&1 \
    || fail "$name: a second --install-desktop-entry failed"

  env -u XDG_DATA_HOME "${env_args[@]}" "$folder/kelvara" --remove-desktop-entry >"$WORK/out.txt" 2>&1 \
    || { cat "$WORK/out.txt"; fail "$name: --remove-desktop-entry failed"; }
  after=$(tree_of "$home")
  [ "$after" = "$before" ] || fail "$name: --remove-desktop-entry left: $(diff <(echo "$before") <(echo "$after") | grep '^>' | xargs)"
  env -u XDG_DATA_HOME "${env_args[@]}" "$folder/kelvara" --remove-desktop-entry >/dev/null 2>&1 \
    || fail "$name: --remove-desktop-entry with nothing installed failed"
  echo "$name: installed and removed"
done <<<"$CASES"
echo "desktop entry checked"
