// Anonymous blocks: what is accepted and how it runs, COMMIT as a client commit, and refusals.
#include "DbFixture.h"
#include "core/Exception.h"
#include "db/Block.h"

#include <QMap>
#include <gtest/gtest.h>

using namespace testsupport;
using db::Block;
using db::BlockStep;
using db::Database;

namespace {

// Parameters as plain texts (untyped), assignments stored as text.
class TextParams : public db::BlockParams {
  public:
    // Both wire and assign upper-case the name before using the map, so ":v" in a block and "V"
    // set by a test reach the same entry.
    QMap<QString, QString> values;
    // A name that is not in values returns the WireParam exactly as default-constructed. Only a
    // name that is found gets null cleared and its text sent as UTF-8 bytes.
    db::WireParam wire(const QString &name) override
    {
        db::WireParam w;
        auto it = values.constFind(name.toUpper());
        if (it != values.constEnd()) {
            w.null = false;
            w.data = it->toUtf8();
        }
        return w;
    }
    void assign(const QString &name, const db::Result &r, int col) override
    {
        // An assignment whose query returned no rows overwrites the entry with an empty QString,
        // so an older value does not survive.
        values[name.toUpper()] = r.rows() ? r.text(0, col) : QString();
    }
};

class BlockTest : public DbTest {
  protected:
    // Creates the log table and three routines once per suite. SetUp only empties the log, so each
    // test starts with no logged rows.
    static void SetUpTestSuite()
    {
        DbTest::SetUpTestSuite();
        // a package stand-in: state in a session setting, members named schema."package$member"
        execOk(conn(), "CREATE TABLE morvo.rt_block_log (valor numeric)");
        // set_config with false as its third argument keeps the value for the whole session, not
        // just the current transaction. A later step therefore still reads it after an earlier
        // step has committed.
        execOk(conn(), R"(CREATE PROCEDURE morvo."pkg_rt_teste$set_valor"(p numeric) LANGUAGE sql AS
                          $$ SELECT set_config('pkg_rt_teste.valor', p::text, false) $$)");
        // current_setting with missing_ok true avoids an error while the setting is unset. nullif
        // turns an empty setting into NULL before the numeric cast.
        execOk(conn(), R"(CREATE FUNCTION morvo."pkg_rt_teste$get_valor"() RETURNS numeric LANGUAGE sql STABLE AS
                          $$ SELECT nullif(current_setting('pkg_rt_teste.valor', true), '')::numeric $$)");
        execOk(conn(), R"(CREATE PROCEDURE morvo."pkg_rt_teste$grava"() LANGUAGE sql AS
                          $$ INSERT INTO morvo.rt_block_log VALUES (morvo."pkg_rt_teste$get_valor"()) $$)");
    }
    void SetUp() override { execOk(conn(), "DELETE FROM morvo.rt_block_log"); }
    void TearDown() override
    {
        // A failed assertion can leave the shared connection inside a transaction. Rolling it back
        // keeps the next test from inheriting it.
        if (PQtransactionStatus(conn()) != PQTRANS_IDLE) execOk(conn(), "ROLLBACK");
    }
};

// Block::parse must yield these step kinds and this first SQL. A call with no argument list gets
// "()" and a CALL prefix. "NULL;" yields no step, and "COMMIT WORK" yields a Commit step. An
// assignment becomes a SELECT of its right side, and DELETE becomes a plain Statement. A label
// after END is accepted, and the ';' inside 'x;y' does not split the call.
TEST(BlockParse, StepsOfAcceptedBlocks)
{
    struct Case {
        const char *text;
        std::vector<BlockStep::Kind> kinds;
        const char *firstSql;
    };
    const Case cases[] = {
        {"BEGIN MORVO.PKG_MORVO.SET_EMPRESA(:empresa); END;", {BlockStep::Call}, "CALL MORVO.PKG_MORVO.SET_EMPRESA(:empresa)"},
        {"BEGIN MORVO.SET_NLS_PARAMETERS; END;", {BlockStep::Call}, "CALL MORVO.SET_NLS_PARAMETERS()"},
        {"begin\n  morvo.pkg_a.b(f(1, 2), 'x;y');\n  commit;\nend;",
         {BlockStep::Call, BlockStep::Commit},
         "CALL morvo.pkg_a.b(f(1, 2), 'x;y')"},
        {"BEGIN  MORVO_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  DELETE MORVO_FIS.INCONSISTENCIA_CONTABILIZACAO;END;",
         {BlockStep::Call, BlockStep::Statement},
         "CALL MORVO_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia()"},
        {"BEGIN :R := MORVO.PKG_MORVO.GET_EMPRESA; NULL; COMMIT WORK; END bloco;",
         {BlockStep::Assign, BlockStep::Commit},
         "SELECT MORVO.PKG_MORVO.GET_EMPRESA"},
        {"BEGIN /* nada */ END;", {}, ""},
    };
    for (const Case &c : cases) {
        const auto steps = Block::parse(QString::fromUtf8(c.text));
        ASSERT_EQ(steps.size(), c.kinds.size()) << c.text;
        for (size_t i = 0; i < steps.size(); ++i)
            EXPECT_EQ(steps[i].kind, c.kinds[i]) << c.text;
        if (!steps.empty()) {
            EXPECT_EQ(steps[0].sql.toStdString(), std::string(c.firstSql)) << c.text;
        }
    }
}

// Each block must throw DatabaseError whose message quotes the statement that was refused. The
// first case shows that line breaks in the quoted statement are collapsed to single spaces.
TEST(BlockParse, RefusesOtherPlSqlNamingTheStatement)
{
    struct Case {
        const char *text;
        const char *named;
    };
    const Case cases[] = {
        {"begin\n begin\n insert into MORVO.LOG_MORVO values (1);\n commit;\n EXCEPTION WHEN others THEN\n null;\n end;\nend;",
         "begin insert into MORVO.LOG_MORVO values (1)"},
        {"BEGIN IF :a = 1 THEN x; END IF; END;", "IF :a = 1 THEN x"},
        {"DECLARE v NUMBER; BEGIN v := 1; END;", "DECLARE v NUMBER"},
        {"BEGIN SELECT 1 INTO :x FROM dual; END;", "SELECT 1 INTO :x FROM dual"},
        {"BEGIN x(1) + 2; END;", "x(1) + 2"},
        {"BEGIN x; END; y;", "y;"},
        {"BEGIN x;", "BEGIN x;"},
    };
    for (const Case &c : cases) {
        try {
            Block::parse(QString::fromUtf8(c.text));
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const rt::DatabaseError &e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.named))) << e.message().toStdString();
        }
    }
}

