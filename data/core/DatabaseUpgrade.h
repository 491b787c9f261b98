#pragma once
// The one way a database of an earlier version, or one another program
// made, is brought up to the tables and columns this version keeps. The
// program runs it at every opening, and `balvoro-admin init --server` runs
// it as the database's owner before it grants the workstations their
// rights, so that a table added here is granted too.
//
// Each step looks first and changes only what is missing: a database that
// is up to date is left as it is, and a login that may only read and write
// the tables opens it without error.

#include <QStringList>

class TDatabase;

// Brings the open database up to date, in one transaction (the caller's
// when one is open). Returns what it changed, one line each for the log;
// empty when nothing was missing. When something is missing and the login
// may not create it, throws EDBEngineError (EngineCode::NotPermitted) with
// Msg::DatabaseUpgradeNotPermitted. Another workstation upgrading at the
// same moment is no error. Throws EDBEngineError.
QStringList UpgradeDatabase(TDatabase& db);
