/*
 * Runs every statement of a named PostgreSQL session through libpq and keeps this object's view of
 * the transaction and of the open lazy query in step with the server. Each instance sits in a
 * process-wide registry that is searched by name without regard to case. A connection is either
 * adopted through attach or opened from the params list. execute runs a statement on its own when
 * no transaction is open, and as a pipelined savepoint, statement and release inside one, so a
 * failed statement leaves the transaction usable. execute, beginLazy and the transaction calls
 * first call finishPendingFetch, which lets the lazy reader pull its remaining rows and then
 * closes that query; afterStatement refreshes the cached transaction status.
 */
#include "db/Database.h"

#include "core/Exception.h"
#include "db/Session.h"

namespace db {

namespace {

// A function-local static, so the list exists before the first Database constructor runs, whatever
// the static initialisation order; it holds raw pointers that the constructor adds and the
// destructor removes.
QList<Database *> &registry()
{
    static QList<Database *> list;
    return list;
}

// Parallel arrays in the layout PQexecParams and PQsendQueryParams expect. Each values entry
// points into a WireParam's QByteArray, so the params vector must outlive the libpq call that uses
// these arrays.
struct WireArrays {
    std::vector<Oid> types;
    std::vector<const char *> values;
    std::vector<int> lengths;
    std::vector<int> formats;