// Traces :v = 21. SET_VALOR(:v * 2) stores 42 in the session setting, GET_VALOR is assigned into R
// through assign, and GRAVA logs 42. The block runs with no transaction and leaves none open.
TEST_F(BlockTest, CallsAssignmentsAndPackageState)
{
    Database d;
    d.attach(conn());
    TextParams p;
    p.values["V"] = "21";
    Block::run(
        d, "BEGIN MORVO.PKG_RT_TESTE.SET_VALOR(:v * 2); :r := MORVO.PKG_RT_TESTE.GET_VALOR; MORVO.PKG_RT_TESTE.GRAVA; END;", p);
    EXPECT_EQ(p.values["R"], "42");
    EXPECT_EQ(scalar(conn(), "SELECT valor FROM morvo.rt_block_log"), "42");
    EXPECT_FALSE(d.inTransaction());
}

// A transaction begun directly on the connection still counts for inTransaction. The block's
// COMMIT step ends it, and a second connection then sees 7, so the row really was committed.
TEST_F(BlockTest, CommitEndsATransactionTheRuntimeDidNotStart)
{
    Database d;
    d.attach(conn());
    execOk(conn(), "BEGIN");
    TextParams p;
    p.values["V"] = "7";
    EXPECT_TRUE(d.inTransaction());
    Block::run(d, "BEGIN MORVO.PKG_RT_TESTE.SET_VALOR(:v); MORVO.PKG_RT_TESTE.GRAVA; COMMIT; END;", p);
    EXPECT_FALSE(d.inTransaction());
    PGconn *other = connect(databaseName());
    EXPECT_EQ(scalar(other, "SELECT valor FROM morvo.rt_block_log"), "7");
    PQfinish(other);
}

// After startTransaction the transaction belongs to the caller, so the block's COMMIT leaves it
// open. The rollback that follows removes the logged row, giving a count of 0.
TEST_F(BlockTest, CommitInsideAnExplicitTransactionIsLeftToItsOwner)
{
    Database d;
    d.attach(conn());
    d.startTransaction();
    TextParams p;
    p.values["V"] = "8";
    Block::run(d, "BEGIN MORVO.PKG_RT_TESTE.SET_VALOR(:v); MORVO.PKG_RT_TESTE.GRAVA; COMMIT; END;", p);
    EXPECT_TRUE(d.inTransaction());
    d.rollback();
    EXPECT_EQ(scalar(conn(), "SELECT count(*) FROM morvo.rt_block_log"), "0");
}

// The second block calls a routine that does not exist and throws. The transaction stays open and
// usable, so committing it keeps the 5 logged by the first block.
TEST_F(BlockTest, FailingStepInsideATransactionKeepsItUsable)
{
    Database d;
    d.attach(conn());
    d.startTransaction();
    TextParams p;
    p.values["V"] = "5";
    Block::run(d, "BEGIN MORVO.PKG_RT_TESTE.SET_VALOR(:v); MORVO.PKG_RT_TESTE.GRAVA; END;", p);
    EXPECT_THROW(Block::run(d, "BEGIN MORVO.PKG_RT_TESTE.NAO_EXISTE; END;", p), rt::DatabaseError);
    EXPECT_TRUE(d.inTransaction());
    d.commit();
    EXPECT_EQ(scalar(conn(), "SELECT valor FROM morvo.rt_block_log"), "5");
}

} // namespace
