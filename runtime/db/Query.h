#pragma once
// Query: a data set over an SQL statement of a named database. SQL is a list of lines the forms edit
// line by line; its parameters are re-read whenever the text changed, keeping the values of names that
// survive. Open() returns once the first row arrived: rows are read as navigation needs them (libpq
// single-row mode), and RecordCount/Last read the rest; before any other statement runs on the same
// connection the rest is read into this query, never dropped.
// Fields follow the original driver's mapping: every number is a Float field (keys and integer
// expressions too), timestamp and date a DateTime field, bytea a Blob field, a text column a Memo field;
// names are reported upper-case.
// A query is editable only with cached updates on and an update object; ApplyUpdates writes every
// pending change or none (one transaction, or a savepoint inside the caller's).
#include "core/Component.h"
#include "core/StringList.h"
#include "db/DataSet.h"
#include "db/Database.h"
#include "db/Params.h"
#include "db/UpdateSQL.h"

namespace db {

class Query : public DataSet, private LazyReader {
    RT_CLASS("TQuery", DataSet)

  public:
    explicit Query(rt::Component *owner = nullptr);
    ~Query() override;

    // The statement, line by line (Oracle flavour).
    rt::StringList &sql() { return m_sql; }
    const rt::StringList &sql() const { return m_sql; }
    void setSql(const QString &text) { m_sql.setText(text); }

    // Parameters of the current text, in order of first appearance.
    virtual Params &params();
    virtual Param &paramByName(const QString &name) { return params().paramByName(name); }
    int paramCount() { return params().count(); }

    const QString &databaseName() const { return m_databaseName; }
    void setDatabaseName(const QString &name) { m_databaseName = name; }
    // The registered database of DatabaseName; raises when there is none.
    Database &database() const;

    // Runs the statement (or anonymous block) without returning rows.
    virtual void execSQL();
    // Rows inserted, updated or deleted by the last execSQL.
    long long rowsAffected() const { return m_rowsAffected; }
    // Kept for the original's call sequence; statements are prepared by the server on each run.
    void prepare() {}
    void unprepare() {}

    UpdateSQL *updateObject() const { return m_updateObject.get(); }
    void setUpdateObject(UpdateSQL *u);

    // Writes every pending change or none, then keeps them pending until commitUpdates().
    void applyUpdates();

  protected:
    void doOpen() override;
    void doClose() override;
    bool fetchMoreRows() override;
    void applyUpdate(const CachedUpdate &u) override;
    bool canModify() const override;

    // Text actually run; StoredProc builds its own.
    virtual QString statementText() const { return m_sql.text(); }

  private:
    void finishFetch() override;
    void syncParams();
    void defineFields(const Result &r);
    void appendRow(const Result &r);

    rt::StringList m_sql;
    QString m_parsedText;
    bool m_parsed = false;
    Params m_params;
    QString m_databaseName;
    long long m_rowsAffected = 0;
    rt::ComponentRef<UpdateSQL> m_updateObject;
    rt::ComponentRef<Database> m_openOn; // database of the open lazy read
    std::vector<int> m_columnOfField;    // result column for each field, -1 when none
    std::vector<bool> m_floatField;      // integers from the server read into Float fields
    bool m_reading = false;
};

} // namespace db