    explicit WireArrays(const std::vector<WireParam> &params)
    {
        for (const WireParam &p : params) {
            types.push_back(p.type);
            // A null pointer is how libpq marks an SQL NULL; length and format are still pushed so
            // that every array keeps the same index for each parameter.
            values.push_back(p.null ? nullptr : p.data.constData());
            lengths.push_back(int(p.data.size()));
            formats.push_back(p.binary ? 1 : 0);
        }
    }
    int count() const { return int(types.size()); }
};

// Only queues the statement and returns libpq's 1 or 0; results are collected later with
// PQgetResult. The final 0 asks for text-format results.
int sendParams(PGconn *conn, const QByteArray &sql, const std::vector<WireParam> &params)
{
    WireArrays a(params);
    return PQsendQueryParams(conn, sql.constData(), a.count(), a.types.data(), a.values.data(), a.lengths.data(),
                             a.formats.data(), 0);
}

// Transaction-control statements run as they are, never under a savepoint.
bool isTransactionControl(const QByteArray &sql)
{
    // Only the first ten characters after trimming are compared, which is enough for the longest
    // keyword, SAVEPOINT. For example "  commit;" becomes "COMMIT;" and matches COMMIT.
    const QByteArray w = sql.trimmed().left(10).toUpper();
    for (const char *kw : {"COMMIT", "ROLLBACK", "BEGIN", "START", "SAVEPOINT", "RELEASE", "END", "ABORT"})
        if (w.startsWith(kw)) return true;
    return false;
}

bool succeeded(ExecStatusType st)
{
    // PGRES_SINGLE_TUPLE counts as success, so rows from a lazy query pass the same check as
    // complete results.
    return st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK || st == PGRES_EMPTY_QUERY || st == PGRES_SINGLE_TUPLE;
}

} // namespace

long long Result::rowsAffected() const
{
    // PQcmdTuples returns the count as text and an empty string for commands that report none;
    // toLongLong turns that empty string into 0.
    return m_r ? QByteArray(PQcmdTuples(m_r.get())).toLongLong() : 0;
}

Database::Database(rt::Component *owner) : rt::Component(owner)
{
    registry().append(this);
}

Database::~Database()
{
    // detach can throw, because a lazy reader's finishFetch may throw, so the exception is
    // swallowed here. The registry entry is removed either way.
    try {
        detach();
    } catch (...) {
    }
    registry().removeAll(this);
}

void Database::setDatabaseName(const QString &name)
{
    // Empty names skip the uniqueness check, so several unnamed databases can coexist. Because
    // find ignores case, "Main" and "MAIN" collide.
    if (!name.isEmpty()) {
        Database *other = find(name);
        if (other && other != this) throw rt::DatabaseError(QStringLiteral("Duplicate database name '%1'").arg(name));
    }
    m_name = name;
}

Database *Database::find(const QString &name)
{
    if (name.isEmpty()) return nullptr;
    for (Database *d : registry())
        if (d->m_name.compare(name, Qt::CaseInsensitive) == 0) return d;
    return nullptr;
}

Database &Database::byName(const QString &name)
{
    Database *d = find(name);
    if (!d) throw rt::DatabaseError(QStringLiteral("Unknown database: %1").arg(name));
    return *d;
}

QList<Database *> Database::registered()
{
    return registry();
}

void Database::setParams(const rt::StringList &params)
{
    // The params only feed open, so they are locked while a connection is held.
    if (m_conn) throw rt::Exception(QStringLiteral("Cannot change the parameters of a connected database"));
    m_params = params;
}

void Database::attach(PGconn *conn)
{
    // A connection already held is released first: one this object opened is closed, and an
    // adopted one is left open.
    if (m_conn) detach();
    if (!conn || PQstatus(conn) != CONNECTION_OK)
        throw rt::DatabaseError(QStringLiteral("The connection handed over is not open"));
    // m_conn is assigned only after configureConnection succeeds, so a throw here leaves this
    // object holding no connection.
    configureConnection(conn);
    m_conn = conn;
    m_adopted = true;
    // m_explicit is false because this object did not start any transaction on the handed-over
    // connection; afterStatement then reads the actual status from the server.
    m_explicit = false;
    afterStatement();
}

void Database::detach()
{
    if (!m_conn) return;
    // A lazy query's rows are still queued on the connection, so they are read into their data set
    // before the handle is let go.
    finishPendingFetch();
    if (!m_adopted) PQfinish(m_conn);
    m_conn = nullptr;
    m_adopted = false;
    m_explicit = false;
    m_txStatus = PQTRANS_IDLE;
}

void Database::open()
{
    // Does nothing when already connected, and the params are not read again.
    if (m_conn) return;
    // SERVER NAME: [host[:port]/]dbname; a host that is a socket folder may itself contain slashes.
    const QString server = m_params.value(QStringLiteral("SERVER NAME"));
    QString host, port, dbname = server;
    // The split is made at the last slash so that a socket folder keeps its own slashes. For
    // example "/tmp/sock/sales" gives host "/tmp/sock" and dbname "sales". A slash at index 0
    // alone leaves the whole text as dbname.
    const int slash = server.lastIndexOf(QLatin1Char('/'));
    if (slash > 0) {
        host = server.left(slash);
        dbname = server.mid(slash + 1);
        const int colon = host.lastIndexOf(QLatin1Char(':'));
        // The port is split off only when the text after the last colon parses as a positive
        // number. "db1:5433/sales" gives host db1 and port 5433, while "db1:abc/sales" keeps
        // "db1:abc" as the host.
        if (colon > 0 && !host.mid(colon + 1).isEmpty() && host.mid(colon + 1).toInt() > 0) {
            port = host.mid(colon + 1);
            host = host.left(colon);
        }
    }
    // The byte arrays live in named locals so the const char pointers handed to libpq stay valid
    // until PQconnectdbParams returns.
    const QByteArray h = host.toUtf8(), p = port.toUtf8(), d = dbname.toUtf8(),
                     u = m_params.value(QStringLiteral("USER NAME")).toUtf8(),
                     pw = m_params.value(QStringLiteral("PASSWORD")).toUtf8();
    std::vector<const char *> keys, values;
    // Empty values are left out, so libpq uses its own defaults for those keys.
    auto add = [&](const char *k, const QByteArray &v) {
        if (!v.isEmpty()) {
            keys.push_back(k);
            values.push_back(v.constData());
        }
    };
    add("host", h);
    add("port", p);
    add("dbname", d);
    add("user", u);
    add("password", pw);
    add("application_name", QByteArrayLiteral("nota-entrada"));
    // PQconnectdbParams expects both arrays to end with a null entry. Its last argument, 0, keeps
    // dbname from being expanded as a connection string.
    keys.push_back(nullptr);
    values.push_back(nullptr);
    PGconn *conn = PQconnectdbParams(keys.data(), values.data(), 0);
    // libpq returns a handle even when connecting fails, so the handle is finished before the
    // throw; SQLSTATE 08001 marks the failure to connect.
    if (PQstatus(conn) != CONNECTION_OK) {
        const QString msg = QString::fromUtf8(PQerrorMessage(conn)).trimmed();
        PQfinish(conn);
        throw rt::DatabaseError(msg, QStringLiteral("08001"));
    }
    // server notices (a COMMIT with nothing to commit) are not the user's concern on our own connection
    PQsetNoticeProcessor(
        conn, [](void *, const char *) {}, nullptr);
    // If the session settings fail, the fresh connection is closed so it does not leak, and the
    // error is rethrown.
    try {
        configureConnection(conn);
    } catch (...) {
        PQfinish(conn);
        throw;
    }
    m_conn = conn;
    m_adopted = false;
    m_explicit = false;
    afterStatement();
    // The afterConnect handlers run only once the connection is stored and configured, so they can
    // already execute statements.
    afterConnect(*this);
}

void Database::requireConnection() const
{
    if (!m_conn) throw rt::DatabaseError(QStringLiteral("Database '%1' is not connected").arg(m_name), QStringLiteral("08003"));
    // While a reader's finishFetch is running, any other statement would interleave with that
    // query's pending rows, so such reentry is refused with SQLSTATE 55000.
    if (m_finishing && m_lazy)
        throw rt::DatabaseError(QStringLiteral("Connection busy while the rows of an open query are being read"),
                                QStringLiteral("55000"));
}

void Database::afterStatement()
{
    // While a lazy query is in flight, the server-side status would read as active, so the cached
    // value is kept instead. Reaching idle clears m_explicit, because the transaction has ended,
    // whoever ended it.
    if (!m_conn || m_lazy) return;
    m_txStatus = PQtransactionStatus(m_conn);
    if (m_txStatus == PQTRANS_IDLE) m_explicit = false;
}

void Database::fail(PGresult *r, const QByteArray &sql)
{
    // All fields are read before PQclear, since they point into the result. The primary message
    // falls back to the full text when the result has no separate primary field.
    QString primary = QString::fromUtf8(PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY));
    const QString full = QString::fromUtf8(PQresultErrorMessage(r)).trimmed();
    const QString state = QString::fromUtf8(PQresultErrorField(r, PG_DIAG_SQLSTATE));
    if (primary.isEmpty()) primary = full;
    PQclear(r);
    // The status is refreshed before the throw, so that inTransaction then reports, for example,
    // an aborted transaction.
    afterStatement();
    QString technical = full;
    if (!sql.isEmpty()) technical += QStringLiteral("\nSQL: ") + QString::fromUtf8(sql);
    throw rt::DatabaseError(primary, state, technical);
}

