# Shared by run.sh and test.sh: installs what is missing and builds the tree.
set -euo pipefail

ZD_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
ZD_BUILD="${ZD_BUILD:-$ZD_ROOT/build}"

say() { printf '==> %s\n' "$*"; }

# How many jobs a build and a test run use: CMAKE_BUILD_PARALLEL_LEVEL when
# set (a shared machine), else every core. test.sh's --jobs N sets it too.
zd_jobs() {
  local jobs="${CMAKE_BUILD_PARALLEL_LEVEL:-}"
  if [ -z "$jobs" ]; then
    nproc
  elif [[ "$jobs" =~ ^[1-9][0-9]*$ ]]; then
    echo "$jobs"
  else
    echo "CMAKE_BUILD_PARALLEL_LEVEL is no number of jobs: $jobs" >&2
    return 1
  fi
}

# Another install (unattended upgrades, a second shell) may hold the package
# lock: wait for it rather than give up at once.
APT_WAIT=(-o DPkg::Lock::Timeout=600)

# Debian packages: installed with apt-get only when one of them is missing.
ensure_packages() {
  local missing=()
  for pkg in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$pkg")
    fi
  done
  if [ ${#missing[@]} -eq 0 ]; then
    say "Debian packages present: $*"
    return
  fi
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "Need root or sudo to install: ${missing[*]}" >&2; exit 1; }
    sudo=(sudo)
  fi
  say "Installing Debian packages: ${missing[*]}"
  "${sudo[@]}" apt-get "${APT_WAIT[@]}" update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get "${APT_WAIT[@]}" install -y -qq --no-install-recommends \
    "${missing[@]}"
}

BUILD_PACKAGES=(build-essential cmake ninja-build pkg-config qt6-base-dev
  qt6-svg-dev libgl-dev fonts-liberation2 googletest libgtest-dev libgmock-dev libbenchmark-dev)
# dbus-run-session: every test that starts a window gets a session bus of its own.
BUILD_PACKAGES+=(dbus-daemon)
# Little CMS: the window tests measure how far apart two colours look.
BUILD_PACKAGES+=(liblcms2-dev)
# The history of games is an SQLite database.
BUILD_PACKAGES+=(libsqlite3-dev)
# The statistics window's plots.
BUILD_PACKAGES+=(qt6-charts-dev)
# The sound player: libpulse's asynchronous API, and libsndfile for the sound files.
BUILD_PACKAGES+=(libpulse-dev libsndfile1-dev)
# Qt Charts' CMake package asks for Qt OpenGL's.
BUILD_PACKAGES+=(libqt6opengl6-dev)

# configure_and_build BUILD_DIR [cmake options...]
configure_and_build() {
  local dir="$1"; shift
  say "Configuring $dir $*"
  cmake -S "$ZD_ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  local jobs
  jobs="$(zd_jobs)"
  say "Building $dir with $jobs jobs"
  cmake --build "$dir" --parallel "$jobs"
}

# build_and_start PROGRAM [ARGUMENTS...]: builds only what the programs need
# (no tests, no benchmarks) in $ZD_BUILD-play and starts PROGRAM from there.
build_and_start() {
  local program="$1"; shift
  ensure_packages "${BUILD_PACKAGES[@]}"
  local build="$ZD_BUILD-play"
  configure_and_build "$build" -DZD_BUILD_TESTS=OFF -DZD_BUILD_BENCH=OFF
  say "Starting $build/bin/$program $*"
  exec "$build/bin/$program" "$@"
}
