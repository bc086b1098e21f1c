// Opening a server connection so that the password never crosses the network in clear, checked
// on the very connection that carries it, each time it is made.
#pragma once

struct pg_conn;

namespace ordivo::db::internal {

struct GuardedConnect {
    pg_conn* conn = nullptr;    // null when refused or timed out; else as PQconnectdbParams
    bool refusedClear = false;  // the server asked for the password in clear, unencrypted
    bool timedOut = false;      // connect_timeout passed
};

// PQconnectdbParams' keys and values (expand_dbname set). Until the server has authenticated
// the session, what it sends over an unencrypted network connection reaches libpq through
// this side, message by message: a request for the password in clear ends the connection
// before libpq could answer it. A connection that turns encrypted (TLS, GSS) is handed back to
// libpq as soon as the server agrees to it; a socket folder is local and left alone.
GuardedConnect connectGuarded(const char* const* keys, const char* const* values);

}  // namespace ordivo::db::internal
