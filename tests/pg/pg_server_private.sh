#!/usr/bin/env bash
# The throwaway server's socket trusts its local users, so its folder must be
# closed to every other account: mode 0700, owned by the server's account,
# and a connection through it from another account refused.
set -euo pipefail
[ -n "${VELUNOR_PG_ENV:-}" ] && [ -f "$VELUNOR_PG_ENV" ] || {
    echo "no test server (VELUNOR_PG_ENV)" >&2
    exit 1
}
set -a
# shellcheck disable=SC1090
source "$VELUNOR_PG_ENV"
set +a

mode="$(stat -c %a "$VELUNOR_PG_SOCKET")"
owner="$(stat -c %U "$VELUNOR_PG_SOCKET")"
expected_owner="$(id -un)"
[ "$(id -u)" -eq 0 ] && expected_owner=postgres
[ "$mode" = 700 ] || { echo "socket folder $VELUNOR_PG_SOCKET has mode $mode, not 700" >&2; exit 1; }
[ "$owner" = "$expected_owner" ] || {
    echo "socket folder $VELUNOR_PG_SOCKET belongs to $owner, not $expected_owner" >&2
    exit 1
}
ls "$VELUNOR_PG_SOCKET"/.s.PGSQL.* >/dev/null || { echo "no socket in $VELUNOR_PG_SOCKET" >&2; exit 1; }

# Another account of the machine (only root can be one here).
if [ "$(id -u)" -eq 0 ]; then
    if runuser -u nobody -- "$VELUNOR_PG_BIN/pg_isready" -q -h "$VELUNOR_PG_SOCKET" -p "$PGPORT" \
        -U velunor -d postgres; then
        echo "the account nobody reached the server through $VELUNOR_PG_SOCKET" >&2
        exit 1
    fi
fi
echo "socket folder $VELUNOR_PG_SOCKET: $mode, $owner"
