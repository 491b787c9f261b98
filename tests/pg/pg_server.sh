#!/usr/bin/env bash
# A throwaway PostgreSQL server for the tests and the benchmarks: a private
# cluster in a temporary folder, on a free loopback port, stopped and removed
# afterwards. No server of the machine is touched.
#
#   pg_server.sh start ENVFILE   starts a cluster and writes ENVFILE, a file
#                                of KEY=VALUE lines: PGHOST, PGPORT, PGUSER,
#                                PGDATABASE, PGPASSFILE, VELUNOR_PG_DIR,
#                                VELUNOR_PG_SOCKET, VELUNOR_PG_BIN,
#                                VELUNOR_PG_CA (the CA file, when TLS)
#   pg_server.sh stop ENVFILE    stops that cluster and removes its folder
#   pg_server.sh halt ENVFILE    stops the server, keeping the cluster
#   pg_server.sh resume ENVFILE  starts the kept cluster again, same port
#
# The server refuses to run as root: under root it runs as the account the
# postgresql package made ("postgres"). Clients log in over TCP as the role
# "velunor" with a password, which they find in the cluster's own libpq
# password file (PGPASSFILE), as a clinic's workstations would. The socket
# trusts its local users, for set-up only: it lies in the cluster folder,
# which only the server's account (and root) may enter, so that no other
# account of the machine reaches the server through it.
#
# Over TCP the server speaks TLS only (hostssl lines), with a certificate
# for the name "localhost" (not for the address 127.0.0.1) signed by a CA
# the script makes for the cluster: clients that verify the server give
# sslrootcert=VELUNOR_PG_CA and host=localhost. VELUNOR_PG_TLS=off at start
# makes a server without TLS instead (host lines), as an old server would be.
set -euo pipefail

action="${1:-}"
envfile="${2:-}"
[ -n "$action" ] && [ -n "$envfile" ] || {
    echo "usage: $0 start|stop|halt|resume ENVFILE" >&2
    exit 2
}

