#!/bin/sh
# Starts the program installed by the package. Its installation folder (what
# it writes) is found as README.md tells: --dir or BALVORO_DIR, else
# /var/lib/velunor for the group velunor, else a folder of the user's own.
exec /usr/lib/velunor/balvoro "$@"
