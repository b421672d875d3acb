/*
 * Builds the shared fixture for the filter suites. Once per suite it registers a db::Database
 * named "Data_Base" over the DbTest connection and fills filtro_fornecedor with seven rows whose
 * names differ only by a quote, a percent sign or an underscore. Before each test it puts the UI
 * into scripted mode and opens a fresh list query over that table; after each test it requires
 * every scripted answer to have been used. codigos runs any statement with named parameters and
 * returns its CODIGO column in row order, so tests compare the rows a filter actually found.
 */
#pragma once
// The filter suites' fixture: a database registered as "Data_Base", a small table of suppliers whose
// names carry quotes and percent signs, the list query over it, and scripted dialogs.
#include "DbFixture.h"

#include "db/Database.h"
#include "db/Query.h"
#include "ui/Application.h"

#include <gtest/gtest.h>
#include <memory>

namespace filtertest {

class FilterDb : public testsupport::DbTest {
protected:
    static void SetUpTestSuite()
    {
        DbTest::SetUpTestSuite();
        s_banco = std::make_unique<db::Database>();
        s_banco->setDatabaseName(QStringLiteral("Data_Base"));
        s_banco->attach(conn());
        testsupport::execOk(conn(), "CREATE TABLE filtro_fornecedor (codigo numeric, nome varchar(60), "
                                    "emissao timestamp(0), cidade varchar(40))");
        // The rows come in near-pairs (1/2 quote, 3/4/5 percent, 6/7 underscore), so a filter that
        // failed to escape a quote or wildcard would also match a neighbour. Row 5 has a NULL city
        // for IS NULL.
        testsupport::execOk(conn(), "INSERT INTO filtro_fornecedor VALUES "
                                    "(1, 'O''Brien Ltda', '2026-02-10', 'Recife'),"
                                    "(2, 'OBrien Ltda', '2026-02-11', 'Recife'),"
                                    "(3, 'Desconto 50% Ltda', '2026-03-01', 'Olinda'),"
                                    "(4, 'Desconto 500 Ltda', '2026-03-02', 'Olinda'),"
                                    "(5, 'Desconto 50 Ltda', '2026-03-03', NULL),"
                                    "(6, 'Alfa_Beta', '2026-03-04', 'Recife'),"
                                    "(7, 'AlfaXBeta', '2026-03-05', 'Recife')");
    }
    static void TearDownTestSuite()
    {
        // The database object is released before the base tears down the connection it is attached
        // to.
        s_banco.reset();
        DbTest::TearDownTestSuite();
    }
    void SetUp() override
    {
        ui::Application &app = ui::App();
        app.ResetScript();
        app.SetScripted(true);
        // Any dialog with no scripted answer is reported as a test failure instead of waiting for
        // input.
        app.SetUnexpectedHandler([](const QString &t) { ADD_FAILURE() << "unexpected: " << t.toStdString(); });
        lista = std::make_unique<db::Query>();
        lista->setDatabaseName(QStringLiteral("Data_Base"));
        lista->setSql(sqlLista());
        lista->open();
    }
    void TearDown() override
    {
        lista.reset();
        // Checked after the list is released; a leftover answer means a dialog the test scripted
        // never appeared.
        EXPECT_EQ(ui::App().PendingAnswers(), 0u) << "scripted answers left over";
        ui::App().ResetScript();
        ui::App().SetUnexpectedHandler({});
    }
    static QString sqlLista() { return QStringLiteral("SELECT codigo, nome, emissao, cidade FROM filtro_fornecedor"); }

    // Codes of the rows a statement returns, with its parameters set by name.
    template <class Params>
    static QList<int> codigos(const QString &sql, const Params &parametros)
    {
        db::Query q;
        q.setDatabaseName(QStringLiteral("Data_Base"));
        q.setSql(sql);
        for (const auto &p : parametros) {
            q.paramByName(p.nome).setValue(p.valor);
            q.paramByName(p.nome).setDataType(p.tipo);
        }
        q.open();
        QList<int> out;
        // Rows come back in the statement's own order, so an ORDER BY in sql decides the order of
        // the returned list.
        for (q.first(); !q.eof(); q.next()) out << q.fieldByName(QStringLiteral("CODIGO"))->asInteger();
        return out;
    }

    std::unique_ptr<db::Query> lista;
    static inline std::unique_ptr<db::Database> s_banco;
};

} // namespace filtertest