void Database::failConnection(const QByteArray &sql)
{
    // Used when libpq returns no result or cannot send. The text comes from the connection, and
    // SQLSTATE 08006 is set only when the connection is no longer OK.
    const QString msg = QString::fromUtf8(PQerrorMessage(m_conn)).trimmed();
    afterStatement();
    QString technical = msg;
    if (!sql.isEmpty()) technical += QStringLiteral("\nSQL: ") + QString::fromUtf8(sql);
    throw rt::DatabaseError(msg, PQstatus(m_conn) == CONNECTION_OK ? QString() : QStringLiteral("08006"), technical);
}

void Database::execSimple(const char *sql)
{
    // PQexec bypasses the savepoint wrapping. It is used for transaction control and for savepoint
    // commands.
    PGresult *r = PQexec(m_conn, sql);
    if (!r) failConnection(sql);
    if (!succeeded(PQresultStatus(r))) fail(r, sql);
    PQclear(r);
    afterStatement();
}

bool Database::inTransaction()
{
    afterStatement();
    // PQTRANS_INERROR counts as inside a transaction, since such a transaction still has to be
    // ended.
    return m_conn && (m_txStatus == PQTRANS_INTRANS || m_txStatus == PQTRANS_INERROR);
}

void Database::startTransaction()
{
    requireConnection();
    finishPendingFetch();
    // Any open transaction, including one not started here, is refused with SQLSTATE 25001.
    if (inTransaction()) throw rt::DatabaseError(QStringLiteral("A transaction is already active"), QStringLiteral("25001"));
    execSimple("BEGIN");
    m_explicit = true;
}

void Database::commit()
{
    requireConnection();
    finishPendingFetch();
    PGresult *r = PQexec(m_conn, "COMMIT");
    // The flag is cleared before the result is checked, so a failing COMMIT leaves no explicit
    // transaction flagged.
    m_explicit = false;
    if (!r) failConnection("COMMIT");
    if (!succeeded(PQresultStatus(r))) fail(r, "COMMIT");
    // The tag is copied into a QByteArray before PQclear frees the result it points into.
    const QByteArray tag = PQcmdStatus(r);
    PQclear(r);
    afterStatement();
    // PostgreSQL answers COMMIT on an aborted transaction with success and the tag ROLLBACK.
    if (tag == "ROLLBACK")
        throw rt::DatabaseError(QStringLiteral("The transaction had failed and was rolled back; nothing was committed"),
                                QStringLiteral("25P02"));
}

