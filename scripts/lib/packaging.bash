# The steps the packagers share (scripts/package-windows, scripts/package-linux, scripts/package-web): each
# prints one line, keeps its own output in a log and shows that log only when it fails, naming the step and
# what to do.
#
# Sourced from the repository root after `packaging_start PLATFORM SCRIPT`, e.g. `packaging_start Windows
# ./scripts/package-windows`: PLATFORM is said after "for" in the messages, SCRIPT is what the player is told
# to run again.

packaging_start() {
  PACKAGING_PLATFORM=$1
  PACKAGING_SCRIPT=$2
  PACKAGING_LOG=$(mktemp)
  trap 'rm -f "$PACKAGING_LOG"' EXIT
}

# Runs a step with its output in the log; on failure says which step, what to do, and shows the log.
step() {
  local what=$1 advice=$2
  shift 2
  if ! "$@" >"$PACKAGING_LOG" 2>&1; then
    echo "Kelvara: $what failed. $advice"
    echo "---- output of that step ----"
    cat "$PACKAGING_LOG"
    exit 1
  fi
}

# Installs the Debian packages of scripts/packages that this build needs (scripts/deps --MARK) when any is missing.
need_packages() {
  local mark=$1
  ./scripts/deps "--$mark" --check >/dev/null && return 0
  echo "Kelvara: installing the packages the build for $PACKAGING_PLATFORM needs (scripts/packages; sudo may ask for your password)..."
  step "installing packages" "Check the network and apt's message below, then run $PACKAGING_SCRIPT again." \
    ./scripts/deps "--$mark"
}

# Builds SDL2, its companions and freetype for TARGET once (scripts/cross/libraries) and sets LIBRARY_PREFIX to
# the folder they are installed in.
need_libraries() {
  local target=$1
  if ./scripts/cross/libraries "$target" --built >"$PACKAGING_LOG" 2>&1; then
    echo "Kelvara: the libraries for $PACKAGING_PLATFORM are built already (kept in $(dirname "$(tail -n1 "$PACKAGING_LOG")"))."
  else
    echo "Kelvara: building SDL2, its companions and freetype for $PACKAGING_PLATFORM from Debian's sources (a few minutes, once)..."
    step "building the libraries for $PACKAGING_PLATFORM" \
      "Check apt-get source's and the build's messages below, then run $PACKAGING_SCRIPT again." \
      ./scripts/cross/libraries "$target"
  fi
  LIBRARY_PREFIX=$(tail -n1 "$PACKAGING_LOG")
}

# Configures and builds the game in BUILD with the CMake options given, building the targets named in the array
# BUILD_TARGETS (the game alone when it is unset).
build_game() {
  local build=$1
  shift
  # A build set up against libraries since rebuilt into another prefix still names the old one's files.
  if [ -f "$build/CMakeCache.txt" ] && ! grep -qF "$LIBRARY_PREFIX" "$build/CMakeCache.txt"; then
    rm -rf "$build"
  fi
  echo "Kelvara: building the game for $PACKAGING_PLATFORM into $build/..."
  step "setting up the build for $PACKAGING_PLATFORM" "Delete $build/ and run $PACKAGING_SCRIPT again." \
    cmake -S . -B "$build" "$@"
  step "building the game for $PACKAGING_PLATFORM" "Fix the error below and run $PACKAGING_SCRIPT again." \
    cmake --build "$build" --target "${BUILD_TARGETS[@]:-kelvara}" -j "$(nproc)"
}
