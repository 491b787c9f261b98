#!/usr/bin/env bash
# What scripts/run takes from scripts/lib.sh to start the program without a
# desktop: a runtime folder of this account alone, and a virtual X server
# that only holders of its cookie reach, on a display of its own, answering
# when the function returns.
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib.sh"

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

work="$(mktemp -d)"
servers=()
cleanup() {
    local pid
    for pid in "${servers[@]}"; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT
me="$(id -u)"

private() {
    [ -d "$1" ] && [ ! -L "$1" ] && [ "$(stat -c '%u %a' "$1")" = "$me 700" ]
}

# --- The runtime folder, each case: what is there, whether it is taken.
runtime_case() {
    local name="$1" setup="$2" taken="$3" from_env="$4"
    local tmp="$work/$name"
    mkdir -p "$tmp"
    local dir="$tmp/runtime-$me"
    [ "$from_env" = env ] && dir="$tmp/xdg"
    case "$setup" in
    missing) ;;
    private) mkdir -m 700 "$dir" ;;
    open) mkdir -m 777 "$dir" && chmod 777 "$dir" ;;
    group) mkdir -m 750 "$dir" ;;
    link) mkdir -m 700 "$tmp/elsewhere" && ln -s "$tmp/elsewhere" "$dir" ;;
    file) : >"$dir" ;;
    other)
        [ "$me" -eq 0 ] || return 0 # only root can give a folder away
        mkdir -m 700 "$dir" && chown 65534:65534 "$dir"
        ;;
    esac
    (
        unset XDG_RUNTIME_DIR
        [ "$from_env" = env ] && export XDG_RUNTIME_DIR="$dir"
        export TMPDIR="$tmp"
        private_runtime_dir
        if [ "$taken" = yes ]; then
            [ "$RUNTIME_DIR" = "$dir" ] && [ "$RUNTIME_DIR_MADE" = 0 ] ||
                { echo "runtime $name: $RUNTIME_DIR instead of $dir" >&2; exit 1; }
        else
            [ "$RUNTIME_DIR" != "$dir" ] && [ "$RUNTIME_DIR_MADE" = 1 ] ||
                { echo "runtime $name: took $dir" >&2; exit 1; }
        fi
        private "$RUNTIME_DIR" || { echo "runtime $name: $RUNTIME_DIR is not private" >&2; exit 1; }
    ) || fail "runtime folder: $name"
}

runtime_case "missing, made private" missing yes default
runtime_case "ours, 0700" private yes default
runtime_case "open to others" open no default
runtime_case "readable by the group" group no default
runtime_case "a link" link no default
runtime_case "a file" file no default
runtime_case "another account's" other no default
runtime_case "XDG_RUNTIME_DIR private" private yes env
runtime_case "XDG_RUNTIME_DIR open to others" open no env
runtime_case "XDG_RUNTIME_DIR another account's" other no env

# --- Two virtual X servers at once: each on a display of its own, each
# answering at once to its cookie and to nobody without it, neither on TCP.
displays=()
for i in 1 2; do
    unset DISPLAY XAUTHORITY
    if ! start_virtual_display "$work/xauth-$i"; then
        fail "no virtual display $i"
        continue
    fi
    servers+=("$XVFB_PID")
    displays+=("$DISPLAY")
    n="${DISPLAY#:}"
    xdpyinfo >/dev/null 2>&1 || fail "$DISPLAY does not answer with its cookie"
    [ "$(stat -c %a "$XAUTHORITY")" = 600 ] || fail "$XAUTHORITY is not private"
    XAUTHORITY=/dev/null xdpyinfo >/dev/null 2>&1 && fail "$DISPLAY answers without the cookie"
    (exec 3<>"/dev/tcp/127.0.0.1/$((6000 + n))") 2>/dev/null && fail "$DISPLAY listens on TCP"
done
[ "${#displays[@]}" = 2 ] && [ "${displays[0]}" != "${displays[1]}" ] ||
    fail "the two servers share a display: ${displays[*]}"

if [ "$failures" -ne 0 ]; then
    echo "$failures failures" >&2
    exit 1
fi
echo "runtime folder and virtual display: all cases pass"
