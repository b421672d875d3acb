#pragma once
// Settings every connection gets, whether the runtime opened it or adopted it from the host:
// the compatibility schema first on the search path, the installation's time zone (also for orafce's
// SYSDATE) and ISO dates.
#include <QString>
#include <libpq-fe.h>

namespace db {

// Time zone of the installation: NE_TIMEZONE in the environment, else America/Sao_Paulo.
QString installationTimeZone();

// Applies the settings on an open, idle connection. Throws rt::DatabaseError when the server refuses.
void configureConnection(PGconn *conn);

} // namespace db