bindir() {
    local dir
    for dir in /usr/lib/postgresql/*/bin; do
        [ -x "$dir/initdb" ] && { echo "$dir"; return 0; }
    done
    echo "pg_server.sh: no PostgreSQL server installed (Debian package postgresql)" >&2
    return 1
}

# Runs a server program as the account that owns the cluster.
as_owner() {
    if [ "$(id -u)" -eq 0 ]; then
        runuser -u postgres -- "$@"
    else
        "$@"
    fi
}

free_port() {
    python3 - <<'PY'
import socket
s = socket.socket()
s.bind(("127.0.0.1", 0))
print(s.getsockname()[1])
s.close()
PY
}

load_env() {
    [ -f "$envfile" ] || { echo "pg_server.sh: $envfile: no such cluster" >&2; exit 1; }
    # shellcheck disable=SC1090
    set -a; source "$envfile"; set +a
}

start_server() {
    as_owner "$VELUNOR_PG_BIN/pg_ctl" -D "$VELUNOR_PG_DIR/data" -l "$VELUNOR_PG_DIR/server.log" \
        -w -t 60 -o "-p $PGPORT -k $VELUNOR_PG_SOCKET -c listen_addresses=127.0.0.1" start >/dev/null
}

case "$action" in
start)
    bin="$(bindir)"
    dir="$(mktemp -d /tmp/velunor-pg.XXXXXX)"
    chmod 700 "$dir"
    [ "$(id -u)" -eq 0 ] && chown postgres: "$dir"
    password="velunor-$RANDOM$RANDOM"
    printf '%s\n' "$password" >"$dir/pwfile"
    [ "$(id -u)" -eq 0 ] && chown postgres: "$dir/pwfile"
    as_owner "$bin/initdb" -D "$dir/data" -U velunor --pwfile="$dir/pwfile" -E UTF8 \
        --locale=C.UTF-8 --auth-local=trust --auth-host=scram-sha-256 --no-sync >/dev/null
    rm -f "$dir/pwfile"
    if [ "${VELUNOR_PG_TLS:-on}" = off ]; then
        ca=""
        hba_type=host
        printf 'ssl = off\n' >>"$dir/data/postgresql.conf"
    else
        # A CA of the cluster's own, and the server's key and certificate
        # signed by it for the name localhost only.
        ca="$dir/ca.crt"
        openssl req -x509 -new -nodes -days 3 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 \
            -subj "/CN=Velunor test CA" -addext "basicConstraints=critical,CA:TRUE" \
            -addext "keyUsage=critical,keyCertSign,cRLSign" \
            -keyout "$dir/ca.key" -out "$ca" 2>/dev/null
        openssl req -new -nodes -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 \
            -subj "/CN=localhost" -keyout "$dir/data/server.key" -out "$dir/server.csr" 2>/dev/null
        printf '%s\n' "subjectAltName=DNS:localhost" "basicConstraints=CA:FALSE" \
            "keyUsage=critical,digitalSignature,keyEncipherment" "extendedKeyUsage=serverAuth" \
            >"$dir/server.ext"
        openssl x509 -req -in "$dir/server.csr" -CA "$ca" -CAkey "$dir/ca.key" -CAcreateserial \
            -days 3 -extfile "$dir/server.ext" -out "$dir/data/server.crt" 2>/dev/null
        rm -f "$dir/ca.key" "$dir/server.csr" "$dir/server.ext" "$dir/ca.srl"
        chmod 600 "$dir/data/server.key"
        chmod 644 "$ca"
        [ "$(id -u)" -eq 0 ] && chown postgres: "$dir/data/server.key" "$dir/data/server.crt"
        printf '%s\n' "ssl = on" "ssl_cert_file = 'server.crt'" "ssl_key_file = 'server.key'" \
            >>"$dir/data/postgresql.conf"
        hba_type=hostssl
    fi
    # The socket for set-up; over TCP a password, and TLS unless it is off.
    printf '%s\n' "local all all trust" \
        "$hba_type all all 127.0.0.1/32 scram-sha-256" \
        "$hba_type all all ::1/128 scram-sha-256" >"$dir/data/pg_hba.conf"
    [ "$(id -u)" -eq 0 ] && chown postgres: "$dir/data/pg_hba.conf"
    port="$(free_port)"
    # The libpq password file, readable by the test user only: the server
    # by its address or by the name its certificate carries.
    printf '%s:%s:*:velunor:%s\n' 127.0.0.1 "$port" "$password" localhost "$port" "$password" \
        >"$dir/pgpass"
    chmod 600 "$dir/pgpass"
    cat >"$envfile" <<ENV
PGHOST=127.0.0.1
PGPORT=$port
PGUSER=velunor
PGDATABASE=postgres
PGPASSFILE=$dir/pgpass
VELUNOR_PG_DIR=$dir
VELUNOR_PG_SOCKET=$dir
VELUNOR_PG_BIN=$bin
VELUNOR_PG_CA=$ca
ENV
    load_env
    start_server
    echo "PostgreSQL test server on 127.0.0.1:$port ($dir)"
    ;;
stop)
    [ -f "$envfile" ] || exit 0
    load_env
    as_owner "$VELUNOR_PG_BIN/pg_ctl" -D "$VELUNOR_PG_DIR/data" -m immediate -w stop \
        >/dev/null 2>&1 || true
    case "$VELUNOR_PG_DIR" in
    /tmp/velunor-pg.*) rm -rf "$VELUNOR_PG_DIR" ;;
    esac
    rm -f "$envfile"
    ;;
halt)
    load_env
    as_owner "$VELUNOR_PG_BIN/pg_ctl" -D "$VELUNOR_PG_DIR/data" -m fast -w stop >/dev/null
    ;;
resume)
    load_env
    start_server
    ;;
*)
    echo "usage: $0 start|stop|halt|resume ENVFILE" >&2
    exit 2
    ;;
esac
