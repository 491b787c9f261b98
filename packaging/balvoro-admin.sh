#!/bin/sh
# The set-up tool installed by the package; see balvoro-admin(1).
exec /usr/lib/velunor/balvoro-admin "$@"