void Database::rollback()
{
    requireConnection();
    finishPendingFetch();
    m_explicit = false;
    execSimple("ROLLBACK");
}

Result Database::execute(const QByteArray &sql, const std::vector<WireParam> &params)
{
    requireConnection();
    finishPendingFetch();
    // The fresh status chooses the path. Only PQTRANS_INTRANS uses a savepoint. When idle, the
    // statement commits by itself. In PQTRANS_INERROR it runs plainly and the server rejects it.
    // Transaction-control statements run plainly because they end or change the transaction
    // itself.
    afterStatement();
    if (m_txStatus == PQTRANS_INTRANS && !isTransactionControl(sql)) return runUnderSavepoint(sql, params);
    return runPlain(sql, params);
}

Result Database::runPlain(const QByteArray &sql, const std::vector<WireParam> &params)
{
    WireArrays a(params);
    PGresult *r =
        PQexecParams(m_conn, sql.constData(), a.count(), a.types.data(), a.values.data(), a.lengths.data(), a.formats.data(), 0);
    if (!r) failConnection(sql);
    if (!succeeded(PQresultStatus(r))) fail(r, sql);
    afterStatement();
    // On success, ownership of the PGresult passes to Result, which clears it.
    return Result(r);
}

// SAVEPOINT, the statement and RELEASE go out together (pipeline mode): one round trip.
Result Database::runUnderSavepoint(const QByteArray &sql, const std::vector<WireParam> &params)
{
    // One fixed savepoint name is reused. Each call either releases it or rolls back to it and
    // releases it, or never creates it, so savepoints do not pile up.
    static const QByteArray savepoint("SAVEPOINT rt_stmt"), release("RELEASE SAVEPOINT rt_stmt");
    if (PQenterPipelineMode(m_conn) != 1) failConnection(sql);
    // Once a send fails, the && stops further sends. PQpipelineSync closes the batch, so its
    // results end with PGRES_PIPELINE_SYNC.
    const bool sent = sendParams(m_conn, savepoint, {}) && sendParams(m_conn, sql, params) && sendParams(m_conn, release, {}) &&
                      PQpipelineSync(m_conn);
    PGresult *main = nullptr, *error = nullptr;
    QByteArray errorSql;
    if (sent) {
        // query counts the null separators PQgetResult returns between the results of queued
        // statements: 0 is SAVEPOINT, 1 the statement, 2 RELEASE. The cap of 4 stops the loop if
        // the sync never arrives or the connection drops.
        int query = 0;
        for (;;) {
            PGresult *r = PQgetResult(m_conn);
            if (!r) {
                if (++query > 4 || PQstatus(m_conn) != CONNECTION_OK) break;
                continue;
            }
            const ExecStatusType st = PQresultStatus(r);
            if (st == PGRES_PIPELINE_SYNC) {
                PQclear(r);
                break;
            }
            // Only the first fatal error is kept, and errorSql records which of the three
            // statements raised it. The statements queued after it come back as
            // PGRES_PIPELINE_ABORTED and are cleared.
            if (st == PGRES_FATAL_ERROR && !error) {
                error = r;
                errorSql = query == 0 ? savepoint : query == 1 ? sql : release;
            } else if (query == 1 && !main && st != PGRES_PIPELINE_ABORTED) {
                main = r;
            } else {
                PQclear(r);
            }
        }
    }
    // Leaves pipeline mode only after every result, including the sync, has been consumed.
    PQexitPipelineMode(m_conn);
    if (!sent) {
        if (main) PQclear(main);
        if (error) PQclear(error);
        failConnection(sql);
    }
    if (error) {
        if (main) PQclear(main);
        // Back to the state before the statement; the transaction stays usable.
        if (errorSql != savepoint) {
            PGresult *r = PQexec(m_conn, "ROLLBACK TO SAVEPOINT rt_stmt; RELEASE SAVEPOINT rt_stmt");
            PQclear(r);
        }
        fail(error, errorSql);
    }
    afterStatement();
    return Result(main);
}

