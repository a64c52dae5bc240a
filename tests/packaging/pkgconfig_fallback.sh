#!/usr/bin/env bash
# A distribution whose SDL2 libraries ship no CMake package files, only pkg-config ones: with the CMake
# packages hidden, the game still configures, builds, links every library, installs in the plain (non-games)
# layout under a prefix with a space in it, and its launcher starts it.
source "$(dirname "$0")/lib.bash"

FALLBACK="$WORK/build"
hidden=()
for lib in SDL2 SDL2_image SDL2_ttf SDL2_mixer; do hidden+=("-DCMAKE_DISABLE_FIND_PACKAGE_$lib=ON"); done
cmake -S "$SOURCE_DIR" -B "$FALLBACK" -DCMAKE_BUILD_TYPE=Release -DKELVARA_TESTS=OFF -DKELVARA_BENCH=OFF \
  -DKELVARA_TOOLS=OFF -DKELVARA_GAMES_LAYOUT=OFF "${hidden[@]}" >"$WORK/configure.txt" 2>&1 \
  || { cat "$WORK/configure.txt"; fail "configuring with the CMake packages hidden failed"; }
for lib in SDL2 SDL2_image SDL2_ttf SDL2_mixer; do
  grep -q -- "-- $lib: found through pkg-config" "$WORK/configure.txt" \
    || { cat "$WORK/configure.txt"; fail "$lib was not found through pkg-config"; }
done

cmake --build "$FALLBACK" --target kelvara -j 2 >"$WORK/build.txt" 2>&1 \
  || { cat "$WORK/build.txt"; fail "building with the pkg-config fallback failed"; }
libraries=$(ldd "$FALLBACK/kelvara")
for lib in libSDL2-2.0 libSDL2_image-2.0 libSDL2_ttf-2.0 libSDL2_mixer-2.0; do
  grep -q "$lib\.so" <<<"$libraries" || fail "the game is not linked with $lib"
done

PREFIX="$WORK/a prefix"
cmake --install "$FALLBACK" --prefix "$PREFIX" >"$WORK/install.txt" 2>&1 \
  || { cat "$WORK/install.txt"; fail "installing the fallback build failed"; }
[ -x "$PREFIX/bin/kelvara" ] || fail "no launcher in bin/ in the plain layout"
[ -f "$PREFIX/share/kelvara/assets/font.ttf" ] || fail "no assets in share/kelvara/ in the plain layout"
play "$PREFIX/bin/kelvara" "$WORK/home"
echo "pkg-config fallback checks passed"
