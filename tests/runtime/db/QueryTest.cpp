// Query: lazy reading, the driver's field mapping, parameters, ExecSQL, and cached updates written
// through UpdateSQL (insert, modify with OLD_ keys, delete, failure then retry, cancel).
#include "DbFixture.h"
#include "core/Exception.h"
#include "db/Query.h"
#include "db/UpdateSQL.h"

#include <gtest/gtest.h>
#include <memory>

using namespace testsupport;
using db::Database;
using db::Query;
using db::UpdateSQL;

namespace {

// Each test gets fresh rows and a new Database named "Data_Base" attached to the suite's shared
// connection. Queries ask for "DATA_BASE", so every test here relies on that name lookup ignoring
// case.
class QueryTest : public DbTest {
  protected:
    static void SetUpTestSuite()
    {
        DbTest::SetUpTestSuite();
        // The column types cover each mapping checked below: numeric and integer become float
        // fields, varchar and char become strings, timestamp becomes date-time, bytea becomes blob
        // and text becomes memo. The UNIQUE on nome is what makes the duplicate-name tests fail on
        // the server.
        execOk(conn(), "CREATE TABLE morvo.rt_q_nota (id numeric(10) PRIMARY KEY, nome varchar(40) UNIQUE, valor numeric(12,2), "
                       "emissao timestamp(0), foto bytea, obs text, serie char(3), qtd integer)");
        // 5000 rows, far more than open reads at once; the lazy-read tests count held rows against
        // this total.
        execOk(conn(), "CREATE TABLE morvo.rt_q_big AS SELECT g AS id, 'linha ' || g AS nome FROM generate_series(1, 5000) g");
    }
    void SetUp() override
    {
        // Every test starts from exactly these two rows, so rows() begins as "1:um:10.50
        // 2:dois:20.00".
        execOk(conn(), "DELETE FROM morvo.rt_q_nota");
        execOk(conn(), "INSERT INTO morvo.rt_q_nota (id, nome, valor, emissao) VALUES (1, 'um', 10.5, '2024-03-10 09:30:00'), "
                       "(2, 'dois', 20, NULL)");
        m_db = std::make_unique<Database>();
        m_db->setDatabaseName("Data_Base");
        m_db->attach(conn());
    }
    void TearDown() override
    {
        // If a test stopped while a transaction was open, roll it back so the next SetUp's DELETE
        // and INSERT do not run inside it.
        m_db.reset();
        if (PQtransactionStatus(conn()) != PQTRANS_IDLE) execOk(conn(), "ROLLBACK");
    }
    // Queries come back unopened, so a test can still add SQL, parameters or fields before open or
    // execSQL.
    static std::unique_ptr<Query> query(const QString &sql)
    {
        auto q = std::make_unique<Query>();
        q->setDatabaseName("DATA_BASE");
        q->setSql(sql);
        return q;
    }
    // An editable query over the table with the statements that write it.
    struct Editable {
        std::unique_ptr<Query> q;
        std::unique_ptr<UpdateSQL> u;
    };
    // Edit needs both cached updates and an update object. The modify statement also writes id and
    // finds the row by :OLD_ID, so changing the key (1 to 10) still updates the row that was read.
    // The query is returned already open on row 1.
    static Editable editable()
    {
        Editable e{query("SELECT id, nome, valor FROM morvo.rt_q_nota ORDER BY id"), std::make_unique<UpdateSQL>()};
        e.u->insertSQL().add("INSERT INTO morvo.rt_q_nota (id, nome, valor)");
        e.u->insertSQL().add("VALUES (:ID, :NOME, :VALOR)");
        e.u->modifySQL().add("UPDATE morvo.rt_q_nota SET id = :ID, nome = :NOME, valor = :VALOR");
        e.u->modifySQL().add("WHERE id = :OLD_ID");
        e.u->deleteSQL().add("DELETE morvo.rt_q_nota WHERE id = :OLD_ID");
        e.q->setCachedUpdates(true);
        e.q->setUpdateObject(e.u.get());
        e.q->open();
        return e;
    }
    // Whole table as one string ordered by id, "id:nome:valor", with '~' for null. valor is
    // numeric(12,2), so 10.5 reads "10.50" and 0.1 reads "0.10".
    static QString rows()
    {
        return scalar(conn(),
                      "SELECT string_agg(id || ':' || coalesce(nome, '~') || ':' || coalesce(valor::text, '~'), ' ' ORDER BY id) "
                      "FROM morvo.rt_q_nota");
    }
    std::unique_ptr<Database> m_db;
};

TEST_F(QueryTest, FieldsFollowTheDriverMappingWithUpperCaseNames)
{
    // n.* gives eight fields. Then come a quoted alias that keeps its case, a second id, a window
    // count, a concatenation and a date literal: 13 fields in all.
    auto q = query("SELECT n.*, n.nome \"Descrição\", n.id, count(*) OVER () AS total, n.nome || '!' AS grito, "
                   "date '2024-01-02' AS dia FROM morvo.rt_q_nota n ORDER BY n.id");
    q->open();
    struct Expect {
        const char *name;
        const char *cls;
    };
    // Unquoted names are upper-cased, the repeated id becomes ID_1, count(*) still maps to a float
    // field and a date literal to a date-time field.
    const Expect expected[] = {{"ID", "TFloatField"},         {"NOME", "TStringField"}, {"VALOR", "TFloatField"},
                               {"EMISSAO", "TDateTimeField"}, {"FOTO", "TBlobField"},   {"OBS", "TMemoField"},
                               {"SERIE", "TStringField"},     {"QTD", "TFloatField"},   {"Descrição", "TStringField"},
                               {"ID_1", "TFloatField"},       {"TOTAL", "TFloatField"}, {"GRITO", "TStringField"},
                               {"DIA", "TDateTimeField"}};
    ASSERT_EQ(q->fieldCount(), int(std::size(expected)));
    for (int i = 0; i < q->fieldCount(); ++i) {
        EXPECT_EQ(q->field(i)->fieldName().toStdString(), expected[i].name);
        EXPECT_EQ(q->field(i)->className().toStdString(), expected[i].cls) << expected[i].name;
    }
    // The size comes from varchar(40). "nome" finds NOME, so fieldByName ignores case.
    EXPECT_EQ(q->fieldByName("nome")->size(), 40);
    EXPECT_EQ(q->fieldByName("ID")->asFloat(), 1.0);
    EXPECT_EQ(q->fieldByName("VALOR")->asFloat(), 10.5);
    EXPECT_EQ(q->fieldByName("TOTAL")->value().type(), rt::VarType::Float);
    EXPECT_EQ(q->fieldByName("GRITO")->asString(), "um!");
    EXPECT_TRUE(q->fieldByName("EMISSAO")->asDateTime() == rt::DateTime::encodeDateTime(2024, 3, 10, 9, 30, 0));
    // Row 2 was inserted with a NULL emissao.
    q->next();
    EXPECT_TRUE(q->fieldByName("EMISSAO")->isNull());
}

TEST_F(QueryTest, OpensAtOnceAndReadsRowsAsNeeded)
{
    auto q = query("SELECT * FROM morvo.rt_q_big ORDER BY id");
    q->open();
    // Right after open at most one row is held, so open does not read the whole result.
    EXPECT_LE(q->heldRowCount(), 1);
    EXPECT_FALSE(q->allRowsFetched());
    // 49 steps from the first row (id 1) land on id 50. At most 51 rows are held, so reading keeps
    // only about one row ahead.
    for (int i = 0; i < 49; ++i)
        q->next();
    EXPECT_EQ(q->fieldByName("ID")->asInteger(), 50);
    EXPECT_LE(q->heldRowCount(), 51);
    // another statement on the same connection: the rest is read into the query first
    auto other = query("SELECT count(*) AS n FROM morvo.rt_q_nota");
    other->open();
    EXPECT_EQ(other->fieldByName("N")->asInteger(), 2);
    EXPECT_EQ(q->heldRowCount(), 5000);
    EXPECT_EQ(q->fieldByName("ID")->asInteger(), 50);
    q->next();
    EXPECT_EQ(q->fieldByName("ID")->asInteger(), 51);
    q->last();
    EXPECT_EQ(q->fieldByName("NOME")->asString(), "linha 5000");
    EXPECT_EQ(q->recordCount(), 5000);
}

TEST_F(QueryTest, LazyReadInsideATransactionIsFinishedBeforeTheCommit)
{
    m_db->startTransaction();
    // The insert of id 3 belongs to the open transaction, and q is opened while it is still
    // unread.
    m_db->execute("INSERT INTO morvo.rt_q_nota (id, nome) VALUES (3, 'tres')");
    auto q = query("SELECT * FROM morvo.rt_q_big ORDER BY id;");
    q->open();
    EXPECT_FALSE(q->allRowsFetched());
    EXPECT_TRUE(m_db->inTransaction());
    // Commit first finishes q's reading (5000 held), then ends the transaction, and the insert of
    // id 3 stays written.
    m_db->commit();
    EXPECT_EQ(q->heldRowCount(), 5000);
    EXPECT_FALSE(m_db->inTransaction());
    EXPECT_EQ(rows(), "1:um:10.50 2:dois:20.00 3:tres:~");
}

TEST_F(QueryTest, RecordCountReadsTheRestAndCloseStopsEarly)
{
    auto q = query("SELECT * FROM morvo.rt_q_big");
    q->open();
    // recordCount has to read every row before it can answer 5000.
    EXPECT_EQ(q->recordCount(), 5000);
    q->close();
    q->open();
    // The reopened query is closed with almost all rows unread. The following statement proves
    // close disposed of the pending result on the shared connection.
    q->close(); // stopped before reading the rest; the connection stays usable
    auto other = query("SELECT 1 AS x FROM dual");
    other->open();
    EXPECT_EQ(other->fieldByName("X")->asInteger(), 1);
}

TEST_F(QueryTest, FieldsDefinedBeforeOpenAreFilledByName)
{
    auto q = query("SELECT id, nome, valor FROM morvo.rt_q_nota ORDER BY id");
    // Fields defined before open make up the whole field set. Result columns are matched to them
    // by name ignoring case ("Nome" fills NOME), ID and VALOR are dropped, and EXTRA has no
    // column, so it stays null.
    q->addField("Nome", db::FieldType::String, 40);
    q->addField("EXTRA", db::FieldType::Float);
    q->open();
    ASSERT_EQ(q->fieldCount(), 2);
    EXPECT_EQ(q->fieldByName("NOME")->asString(), "um");
    EXPECT_TRUE(q->fieldByName("EXTRA")->isNull());
}

TEST_F(QueryTest, ServerErrorsAndUnknownDatabasesAreReported)
{
    auto q = query("SELECT no_such_column FROM morvo.rt_q_nota");
    try {
        // An unknown column fails at open with the server's state and a text that names the
        // column. The query stays inactive and the connection keeps working for the next query.
        q->open();
        FAIL() << "opened";
    } catch (const rt::DatabaseError &e) {
        EXPECT_EQ(e.sqlState(), "42703");
        EXPECT_TRUE(e.technicalText().contains("no_such_column"));
    }
    EXPECT_FALSE(q->active());
    auto next = query("SELECT 1 AS um FROM dual");
    next->open();
    EXPECT_EQ(next->fieldByName("UM")->asInteger(), 1);

    auto lost = query("SELECT 1 FROM dual");
    // A database name that no Database carries is also a DatabaseError, raised at open.
    lost->setDatabaseName("NAO_EXISTE");
    EXPECT_THROW(lost->open(), rt::DatabaseError);
}

TEST_F(QueryTest, ParametersByNameAndPositionSurviveAnSqlEdit)
{
    auto q = query("SELECT id FROM morvo.rt_q_nota");
    // Adding a line to sql() reparses parameters. :ID becomes parameter "ID", and
    // paramByName("id") finds it ignoring case.
    q->sql().add("WHERE id >= :ID");
    q->paramByName("id").setAsInteger(2);
    q->open();
    EXPECT_EQ(q->fieldByName("ID")->asInteger(), 2);
    q->close();
    // This adds :NOME and repeats :ID, yet the count is 2: a repeated name is one parameter. ID
    // keeps position 0 and its value 2 across the edit.
    q->sql().add("AND nome = :NOME AND id >= :ID");
    ASSERT_EQ(q->paramCount(), 2);
    EXPECT_EQ(q->params()[0].name(), "ID");
    EXPECT_EQ(q->params()[0].asInteger(), 2);
    q->params()[1].setAsString("um");
    // With ID 1 and NOME 'um', only row 1 matches.
    q->params()[0].setAsInteger(1);
    q->open();
    EXPECT_EQ(q->recordCount(), 1);
    EXPECT_EQ(q->fieldByName("ID")->asInteger(), 1);
}

TEST_F(QueryTest, ExecSqlStoresEmptyStringsAsNullAndReportsRowsAffected)
{
    auto q = query("INSERT INTO morvo.rt_q_nota (id, nome, valor, emissao) VALUES (:ID, :NOME, :VALOR, :EMISSAO)");
    q->paramByName("ID").setAsInteger(3);
    // An empty string parameter reaches the table as NULL, not as ''.
    q->paramByName("NOME").setAsString("");
    q->paramByName("VALOR").setAsFloat(1.25);
    q->paramByName("EMISSAO").setAsDateTime(rt::DateTime::encodeDateTime(2024, 12, 31, 23, 59, 59));
    q->execSQL();
    EXPECT_EQ(q->rowsAffected(), 1);
    EXPECT_TRUE(scalarIsNull(conn(), "SELECT nome FROM morvo.rt_q_nota WHERE id = 3"));
    EXPECT_EQ(scalar(conn(), "SELECT valor || ' ' || emissao FROM morvo.rt_q_nota WHERE id = 3"), "1.25 2024-12-31 23:59:59");

    // No WHERE clause, so all three rows now present change: the two from SetUp plus id 3.
    auto upd = query("UPDATE morvo.rt_q_nota SET valor = valor + 1");
    upd->execSQL();
    EXPECT_EQ(upd->rowsAffected(), 3);
}

TEST_F(QueryTest, EditableOnlyWithCachedUpdatesAndAnUpdateObject)
{
    auto q = query("SELECT id, nome FROM morvo.rt_q_nota ORDER BY id");
    q->open();
    // A plain query refuses edit.
    EXPECT_THROW(q->edit(), rt::Exception);
    q->close();
    q->setCachedUpdates(true);
    q->open();
    // Cached updates alone are not enough; an update object is also required.
    EXPECT_THROW(q->edit(), rt::Exception);
    // an update object made of comments only: editable, and applying writes nothing
    UpdateSQL u;
    // A modify statement made only of a comment is enough to allow edit. Applying it changes no
    // row.
    u.modifySQL().add("/* nothing to write */");
    q->setUpdateObject(&u);
    q->edit();
    q->fieldByName("NOME")->setAsString("mudado");
    q->post();
    q->applyUpdates();
    q->commitUpdates();
    EXPECT_EQ(rows(), "1:um:10.50 2:dois:20.00");
}

TEST_F(QueryTest, CachedUpdatesWriteThroughUpdateSqlWithOldKeys)
{
    Editable e = editable();
    Query &q = *e.q;
    // After open the query sits on row 1; its ID and NOME are changed.
    q.edit(); // row 1: key and name change; the WHERE uses the old key
    q.fieldByName("ID")->setAsInteger(10);
    q.fieldByName("NOME")->setAsString("dez");
    q.post();
    q.next(); // row 2: deleted
    q.deleteRecord();
    // The appended row's empty NOME is written as NULL, which shows as '~' in rows().
    q.append();
    q.fieldByName("ID")->setAsInteger(3);
    q.fieldByName("NOME")->setAsString("");
    q.fieldByName("VALOR")->setAsFloat(0.1);
    q.post();
    EXPECT_EQ(rows(), "1:um:10.50 2:dois:20.00"); // nothing written before applying
    // Apply writes the modify (OLD_ID 1), the delete (OLD_ID 2) and the insert. commitUpdates then
    // clears the cache. Apply started outside a transaction and leaves none open.
    q.applyUpdates();
    q.commitUpdates();
    EXPECT_FALSE(q.updatesPending());
    EXPECT_EQ(rows(), "3:~:0.10 10:dez:10.50");
    EXPECT_FALSE(m_db->inTransaction());
}

TEST_F(QueryTest, FailedApplyWritesNothingAndCanBeRetried)
{
    Editable e = editable();
    Query &q = *e.q;
    q.append();
    q.fieldByName("ID")->setAsInteger(3);
    q.fieldByName("NOME")->setAsString("tres");
    q.post();
    q.append();
    q.fieldByName("ID")->setAsInteger(4);
    // 'um' is already row 1's name, so the second insert breaks the UNIQUE on nome.
    q.fieldByName("NOME")->setAsString("um"); // duplicate name
    q.post();
    try {
        // The failure also undoes the first insert, since the table is unchanged. Both changes
        // stay cached and no transaction is left open.
        q.applyUpdates();
        FAIL() << "duplicate accepted";
    } catch (const rt::DatabaseError &err) {
        EXPECT_EQ(err.sqlState(), "23505");
    }
    EXPECT_TRUE(q.updatesPending());
    EXPECT_EQ(rows(), "1:um:10.50 2:dois:20.00");
    EXPECT_FALSE(m_db->inTransaction());
    // The appended rows follow ids 1 and 2, so last is the row with id 4. Renaming it lets the
    // retry write both inserts.
    q.last();
    q.edit();
    q.fieldByName("NOME")->setAsString("quatro");
    q.post();
    q.applyUpdates();
    q.commitUpdates();
    EXPECT_EQ(rows(), "1:um:10.50 2:dois:20.00 3:tres:~ 4:quatro:~");
}

TEST_F(QueryTest, ApplyInsideTheCallersTransactionLeavesItsEndToTheCaller)
{
    Editable e = editable();
    Query &q = *e.q;
    // The caller's own transaction, with its own insert of id 7.
    m_db->startTransaction();
    m_db->execute("INSERT INTO morvo.rt_q_nota (id, nome) VALUES (7, 'sete')");
    q.edit();
    q.fieldByName("NOME")->setAsString("dois"); // duplicate: fails, the caller's work survives
    q.post();
    // The failed apply does not end the caller's transaction, and id 7 survives to the final
    // commit.
    EXPECT_THROW(q.applyUpdates(), rt::DatabaseError);
    EXPECT_TRUE(m_db->inTransaction());
    q.edit();
    q.fieldByName("NOME")->setAsString("um!");
    q.post();
    // Row 1 is edited again and the apply succeeds. The transaction stays open until the caller
    // commits, and only then does commitUpdates clear the cache.
    q.applyUpdates();
    EXPECT_TRUE(m_db->inTransaction());
    m_db->commit();
    q.commitUpdates();
    EXPECT_EQ(rows(), "1:um!:10.50 2:dois:20.00 7:sete:~");
}

TEST_F(QueryTest, CancelUpdatesLeavesTheDatabaseAlone)
{
    Editable e = editable();
    Query &q = *e.q;
    q.edit();
    q.fieldByName("NOME")->setAsString("outro");
    q.post();
    q.deleteRecord();
    // Both the edit and the delete of row 1 are dropped. The row comes back with its old name and
    // the count returns to 2.
    q.cancelUpdates();
    EXPECT_FALSE(q.updatesPending());
    q.first();
    EXPECT_EQ(q.fieldByName("NOME")->asString(), "um");
    EXPECT_EQ(q.recordCount(), 2);
    EXPECT_EQ(rows(), "1:um:10.50 2:dois:20.00");
}

TEST_F(QueryTest, UpdateRecordHandlerAppliesThroughTheUpdateObject)
{
    Editable e = editable();
    Query &q = *e.q;
    QStringList seen;
    // The handler runs for each cached change in place of the default write. It sees the new
    // values (NOME "onze"), runs the update object for that kind itself and marks the change
    // Applied. One edit means one entry in seen.
    q.OnUpdateRecord = [&](db::DataSet &ds, db::UpdateKind kind, db::UpdateAction &action) {
        seen << ds.fieldByName("NOME")->asString();
        e.u->apply(kind);
        action = db::UpdateAction::Applied;
    };
    q.edit();
    q.fieldByName("ID")->setAsInteger(11);
    q.fieldByName("NOME")->setAsString("onze");
    q.post();
    q.applyUpdates();
    q.commitUpdates();
    EXPECT_EQ(seen, QStringList{"onze"});
    EXPECT_EQ(rows(), "2:dois:20.00 11:onze:10.50");
}

TEST_F(QueryTest, RowChangedByAnotherUserIsAFailedUpdate)
{
    Editable e = editable();
    Query &q = *e.q;
    // Another writer moves row 1 to id 100. The modify's WHERE id = :OLD_ID then matches no row,
    // and apply reports that as "Update failed" with the change still pending.
    execOk(conn(), "UPDATE morvo.rt_q_nota SET id = 100 WHERE id = 1");
    q.edit();
    q.fieldByName("VALOR")->setAsFloat(99);
    q.post();
    try {
        q.applyUpdates();
        FAIL() << "lost update accepted";
    } catch (const rt::DatabaseError &err) {
        EXPECT_EQ(err.message(), "Update failed");
    }
    EXPECT_TRUE(q.updatesPending());
}

TEST_F(QueryTest, BlocksRunThroughExecSqlWithTheirParameters)
{
    // The routine is created as pkg_rt_q$grava, yet the block calls MORVO.PKG_RT_Q.GRAVA. The test
    // succeeding shows the dotted upper-case name reaches it.
    execOk(conn(), R"(CREATE OR REPLACE PROCEDURE morvo."pkg_rt_q$grava"(p_id numeric, p_nome varchar) LANGUAGE sql AS
                      $$ INSERT INTO morvo.rt_q_nota (id, nome) VALUES (p_id, p_nome) $$)");
    // The block is built line by line: 0 is BEGIN, 1 the call, 2 the assignment, 3 the COMMIT, 4
    // the END.
    auto q = query("BEGIN");
    q->sql().add("  MORVO.PKG_RT_Q.GRAVA(:ID, :NOME);");
    q->sql().add("  :TOTAL := morvo.pkg_rt_q_total;");
    q->sql().add("  COMMIT;");
    q->sql().add("END;");
    execOk(conn(), R"(CREATE OR REPLACE FUNCTION morvo.pkg_rt_q_total() RETURNS numeric LANGUAGE sql AS
                      $$ SELECT count(*) FROM morvo.rt_q_nota $$)");
    q->sql().set(2, "  :TOTAL := morvo.pkg_rt_q_total();");
    q->paramByName("ID").setAsInteger(5);
    q->paramByName("NOME").setAsString("cinco");
    q->execSQL();
    // :TOTAL is assigned inside the block and comes back as a parameter value: three rows after
    // the insert. The block's COMMIT leaves no transaction open.
    EXPECT_EQ(q->paramByName("TOTAL").asInteger(), 3);
    EXPECT_FALSE(m_db->inTransaction());
    EXPECT_EQ(rows(), "1:um:10.50 2:dois:20.00 5:cinco:~");
}

} // namespace
