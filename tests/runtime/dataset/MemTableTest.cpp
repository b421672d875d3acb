// Memory table: orders by index, rows posted into their place, copies of other data sets.
#include "core/Exception.h"
#include "db/MemTable.h"

#include <gtest/gtest.h>

using namespace db;
using rt::Value;

namespace {

// Rows arrive as codes 3, 1, 2, 4 with names in mixed case, so the order of arrival, by code and
// by name all differ.
struct Mem : ::testing::Test {
    MemTable t;
    void SetUp() override
    {
        t.addField("CODIGO", FieldType::Integer);
        t.addField("NOME", FieldType::String);
        t.open();
        for (auto [c, n] : std::vector<std::pair<int, const char *>>{{3, "beta"}, {1, "Gama"}, {2, "alfa"}, {4, "Beta"}})
            t.appendRecord({c, n});
    }
    // Returns the codes in the current order joined by commas, and leaves the cursor at eof.
    QString order()
    {
        QStringList out;
        for (t.first(); !t.eof(); t.next()) out << t["CODIGO"].asString();
        return out.join(',');
    }
};

TEST_F(Mem, Indexes)
{
    struct Case {
        IndexDef index;
        const char *expected;
    };
    // Binary order puts "Beta" (4) and "Gama" (1) before lowercase "alfa" (2) and "beta" (3). The
    // mixed index sorts NOME descending while ignoring case, and breaks ties by CODIGO ascending:
    // Gama, then codes 3 and 4, then alfa.
    const std::vector<Case> cases = {
        {{.name = "porCodigo", .fields = "CODIGO"}, "1,2,3,4"},
        {{.name = "porNome", .fields = "NOME"}, "4,1,2,3"}, // binary order: capitals first
        {{.name = "porNomeCI", .fields = "NOME", .caseInsensitive = true}, "2,3,4,1"},
        {{.name = "porNomeDesc", .fields = "NOME;CODIGO", .descFields = "NOME", .caseInsFields = "NOME"}, "1,3,4,2"},
        {{.name = "porCodigoDesc", .fields = "CODIGO", .descending = true}, "4,3,2,1"},
    };
    for (const auto &c : cases) {
        // Each index is added and then selected by name. An empty name returns to the order of
        // arrival, and an unknown name throws.
        t.addIndex(c.index);
        t.setIndexName(c.index.name);
        EXPECT_EQ(order(), c.expected) << c.index.name.toStdString();
    }
    t.setIndexName("");
    EXPECT_EQ(order(), "3,1,2,4"); // back to the order of arrival
    EXPECT_THROW(t.setIndexName("nenhum"), rt::DatabaseError);
}

TEST_F(Mem, PostedRowsTakeTheirPlace)
{
    t.setIndexFieldNames("CODIGO");
    t.first();
    // With an index set, insertRecord puts the row at its key's place whatever the cursor
    // position, so code 0 becomes row 1.
    t.insertRecord({Value(0), Value("zero")});
    EXPECT_EQ(t["CODIGO"].asInteger(), 0);
    EXPECT_EQ(t.recNo(), 1);
    t.appendRecord({Value(2), Value("dois")}); // equal keys keep their arrival order
    t.edit();
    // Changing the code to 9 moves the row on post to the last of the six places.
    t["CODIGO"].setAsInteger(9);
    t.post();
    EXPECT_EQ(t.recNo(), 6); // the cursor follows the row
    EXPECT_EQ(order(), "0,1,2,3,4,9");
    // findKey searches on the index fields and moves to the match, here the row with code 3.
    EXPECT_TRUE(t.findKey({Value(3)}));
    EXPECT_EQ(t["NOME"].asString(), "beta");
    EXPECT_FALSE(t.findKey({Value(7)}));
}

TEST_F(Mem, CopyAndEmpty)
{
    t.setFilter("CODIGO > 1");
    t.setFiltered(true);
    // The second argument sets the class name that className reports.
    MemTable copy(nullptr, "TOtherMemTable");
    // loadFromDataSet copies the field definitions and only the rows visible through the filter, 3
    // of the 4. The copy keeps them after the source is emptied.
    copy.loadFromDataSet(t);
    EXPECT_EQ(copy.className(), "TOtherMemTable");
    EXPECT_TRUE(copy.inheritsFrom("TDataSet"));
    EXPECT_EQ(copy.fieldNames(), QStringList({"CODIGO", "NOME"}));
    EXPECT_EQ(copy.recordCount(), 3);
    // emptyTable removes every row but leaves the table open in Browse.
    t.emptyTable();
    t.setFiltered(false);
    EXPECT_TRUE(t.isEmpty());
    EXPECT_EQ(t.state(), DataSetState::Browse);
    EXPECT_EQ(copy.recordCount(), 3);
}

} // namespace
