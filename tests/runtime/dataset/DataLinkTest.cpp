// Data sources and links: notifications, auto-edit, handing control text to the field on post,
// and controls switched off during bulk work.
#include "core/Exception.h"
#include "db/DataSource.h"
#include "db/MemTable.h"

#include <gtest/gtest.h>

using namespace db;
using rt::Value;

namespace {

// A single-field editor as the controls hold one.
struct Editor {
    FieldDataLink link;
    QString text;
    int shows = 0;
    Editor(DataSource *ds, const QString &field)
    {
        link.onDataChange = [this] {
            ++shows;
            text = link.field() ? link.field()->displayText() : QString();
        };
        link.onUpdateData = [this] { link.field()->setText(text); };
        link.setDataSource(ds);
        link.setFieldName(field);
    }
    void type(const QString &t)
    {
        if (!link.edit()) return;
        text = t;
        link.modified();
    }
};

TEST(DataLinkTest, EditorRoundTrip)
{
    MemTable t;
    t.addField("NOME", FieldType::String);
    DataSource ds;
    ds.setDataSet(&t);
    QStringList states;
    ds.OnStateChange = [&](DataSource &s) { states << QString::number(int(s.state())); };
    Editor e(&ds, "NOME");
    EXPECT_EQ(e.link.field(), nullptr);
    t.open();
    t.appendRecord({Value("A")});
    EXPECT_EQ(e.link.field(), t.fieldByName("NOME"));
    EXPECT_EQ(e.text, "A");

    e.type("B"); // auto-edit on the first keystroke
    EXPECT_EQ(t.state(), DataSetState::Edit);
    EXPECT_EQ(t["NOME"].asString(), "A");
    t.post(); // the pending text reaches the field before the post
    EXPECT_EQ(t["NOME"].asString(), "B");
    EXPECT_EQ(states, QStringList({"1", "3", "1", "2", "1"}));

    // a required field left empty asks its editor for the focus before the post is refused
    int focused = 0;
    e.link.onFocusControl = [&] { ++focused; };
    t.close();
    t.fieldByName("NOME")->setRequired(true);
    t.open();
    t.append();
    EXPECT_THROW(t.post(), rt::DatabaseError);
    EXPECT_EQ(focused, 1);
    t.cancel();

    ds.setAutoEdit(false);
    e.type("C");
    EXPECT_EQ(t.state(), DataSetState::Browse);
    t.close();
    EXPECT_EQ(e.link.field(), nullptr);
    EXPECT_FALSE(e.link.active());
}

TEST(DataLinkTest, DisableControlsDefersNotifications)
{
    MemTable t;
    t.addField("N", FieldType::Integer);
    DataSource ds;
    ds.setDataSet(&t);
    t.open();
    int changes = 0;
    ds.OnDataChange = [&](DataSource &, Field *) { ++changes; };
    t.disableControls();
    for (int i = 0; i < 100; ++i) t.appendRecord({i});
    t.first();
    EXPECT_EQ(changes, 0);
    t.enableControls();
    EXPECT_EQ(changes, 1);
    Field *seen = nullptr;
    ds.OnDataChange = [&](DataSource &, Field *f) { seen = f; };
    t.edit();
    t["N"].setAsInteger(5);
    EXPECT_EQ(seen, t.fieldByName("N"));
}

TEST(DataLinkTest, DestroyedEitherWay)
{
    auto *t = new MemTable;
    t->addField("N", FieldType::Integer);
    t->open();
    auto *ds = new DataSource;
    ds->setDataSet(t);
    FieldDataLink link;
    link.setDataSource(ds);
    link.setFieldName("N");
    EXPECT_TRUE(link.active());
    delete t;
    EXPECT_FALSE(link.active());
    EXPECT_EQ(ds->dataSet(), nullptr);
    delete ds;
    EXPECT_EQ(link.dataSource(), nullptr);
}

} // namespace
