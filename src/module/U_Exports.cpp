#include "module/Exports.h"

// Minimal hand-off until the module shell lands: remember the host's connection.
namespace {
PGconn *g_hostConnection = nullptr;
}

NE_EXPORT void DBSync(void *, PGconn *hostConnection, void *)
{
    g_hostConnection = hostConnection;
}

NE_EXPORT void LibExit()
{
    g_hostConnection = nullptr;
}
