// Cached updates on a memory table with a fake store behind the apply hook, and the contract a
// database-backed subclass relies on (rows fetched on demand, apply hook, refresh in place).
#include "core/Exception.h"
#include "db/MemTable.h"

#include <gtest/gtest.h>

#include <map>

using namespace db;
using rt::Value;

namespace {

// What the apply hook sent, and a switch to make the next insert fail.
struct FakeStore {
    QStringList sent;
    bool failInsert = false;
    void apply(DataSet &ds, UpdateKind kind, UpdateAction &action)
    {
        const QString code = ds["CODIGO"].asString();
        const QString old = ds["VALOR"].oldValue().toString();
        switch (kind) {
        case UpdateKind::Insert:
            if (failInsert) throw rt::DatabaseError("duplicate key", "23505");
            sent << "insert " + code + " " + ds["VALOR"].asString();
            break;
        case UpdateKind::Modify: sent << "update " + code + " " + old + "->" + ds["VALOR"].asString(); break;
        case UpdateKind::Delete: sent << "delete " + code + " " + old; break;
        }
        action = UpdateAction::Applied;
    }
};

struct Cached : ::testing::Test {
    MemTable t;
    FakeStore store;
    void SetUp() override
    {
        t.addField("CODIGO", FieldType::Integer);
        t.addField("VALOR", FieldType::Float);
        t.open();
        for (int i = 1; i <= 3; ++i) t.appendRecord({i, i * 10.0});
        t.setCachedUpdates(true);
        t.OnUpdateRecord = [this](DataSet &ds, UpdateKind k, UpdateAction &a) { store.apply(ds, k, a); };
    }
    QStringList rows()
    {
        QStringList out;
        for (t.first(); !t.eof(); t.next()) out << t["CODIGO"].asString() + "=" + t["VALOR"].asString();
        return out;
    }
    // Change the second row, delete the third, add a fourth.
    void change()
    {
        t.locate("CODIGO", Value(2));
        t.edit();
        t["VALOR"].setAsFloat(25);
        t.post();
        t.edit();
        t["VALOR"].setAsFloat(26); // a second edit keeps the values as fetched
        t.post();
        t.locate("CODIGO", Value(3));
        t.deleteRecord();
        t.appendRecord({4, 40.0});
    }
};

TEST_F(Cached, ApplyFailRetryCommit)
{
    change();
    EXPECT_TRUE(t.updatesPending());
    EXPECT_EQ(rows(), QStringList({"1=10", "2=26", "4=40"}));
    EXPECT_TRUE(store.sent.isEmpty()); // nothing reaches the store before applying

    store.failInsert = true;
    EXPECT_THROW(t.applyUpdates(), rt::DatabaseError);
    EXPECT_TRUE(t.updatesPending());
    store.sent.clear(); // the caller's transaction rolled back

    store.failInsert = false;
    t.applyUpdates(); // everything is sent again, in the order of the changes
    EXPECT_EQ(store.sent, QStringList({"update 2 20->26", "delete 3 30", "insert 4 40"}));
    EXPECT_TRUE(t.updatesPending()); // until committed
    t.commitUpdates();
    EXPECT_FALSE(t.updatesPending());
    t.cancelUpdates();
    EXPECT_EQ(rows(), QStringList({"1=10", "2=26", "4=40"}));
}

TEST_F(Cached, CancelBringsEveryRowBack)
{
    change();
    t.locate("CODIGO", Value(4));
    EXPECT_EQ(t.updateStatus(), UpdateStatus::Inserted);
    t.locate("CODIGO", Value(2));
    EXPECT_EQ(t.updateStatus(), UpdateStatus::Modified);
    t.cancelUpdates();
    EXPECT_FALSE(t.updatesPending());
    EXPECT_EQ(rows(), QStringList({"1=10", "2=20", "3=30"})); // the deleted row is back in its place
}

TEST_F(Cached, InsertedThenDeletedSendsNothingAndRevert)
{
    t.appendRecord({5, 50.0});
    t.deleteRecord();
    t.first();
    t.edit();
    t["VALOR"].setAsFloat(11);
    t.post();
    t.revertRecord();
    EXPECT_FALSE(t.updatesPending());
    EXPECT_EQ(rows(), QStringList({"1=10", "2=20", "3=30"}));
    t.applyUpdates();
    EXPECT_TRUE(store.sent.isEmpty());
}

TEST_F(Cached, HookActions)
{
    change();
    t.OnUpdateRecord = [](DataSet &, UpdateKind, UpdateAction &a) { a = UpdateAction::Skip; };
    t.applyUpdates();
    t.OnUpdateRecord = [](DataSet &, UpdateKind, UpdateAction &a) { a = UpdateAction::Abort; };
    EXPECT_THROW(t.applyUpdates(), rt::Abort);
    t.OnUpdateRecord = [](DataSet &, UpdateKind, UpdateAction &) {};
    EXPECT_THROW(t.applyUpdates(), rt::DatabaseError); // left at Fail
    EXPECT_TRUE(t.updatesPending());
}

// A data set standing in for a query: fields defined at open, rows handed out one at a time,
// changes written through the apply hook.
class LazySet : public DataSet {
public:
    int total = 5;
    int fetched = 0;
    bool failApply = false;
    QStringList applied;
    bool editable = true;

protected:
    void doOpen() override
    {
        fetched = 0;
        addField("ID", FieldType::Float, 0, false, true);
        addField("NOME", FieldType::String, 20, false, true);
        fetchMoreRows();
    }
    bool fetchMoreRows() override
    {
        if (fetched >= total) return false;
        ++fetched;
        appendFetchedRow({Value(double(fetched)), Value(QString("n%1").arg(fetched))});
        return true;
    }
    void applyUpdate(const CachedUpdate &u) override
    {
        if (failApply) throw rt::DatabaseError("recusado");
        applied << QString("%1 %2 old %3").arg(int(u.kind())).arg(u.newValue("nome").toString(), u.oldValue("NOME").toString());
    }
    bool canModify() const override { return editable; }
};

TEST(SubclassContract, RowsFetchedOnDemand)
{
    LazySet q;
    q.open();
    EXPECT_EQ(q.fetched, 1);
    EXPECT_EQ(q.fieldCount(), 2);
    EXPECT_FALSE(q.isEmpty());
    q.next();
    q.next();
    EXPECT_EQ(q.fetched, 3);
    EXPECT_TRUE(q.locate("ID", Value(4)));
    EXPECT_EQ(q.fetched, 4);
    EXPECT_EQ(q.recordCount(), 5);
    EXPECT_TRUE(q.allRowsFetched());
    q.close();
    EXPECT_EQ(q.fieldCount(), 0); // fields of the open go with it
    q.total = 0;
    q.open();
    EXPECT_TRUE(q.isEmpty());
    EXPECT_TRUE(q.eof());
}

TEST(SubclassContract, ApplyAtPostWithoutCache)
{
    LazySet q;
    q.open();
    q.edit();
    q["NOME"].setAsString("novo");
    q.failApply = true;
    EXPECT_THROW(q.post(), rt::DatabaseError);
    EXPECT_EQ(q.state(), DataSetState::Edit);
    EXPECT_EQ(q["NOME"].asString(), "novo");
    q.failApply = false;
    q.post();
    q.deleteRecord();
    EXPECT_EQ(q.applied, QStringList({"0 novo old n1", "2 novo old novo"}));
    EXPECT_FALSE(q.updatesPending());
    q.editable = false;
    EXPECT_THROW(q.edit(), rt::DatabaseError);
    EXPECT_THROW(q.append(), rt::DatabaseError);
}

TEST(SubclassContract, ReplaceCurrentRowIsNotAChange)
{
    LazySet q;
    q.setCachedUpdates(true);
    q.open();
    int changes = 0;
    q.AfterPost = [&](DataSet &) { ++changes; };
    q.replaceCurrentRow({Value(1.0), Value("do servidor")});
    EXPECT_EQ(q["NOME"].asString(), "do servidor");
    EXPECT_FALSE(q.updatesPending());
    EXPECT_EQ(q.updateStatus(), UpdateStatus::Unmodified);
    EXPECT_EQ(changes, 0);
}

} // namespace
