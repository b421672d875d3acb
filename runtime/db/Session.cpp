/*
 * Prepares each PostgreSQL connection by sending the search path, time zone and date style in one
 * PQexec batch. It raises rt::DatabaseError with the server's message and SQLSTATE when the batch
 * fails.
 */
#include "db/Session.h"

#include "core/Exception.h"

#include <QRegularExpression>

namespace db {

QString installationTimeZone()
{
    QString tz = qEnvironmentVariable("NE_TIMEZONE");
    // Accepts only letters, digits, '_', '+', '-' and '/'. A quote could never end the SQL
    // literals the name is spliced into.
    static const QRegularExpression valid(QStringLiteral("^[A-Za-z0-9_+\\-/]+$"));
    return tz.isEmpty() || !valid.match(tz).hasMatch() ? QStringLiteral("America/Sao_Paulo") : tz;
}

void configureConnection(PGconn *conn)
{
    const QByteArray tz = installationTimeZone().toUtf8();
    const QByteArray sql = "SET search_path = ora, pg_catalog, oracle, public; "
                           "SET TimeZone = '" + tz + "'; "
                           "SET DateStyle = 'ISO, DMY'; "
                           "SET orafce.timezone = '" + tz + "'";
    PGresult *r = PQexec(conn, sql.constData());
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
    QString message = ok ? QString() : QString::fromUtf8(PQresultErrorMessage(r)).trimmed();
    QString state = ok ? QString() : QString::fromUtf8(PQresultErrorField(r, PG_DIAG_SQLSTATE));
    PQclear(r);
    if (!ok) throw rt::DatabaseError(message, state);
}

} // namespace db
