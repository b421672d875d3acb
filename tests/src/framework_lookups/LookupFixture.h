/*
 * Test fixture for the lookup suites, built on DbTest. Once per suite it creates and fills
 * public.lk_fornecedor on the shared connection and grants select on it to MORVO_USER. Before each
 * test it resets the application script, switches to scripted mode with a handler that fails the
 * test on any unexpected dialog, and attaches a db::Database under DefaultName to that connection.
 * TearDown checks that every scripted answer was used, frees the forms made through make, then
 * resets the script and detaches the database.
 */
#pragma once
// Lookup suites: a fresh database with a small supplier table, the "Data_Base" database attached to the
// suite's connection, and the application in scripted mode (any unexpected dialog fails the test).
#include "DbFixture.h"
#include "db/Database.h"
#include "ui/Application.h"
#include "ui/Form.h"

#include <memory>
#include <set>

class LookupTest : public testsupport::DbTest {
protected:
    static void SetUpTestSuite()
    {
        DbTest::SetUpTestSuite();
        // The rows cover the search edge cases: a quote, percent and underscore in names,
        // mixed-case cities, inactive rows 3 and 6, and row 8 with a NULL name.
        testsupport::execOk(conn(), QStringLiteral(
            "CREATE TABLE public.lk_fornecedor (codigo integer PRIMARY KEY, nome varchar(60), cidade varchar(40),"
            " cnpj varchar(14), ativo integer, c5 integer, c6 integer, c7 integer, c8 integer, c9 integer, c10 integer);"
            "INSERT INTO public.lk_fornecedor (codigo, nome, cidade, cnpj, ativo) VALUES"
            " (1, 'ACME LTDA', 'CURITIBA', '11111111000111', 1),"
            " (2, 'D''AVILA & FILHOS', 'SÃO PAULO', '22222222000122', 1),"
            " (3, '50% OFF COMERCIO', 'RIO', '33333333000133', 0),"
            " (4, '5000 OFF MOVEIS', 'RIO', '44444444000144', 1),"
            " (5, 'BETA_ALFA', 'CURITIBA', '55555555000155', 1),"
            " (6, 'BETAXALFA', 'CURITIBA', '66666666000166', 0),"
            " (7, 'acme minúscula', 'Curitiba', NULL, 1),"
            " (8, NULL, 'RIO', NULL, 1);"
            "GRANT SELECT ON public.lk_fornecedor TO \"MORVO_USER\""));
    }

    void SetUp() override
    {
        ui::Application &app = ui::App();
        app.ResetScript();
        app.SetScripted(true);
        app.OnException.clear();
        app.SetUnexpectedHandler([](const QString &t) { ADD_FAILURE() << "unexpected: " << t.toStdString(); });
        m_db = std::make_unique<db::Database>();
        m_db->setDatabaseName(QString::fromLatin1(db::Database::DefaultName));
        m_db->attach(conn());
    }

    void TearDown() override
    {
        ui::Application &app = ui::App();
        EXPECT_EQ(app.PendingAnswers(), 0u) << "scripted answers left over";
        // The references may already be null if a form was freed elsewhere, so each one is checked
        // before Free.
        for (auto &f : m_forms)
            if (f) f->Free();
        m_forms.clear();
        app.ProcessMessages();
        app.ResetScript();
        app.SetUnexpectedHandler({});
        m_db->detach();
        m_db.reset();
    }

    template <class T>
    T *make()
    {
        T *f = ui::Form::Create<T>(nullptr);
        m_forms.push_back(f);
        return f;
    }

    std::unique_ptr<db::Database> m_db;
    std::vector<rt::ComponentRef<ui::Form>> m_forms;
};
