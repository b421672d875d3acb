#pragma once
// Database fixture: each test suite (fixture class) gets a fresh database cloned from the template that
// scripts/db builds, dropped when the suite ends. Connections are configured as the runtime configures
// every connection, and handed over as the host hands its connection to the module.
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <libpq-fe.h>

namespace testsupport {

// Folder of the cluster's socket: PGHOST, else var/run of the source tree.
QString socketDir();

// Creates a database cloned from the template; returns its name.
QString createDatabase();
void dropDatabase(const QString &name);

// A configured connection to a database as a role (the schema owner by default). Fails the test on error.
PGconn *connect(const QString &dbname, const QString &user = QStringLiteral("MORVO"), const QString &password = {});

// Runs a statement and fails the test with the SQL and the server's message when it does not succeed.
void execOk(PGconn *conn, const QString &sql);
// First column of the first row as text (empty for NULL or no row); fails the test on error.
QString scalar(PGconn *conn, const QString &sql);
// Whether the first column of the first row is NULL.
bool scalarIsNull(PGconn *conn, const QString &sql);

class DbTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    // The suite's database and its shared connection (opened on first use).
    static const QString &databaseName();
    static PGconn *conn();

private:
    static QString s_dbname;
    static PGconn *s_conn;
};

} // namespace testsupport
