# Shared by scripts/run, scripts/test and scripts/bench: package install and build.
# Sourced, not run.

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${VELUNOR_BUILD_DIR:-$ROOT/build}"
INSTALL_DIR="$BUILD_DIR/bin"

# Debian packages the build, the tests and the demo need.
PACKAGES=(
    cmake g++ ninja-build pkg-config
    qt6-base-dev qt6-charts-dev libqt6opengl6-dev qt6-multimedia-dev qt6-tools-dev
    qt6-l10n-tools libqt6sql6-sqlite libqt6sql6-psql libpq-dev libsodium-dev postgresql
    libgl-dev libxcb1-dev libx11-dev
    fonts-dejavu-core
    xvfb xauth xdotool x11-utils imagemagick poppler-utils sox sqlite3 python3
)

# What the sanitizer build and the fuzz targets add: clang with its
# sanitizer and libFuzzer runtimes. Only scripts/test --sanitize and
# scripts/fuzz ask for them, so the ordinary build stays as lean as CI needs.
SANITIZE_PACKAGES=(clang libclang-rt-14-dev)
# What scripts/package and the install test add: CPack's dependency
# computation (dpkg-shlibdeps, file) and lintian.
PACKAGE_PACKAGES=(dpkg-dev file lintian)

SANITIZE_BUILD_DIR="${VELUNOR_SANITIZE_BUILD_DIR:-$ROOT/build-sanitize}"

# Installs PACKAGES and any packages named as arguments.
install_packages() {
    local missing=()
    local pkg
    for pkg in "${PACKAGES[@]}" "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" ||
            missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
        "${missing[@]}" </dev/null
}

build() {
    if [ ! -f "$BUILD_DIR/build.ninja" ]; then
        cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
    fi
    cmake --build "$BUILD_DIR" --parallel "$(nproc)"
}

# The build of scripts/test --sanitize and scripts/fuzz: clang with
# AddressSanitizer and UndefinedBehaviorSanitizer, and the fuzz targets, in a
# folder of its own. Arguments go to the build (--target fuzz).
build_sanitized() {
    if [ ! -f "$SANITIZE_BUILD_DIR/build.ninja" ]; then
        CC=clang CXX=clang++ cmake -S "$ROOT" -B "$SANITIZE_BUILD_DIR" -G Ninja \
            -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELUNOR_SANITIZE=ON -DVELUNOR_FUZZ=ON
    fi
    cmake --build "$SANITIZE_BUILD_DIR" --parallel "$(nproc)" "$@"
}

# Sanitizer settings for everything run from here on, child processes
# included. A report goes to a file in $1 as well as failing its process, so
# that a report of a program an end-to-end test starts is seen too, even
# when the test does not look at how the program ended.
sanitizer_environment() {
    local reports="${1:-}"
    local log=""
    [ -n "$reports" ] && log=":log_path=$reports/asan"
    export ASAN_OPTIONS="detect_leaks=1:check_initialization_order=1${log}"
    log=""
    [ -n "$reports" ] && log=":log_path=$reports/ubsan"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${log}"
    export LSAN_OPTIONS="suppressions=$ROOT/tests/sanitizers/lsan.supp:print_suppressions=0"
}

# A runtime folder of this account alone for what scripts/run starts:
# $XDG_RUNTIME_DIR, else /tmp/runtime-<uid> (made when missing), when it is
# a folder, not a link, that this account owns with mode 0700; otherwise a
# new one of our own. Sets RUNTIME_DIR, and RUNTIME_DIR_MADE=1 when the
# folder is ours to remove at the end.
private_runtime_dir() {
    local dir="${XDG_RUNTIME_DIR:-${TMPDIR:-/tmp}/runtime-$(id -u)}"
    RUNTIME_DIR_MADE=0
    [ -n "${XDG_RUNTIME_DIR:-}" ] || [ -e "$dir" ] || mkdir -m 700 "$dir" 2>/dev/null || true
    if [ -d "$dir" ] && [ ! -L "$dir" ] && [ "$(stat -c '%u %a' "$dir")" = "$(id -u) 700" ]; then
        RUNTIME_DIR="$dir"
    else
        RUNTIME_DIR="$(mktemp -d "${TMPDIR:-/tmp}/velunor-runtime.XXXXXX")"
        RUNTIME_DIR_MADE=1
    fi
}

# Starts a virtual X server on the first free display from :77 on, closed to
# the network (-nolisten tcp) and to every client without the cookie of the
# auth file AUTH (made anew), and waits until it answers. A display another
# server holds, or one that is still going away, is passed over. Sets
# XVFB_PID and exports DISPLAY and XAUTHORITY.
#   start_virtual_display AUTH
start_virtual_display() {
    local auth="$1" cookie n pid
    cookie="$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')"
    rm -f "$auth"
    (umask 077 && : >"$auth")
    for n in $(seq 77 176); do
        if [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; then
            continue
        fi
        xauth -q -f "$auth" add ":$n" MIT-MAGIC-COOKIE-1 "$cookie"
        Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp -auth "$auth" >/dev/null 2>&1 &
        pid=$!
        for _ in $(seq 100); do
            # Gone: another server took the display first.
            kill -0 "$pid" 2>/dev/null || break
            # Ours, and it answers.
            if [ "$(tr -d ' \n' 2>/dev/null <"/tmp/.X$n-lock")" = "$pid" ] &&
                DISPLAY=":$n" XAUTHORITY="$auth" xdpyinfo >/dev/null 2>&1; then
                XVFB_PID=$pid
                export DISPLAY=":$n" XAUTHORITY="$auth"
                return 0
            fi
            sleep 0.1
        done
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
        xauth -q -f "$auth" remove ":$n"
    done
    echo "No free display for a virtual X server (:77 to :176)." >&2
    return 1
}
