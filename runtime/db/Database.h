#pragma once
// Database: one PostgreSQL session under a name ("Data_Base", looked up in any case), either adopted from
// the host (Attach: never closed here) or opened from Params ("SERVER NAME", "USER NAME", "PASSWORD").
// Every statement goes through it:
//  - outside an explicit transaction each statement commits by itself;
//  - inside one, each statement runs under a savepoint and a failure rolls back to it, so the
//    transaction stays usable (as on Oracle);
//  - at most one query is read lazily (single-row mode) at a time; before any other statement runs,
//    its pending rows are read into its data set, never dropped.
// Failures throw rt::DatabaseError (server message, SQLSTATE, full server text plus the statement).
#include "core/Component.h"
#include "core/Event.h"
#include "core/StringList.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <libpq-fe.h>
#include <memory>
#include <vector>

namespace db {

// Owns one PGresult.
class Result {
  public:
    Result() = default;
    explicit Result(PGresult *r) : m_r(r, &PQclear) {}
    PGresult *get() const { return m_r.get(); }
    explicit operator bool() const { return bool(m_r); }
    ExecStatusType status() const { return m_r ? PQresultStatus(m_r.get()) : PGRES_EMPTY_QUERY; }
    int rows() const { return m_r ? PQntuples(m_r.get()) : 0; }
    int columns() const { return m_r ? PQnfields(m_r.get()) : 0; }
    bool isNull(int row, int col) const { return PQgetisnull(m_r.get(), row, col); }
    QString text(int row, int col) const
    {
        return QString::fromUtf8(PQgetvalue(m_r.get(), row, col), PQgetlength(m_r.get(), row, col));
    }
    QString columnName(int col) const { return QString::fromUtf8(PQfname(m_r.get(), col)); }
    Oid columnType(int col) const { return PQftype(m_r.get(), col); }
    QString commandTag() const { return m_r ? QString::fromLatin1(PQcmdStatus(m_r.get())) : QString(); }
    // Rows inserted, updated or deleted by the statement (0 for others).
    long long rowsAffected() const;

  private:
    std::shared_ptr<PGresult> m_r;
};

// One parameter as it goes on the wire: text format (binary for bytea), type OID 0 = left to the server.
struct WireParam {
    Oid type = 0;
    bool null = true;
    QByteArray data;
    bool binary = false;
};

// The data set reading a query lazily: asked to read every pending row into its own buffer.
class LazyReader {
  public:
    virtual ~LazyReader() = default;
    virtual void finishFetch() = 0;
};

class Database : public rt::Component {
    RT_CLASS("TDatabase", rt::Component)

  public:
    static constexpr const char *DefaultName = "Data_Base";

    explicit Database(rt::Component *owner = nullptr);
    ~Database() override;

    // Name under which queries find this database; registered while the object lives.
    const QString &databaseName() const { return m_name; }
    void setDatabaseName(const QString &name);
    // Registered database with this name (any case); null when absent.
    static Database *find(const QString &name);
    // Same, throwing rt::DatabaseError when absent.
    static Database &byName(const QString &name);
    static QList<Database *> registered();

    // Connection parameters; replaceable only while no connection is held.
    const rt::StringList &params() const { return m_params; }
    void setParams(const rt::StringList &params);

    // Adopts an open connection (the host's), applying the session settings. Never closed here.
    void attach(PGconn *conn);
    // Lets go of the connection: an adopted one stays open, an own one is closed.
    void detach();
    // Opens a connection of its own from Params: "SERVER NAME" = [host[:port]/]dbname,
    // "USER NAME", "PASSWORD". Then runs AfterConnect.
    void open();
    void close() { detach(); }
    bool connected() const { return m_conn != nullptr; }
    bool adopted() const { return m_adopted; }
    PGconn *handle() const { return m_conn; }
    rt::Event<void(Database &)> afterConnect;

    // Transaction state as the server reports it after the last statement.
    bool inTransaction();
    // Whether the current transaction was started with startTransaction (blocks leave its end to it).
    bool explicitTransaction() const { return m_explicit; }
    void startTransaction();
    // Commits; a transaction the server had to roll back is reported as a failure.
    void commit();
    void rollback();

    // Runs one statement (PostgreSQL text) and returns its result.
    Result execute(const QByteArray &sql, const std::vector<WireParam> &params = {});
    Result execute(const QString &sql, const std::vector<WireParam> &params = {}) { return execute(sql.toUtf8(), params); }
    Result execute(const char *sql, const std::vector<WireParam> &params = {}) { return execute(QByteArray(sql), params); }

    // Starts a query read one row at a time; reader becomes the connection's open lazy query.
    void beginLazy(const QByteArray &sql, const std::vector<WireParam> &params, LazyReader *reader);
    // Next result of the open lazy query: PGRES_SINGLE_TUPLE for a row, PGRES_TUPLES_OK (no rows, column
    // descriptions) at the end, after which the query is no longer open. Throws on failure.
    Result nextLazy(LazyReader *reader);
    // Stops the open lazy query of reader early (cancel, then discard what still arrives).
    void cancelLazy(LazyReader *reader);
    bool lazyOpen(const LazyReader *reader) const { return m_lazy && m_lazy == reader; }
    // Reads the pending rows of the open lazy query into its data set.
    void finishPendingFetch();

    // At the error boundary: a transaction the server holds aborted is rolled back.
    void recoverAbortedTransaction();
    static void recoverAllAborted();

  private:
    void requireConnection() const;
    void afterStatement();
    [[noreturn]] void fail(PGresult *r, const QByteArray &sql);
    [[noreturn]] void failConnection(const QByteArray &sql);
    Result runPlain(const QByteArray &sql, const std::vector<WireParam> &params);
    Result runUnderSavepoint(const QByteArray &sql, const std::vector<WireParam> &params);
    void execSimple(const char *sql);
    void endLazy(bool failed);

    QString m_name;
    rt::StringList m_params;
    PGconn *m_conn = nullptr;
    bool m_adopted = false;
    bool m_explicit = false;
    PGTransactionStatusType m_txStatus = PQTRANS_IDLE;
    LazyReader *m_lazy = nullptr;
    QByteArray m_lazySql;
    bool m_lazySavepoint = false;
    bool m_finishing = false;
};

} // namespace db
