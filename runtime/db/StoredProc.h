#pragma once
// StoredProc: calls a stored procedure or function by name ("MORVO.PKG_MORVO.SET_EMPRESA" is the
// package member morvo."pkg_morvo$set_empresa"). prepare() reads its parameters from the server (names
// upper-case, direction in, out or in-out, type); a function's value comes back in the parameter RESULT.
// execProc() runs it and stores out and in-out values; open() reads a table function's rows
// (SELECT * FROM name(...)) as a query.
#include "db/Query.h"

namespace db {

class StoredProc : public Query {
    RT_CLASS("TStoredProc", Query)

  public:
    explicit StoredProc(rt::Component *owner = nullptr) : Query(owner) {}

    const QString &storedProcName() const { return m_name; }
    void setStoredProcName(const QString &name);

    // Reads the routine's parameters (values of surviving names are kept). Raises when it does not exist.
    void prepare();
    bool prepared() const { return m_prepared; }

    Params &params() override;
    Param &paramByName(const QString &name) override { return params().paramByName(name); }

    void execProc();
    void execSQL() override { execProc(); }

  protected:
    QString statementText() const override;

  private:
    QString qualifiedName() const;
    // Arguments of the call: inputs as :NAME, or as $n appended to wires when given; OUT ones as NULL
    // when withOut.
    QString argumentList(bool withOut, std::vector<WireParam> *wires) const;

    QString m_name;
    QString m_schema, m_routine; // server names
    bool m_prepared = false;
    bool m_procedure = false;
    Params m_procParams;
};

} // namespace db
