"""The road of one clock trial on a workstation of a PostgreSQL server: the
installation laid out by `balvoro-admin demo --server`, the program reaching
the server through its alias, the trial's row read back from the server.
The server is the test run's throwaway one (VELUNOR_PG_ENV)."""

import json
import os
import subprocess
import unittest
import uuid

import e2e_lib as e2e
import test_trial


def server_env():
    """The test server's settings: PGHOST, PGPORT, PGUSER, PGPASSFILE..."""
    path = os.environ.get("VELUNOR_PG_ENV", "")
    if not path or not os.path.exists(path):
        return None
    values = {}
    for line in open(path, encoding="utf-8").read().splitlines():
        if "=" in line:
            key, value = line.split("=", 1)
            values[key] = value.strip()
    return values


def literal(value):
    if isinstance(value, (int, float)):
        return str(value)
    return "'" + str(value).replace("'", "''") + "'"


class ServerRows:
    """What the trial road asks of its database, answered by the server
    through psql: execute(sql, params).fetchall() with "?" parameters, the
    rows typed as the columns are (integers stay integers)."""

    def __init__(self, env, database):
        self.env, self.database = env, database
        self.rows = []

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        return False

    def execute(self, sql, params=()):
        parts = sql.split("?")
        if len(parts) != len(params) + 1:
            raise ValueError("parameters do not match: " + sql)
        text = parts[0] + "".join(literal(p) + rest for p, rest in zip(params, parts[1:]))
        query = "SELECT coalesce(json_agg(row_to_json(r)), '[]') FROM (%s) r" % text
        out = subprocess.run(["psql", "-X", "-At", "-d", self.database, "-c", query],
                             env=self.env, check=True, capture_output=True, text=True).stdout
        self.rows = [tuple(row.values()) for row in json.loads(out)]
        return self

    def fetchall(self):
        return self.rows

    def fetchone(self):
        return self.rows[0] if self.rows else None


class ServerTrialTest(test_trial.TrialTest):
    # The target's road proves nothing more about the server.
    test_one_target_trial = None

    def setUp(self):
        server = server_env()
        if server is None:
            raise unittest.SkipTest("no PostgreSQL test server (VELUNOR_PG_ENV)")
        self.install = e2e.Installation(self.xvfb, demo=False)
        self.env = self.install.env
        # libpq finds the server's password where a clinic's IT puts it.
        self.env["PGPASSFILE"] = server["PGPASSFILE"]
        self.pg_env = dict(self.env)
        self.pg_env.update({k: server[k] for k in ("PGHOST", "PGPORT", "PGUSER")})
        self.database = "e2e_" + uuid.uuid4().hex[:16]
        subprocess.run(["psql", "-X", "-q", "-d", "postgres", "-c",
                        "CREATE DATABASE " + self.database],
                       env=self.pg_env, check=True, capture_output=True)
        conninfo = "host=%s port=%s dbname=%s user=%s" % (
            server["PGHOST"], server["PGPORT"], self.database, server["PGUSER"])
        self.install.admin("demo", self.install.dir, "--server", conninfo)
        self.install.set_ini("Steplink.ini", "Simulator", "UdpPort", str(self.install.port))
        self.assertFalse(os.path.exists(os.path.join(self.install.dir, "DATA")),
                         "a server workstation keeps no database of its own")
        self.install.database = lambda: ServerRows(self.pg_env, self.database)

    def tearDown(self):
        super().tearDown()
        subprocess.run(["psql", "-X", "-q", "-d", "postgres", "-c",
                        "DROP DATABASE IF EXISTS %s WITH (FORCE)" % self.database],
                       env=self.pg_env, capture_output=True)


if __name__ == "__main__":
    e2e.main()