void Database::beginLazy(const QByteArray &sql, const std::vector<WireParam> &params, LazyReader *reader)
{
    requireConnection();
    finishPendingFetch();
    afterStatement();
    // Inside a transaction, a savepoint lets a failed lazy read be undone without aborting the
    // whole transaction; endLazy later releases it or rolls back to it.
    if (m_txStatus == PQTRANS_INTRANS) {
        execSimple("SAVEPOINT rt_lazy");
        m_lazySavepoint = true;
    }
    // If the send fails, the savepoint just made is released before the error is reported.
    if (!sendParams(m_conn, sql, params)) {
        if (m_lazySavepoint) {
            m_lazySavepoint = false;
            PQclear(PQexec(m_conn, "RELEASE SAVEPOINT rt_lazy"));
        }
        failConnection(sql);
    }
    // Single-row mode is set right after sending and before any result is read.
    PQsetSingleRowMode(m_conn);
    // From here on, other entry points drain this query first, and requireConnection refuses
    // statements while finishFetch runs.
    m_lazy = reader;
    m_lazySql = sql;
}

Result Database::nextLazy(LazyReader *reader)
{
    // A reader that does not own the open query, or asks after the query has ended, gets an empty
    // Result.
    if (!lazyOpen(reader)) return Result();
    PGresult *r = PQgetResult(m_conn);
    if (!r) {
        endLazy(false);
        return Result();
    }
    const ExecStatusType st = PQresultStatus(r);
    // A single row is returned at once, and the query stays open.
    if (st == PGRES_SINGLE_TUPLE) return Result(r);
    // This is the final result, whether success or error. The remaining results are drained so the
    // connection goes idle, and the first failure is kept as the one reported.
    bool failed = !succeeded(st);
    while (PGresult *more = PQgetResult(m_conn)) {
        if (!succeeded(PQresultStatus(more)) && !failed) {
            PQclear(r);
            r = more;
            failed = true;
        } else {
            PQclear(more);
        }
    }
    // The query is closed before the throw, so the savepoint is already rolled back and m_lazy
    // cleared when the caller sees the error.
    endLazy(failed);
    if (failed) fail(r, m_lazySql);
    return Result(r);
}

void Database::cancelLazy(LazyReader *reader)
{
    if (!lazyOpen(reader)) return;
    // The cancel is best effort, and any error text it writes to buf is ignored. Rows already on
    // the way are still read and discarded, and an error result caused by the cancel marks the
    // read as failed.
    if (PGcancel *c = PQgetCancel(m_conn)) {
        char buf[256];
        PQcancel(c, buf, sizeof buf);
        PQfreeCancel(c);
    }
    bool failed = false;
    while (PGresult *r = PQgetResult(m_conn)) {
        if (!succeeded(PQresultStatus(r))) failed = true;
        PQclear(r);
    }
    endLazy(failed);
}

void Database::endLazy(bool failed)
{
    // m_lazy is cleared first so that afterStatement below reads the live status again.
    m_lazy = nullptr;
    if (m_lazySavepoint) {
        m_lazySavepoint = false;
        PQclear(
            PQexec(m_conn, failed ? "ROLLBACK TO SAVEPOINT rt_lazy; RELEASE SAVEPOINT rt_lazy" : "RELEASE SAVEPOINT rt_lazy"));
    }
    afterStatement();
}

void Database::finishPendingFetch()
{
    // m_finishing guards against reentry, because anything the reader's finishFetch triggers that
    // reaches here returns at once. reader is copied because a complete fetch clears m_lazy.
    if (!m_lazy || m_finishing) return;
    LazyReader *reader = m_lazy;
    m_finishing = true;
    try {
        reader->finishFetch();
    } catch (...) {
        m_finishing = false;
        // If the reader stopped early and still owns the query, the query is cancelled to free the
        // connection, and the original exception propagates.
        if (m_lazy == reader) cancelLazy(reader);
        throw;
    }
    m_finishing = false;
    if (m_lazy == reader) cancelLazy(reader);
}

void Database::recoverAbortedTransaction()
{
    // Skipped while a lazy query is open, since the connection is busy with it.
    if (!m_conn || m_lazy) return;
    if (PQtransactionStatus(m_conn) == PQTRANS_INERROR) {
        PQclear(PQexec(m_conn, "ROLLBACK"));
        m_explicit = false;
    }
    afterStatement();
}

void Database::recoverAllAborted()
{
    // Every registered database is visited, and those without a connection return at once.
    for (Database *d : registry())
        d->recoverAbortedTransaction();
}

} // namespace db
