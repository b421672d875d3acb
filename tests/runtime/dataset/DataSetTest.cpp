// Data set semantics on a memory table: states and event order, fields, navigation, locate, bookmarks,
// filters, and the record-editing rules the forms rely on.
#include "core/Exception.h"
#include "db/MemTable.h"

#include <gtest/gtest.h>

using namespace db;
using rt::Value;

namespace {

// A table of invoices: CODIGO integer, NOME text, VALOR float, DATA date.
struct Fixture : ::testing::Test {
    // The table under test: SetUp defines its fields, but it stays closed until a test opens it.
    MemTable t;
    // Names of the events in the order they fired, emptied by take().
    QStringList log;

    void SetUp() override
    {
        t.setName("Q_Teste");
        t.addField("CODIGO", FieldType::Integer);
        t.addField("NOME", FieldType::String, 40);
        t.addField("VALOR", FieldType::Float);
        t.addField("DATA", FieldType::Date);
    }
    // Opens the table if it is closed and appends each row as code, name and value, leaving DATA
    // Null. It then moves back to the first row.
    void fill(std::initializer_list<std::tuple<int, const char *, double>> rows)
    {
        if (!t.active()) t.open();
        for (auto [c, n, v] : rows) t.appendRecord({c, n, v});
        t.first();
    }
    void logEvents()
    {
        // Replaces each named event handler with one that appends its name to log, so tests can
        // compare the exact order of firing.
        auto add = [this](DataSet::NotifyEvent &e, const char *name) {
            e = [this, name](DataSet &) { log << name; };
        };
        // The comma operator only chains the calls. Any handler set before logEvents is
        // overwritten.
        add(t.BeforeOpen, "BeforeOpen"), add(t.AfterOpen, "AfterOpen"), add(t.BeforeClose, "BeforeClose");
        add(t.AfterClose, "AfterClose"), add(t.BeforeInsert, "BeforeInsert"), add(t.AfterInsert, "AfterInsert");
        add(t.BeforeEdit, "BeforeEdit"), add(t.AfterEdit, "AfterEdit"), add(t.BeforePost, "BeforePost");
        add(t.AfterPost, "AfterPost"), add(t.BeforeCancel, "BeforeCancel"), add(t.AfterCancel, "AfterCancel");
        add(t.BeforeDelete, "BeforeDelete"), add(t.AfterDelete, "AfterDelete"), add(t.BeforeScroll, "BeforeScroll");
        add(t.AfterScroll, "AfterScroll"), add(t.OnNewRecord, "OnNewRecord");
    }
    // Returns the events logged so far and clears the log, so each step of a test is checked on
    // its own.
    QStringList take()
    {
        QStringList l = log;
        log.clear();
        return l;
    }
    // Walks the rows from first to eof in the current view and leaves the cursor at eof.
    QList<int> codes()
    {
        QList<int> out;
        for (t.first(); !t.eof(); t.next()) out << t["CODIGO"].asInteger();
        return out;
    }
};

TEST_F(Fixture, StatesAndEventOrder)
{
    logEvents();
    t.open();
    EXPECT_EQ(take(), QStringList({"BeforeOpen", "AfterOpen"}));
    EXPECT_EQ(t.state(), DataSetState::Browse);

    t.append();
    // An append is wrapped in a scroll: BeforeScroll follows BeforeInsert, OnNewRecord comes
    // before AfterInsert, and AfterScroll fires last.
    EXPECT_EQ(take(), QStringList({"BeforeInsert", "BeforeScroll", "OnNewRecord", "AfterInsert", "AfterScroll"}));
    EXPECT_EQ(t.state(), DataSetState::Insert);
    t["CODIGO"].setAsInteger(1);
    t.post();
    EXPECT_EQ(take(), QStringList({"BeforePost", "AfterPost"}));
    EXPECT_EQ(t.state(), DataSetState::Browse);

    t.edit();
    t["NOME"].setAsString("ABC");
    t.cancel();
    EXPECT_EQ(take(), QStringList({"BeforeEdit", "AfterEdit", "BeforeCancel", "AfterCancel"}));
    // Cancelling drops the edit, so NOME goes back to Null.
    EXPECT_TRUE(t["NOME"].isNull());

    // moving while editing posts a modified record
    t.edit();
    t["NOME"].setAsString("X");
    // Moving in Edit state with a change posts it first, so the post events come before the scroll
    // pair.
    t.first();
    EXPECT_EQ(take(), QStringList({"BeforeEdit", "AfterEdit", "BeforePost", "AfterPost", "BeforeScroll", "AfterScroll"}));
    EXPECT_EQ(t["NOME"].asString(), "X");

    t.deleteRecord();
    // Deleting the only row leaves the table empty, with the scroll events around AfterDelete.
    EXPECT_EQ(take(), QStringList({"BeforeDelete", "BeforeScroll", "AfterDelete", "AfterScroll"}));
    EXPECT_TRUE(t.isEmpty());
    t.close();
    EXPECT_EQ(take(), QStringList({"BeforeClose", "AfterClose"}));
    EXPECT_EQ(t.state(), DataSetState::Inactive);
}

TEST_F(Fixture, RefusedPostKeepsStateAndTypedValues)
{
    t.open();
    // Throwing from BeforePost refuses the post. The record stays in Insert with its typed values,
    // and AfterPost is not counted.
    t.BeforePost = [](DataSet &ds) {
        if (ds["VALOR"].asFloat() <= 0) throw rt::Exception("Valor inválido");
    };
    int afterPost = 0;
    t.AfterPost = [&](DataSet &) { ++afterPost; };
    t.insert();
    t["CODIGO"].setAsInteger(7);
    t["VALOR"].setAsFloat(-1);
    EXPECT_THROW(t.post(), rt::Exception);
    EXPECT_EQ(t.state(), DataSetState::Insert);
    EXPECT_EQ(t["CODIGO"].asInteger(), 7);
    EXPECT_EQ(t.recordCount(), 0);
    EXPECT_EQ(afterPost, 0);
    t["VALOR"].setAsFloat(5);
    t.post();
    EXPECT_EQ(t.recordCount(), 1);
    EXPECT_EQ(afterPost, 1);

    // a required field refuses the post after BeforePost, state kept as well
    t.close();
    // The field is made required while the table is closed. VALOR is set to 1 so that BeforePost
    // accepts the post and the required check is the one that fails.
    t.fieldByName("NOME")->setRequired(true);
    t.open();
    t.append();
    t["VALOR"].setAsFloat(1);
    try {
        t.post();
        ADD_FAILURE();
    } catch (const rt::DatabaseError &e) {
        EXPECT_EQ(e.message(), "Field 'NOME' must have a value");
    }
    EXPECT_EQ(t.state(), DataSetState::Insert);
}

TEST_F(Fixture, CancelledInsertLeavesRowsAndCursor)
{
    fill({{1, "A", 1}, {2, "B", 2}, {3, "C", 3}});
    t.next();
    t.insert();
    // insertIndex is the 0-based place the new row will take. The cursor was on the second row, so
    // it is 1.
    EXPECT_EQ(t.insertIndex(), 1);
    t["CODIGO"].setAsInteger(99);
    t.cancel();
    // After cancel the cursor is back on the row it was on, code 2.
    EXPECT_EQ(t["CODIGO"].asInteger(), 2);
    EXPECT_EQ(codes(), QList<int>({1, 2, 3}));
    // insert goes before the current row, append at the end
    t.setRecNo(2);
    t.insertRecord({10});
    // insertRecord places the row before the current one and leaves the cursor on it, so recNo
    // stays 2.
    EXPECT_EQ(t.recNo(), 2);
    t.appendRecord({20});
    EXPECT_EQ(codes(), QList<int>({1, 10, 2, 3, 20}));
    // an insert that only got OnNewRecord defaults is dropped when the cursor moves
    t.OnNewRecord = [](DataSet &ds) { ds["VALOR"].setAsFloat(0); };
    // A value set in OnNewRecord does not count as a user change, so moving with first() discards
    // the record and the count stays 5.
    t.append();
    t.first();
    EXPECT_EQ(t.recordCount(), 5);
}

TEST_F(Fixture, NavigationFlags)
{
    t.open();
    // An open empty table is at both bof and eof, with recNo 0.
    EXPECT_TRUE(t.bof());
    EXPECT_TRUE(t.eof());
    EXPECT_TRUE(t.isEmpty());
    EXPECT_EQ(t.recNo(), 0);
    fill({{1, "A", 1}, {2, "B", 2}});
    EXPECT_TRUE(t.bof());
    EXPECT_FALSE(t.eof());
    t.next();
    EXPECT_FALSE(t.bof());
    EXPECT_FALSE(t.eof());
    t.next();
    EXPECT_TRUE(t.eof());
    // next past the last row sets eof but keeps the cursor on row 2. In the same way, prior at the
    // first row sets bof and stays on row 1.
    EXPECT_EQ(t.recNo(), 2);
    t.prior();
    t.prior();
    EXPECT_TRUE(t.bof());
    EXPECT_EQ(t.recNo(), 1);
    t.last();
    EXPECT_TRUE(t.eof());
    // moveBy returns how far it actually moved: from the second of two rows only one step back is
    // possible, so -5 gives -1.
    EXPECT_EQ(t.moveBy(-5), -1);
    EXPECT_TRUE(t.bof());
    // fieldByName throws for an unknown name, while findField matches names ignoring case.
    EXPECT_THROW(t.fieldByName("NAO_EXISTE"), rt::DatabaseError);
    EXPECT_EQ(t.findField("codigo"), t.fieldByName("CODIGO"));
}

TEST_F(Fixture, FieldWritesAndConversions)
{
    fill({{1, "A", 1}});
    // Writing a field outside Edit or Insert state throws.
    EXPECT_THROW(t["NOME"].setAsString("x"), rt::DatabaseError); // not editing
    t.edit();
    t["NOME"].setAsString("");
    EXPECT_TRUE(t["NOME"].isNull()); // "" is Null
    // Text is parsed with a comma as the decimal separator. Empty text stores Null for numbers
    // too, and a Null float reads as 0.
    t["VALOR"].setAsString("234,5");
    EXPECT_DOUBLE_EQ(t["VALOR"].asFloat(), 234.5);
    t["VALOR"].setAsString("");
    EXPECT_TRUE(t["VALOR"].isNull());
    EXPECT_EQ(t["VALOR"].asFloat(), 0);
    EXPECT_THROW(t["VALOR"].setAsString("abc"), rt::ConvertError);
    // An integer field refuses text with decimals, but setValue(2.5) rounds half to even and
    // stores 2.
    EXPECT_THROW(t["CODIGO"].setAsString("1,5"), rt::ConvertError);
    t["CODIGO"].setValue(2.5);
    EXPECT_EQ(t["CODIGO"].asInteger(), 2);
    t["DATA"].setAsString("05/03/2024");
    EXPECT_EQ(t["DATA"].asDateTime(), rt::DateTime::encodeDate(2024, 3, 5));
    t["DATA"].setValue(rt::DateTime::encodeDateTime(2024, 3, 5, 10, 0, 0));
    // A date field keeps only the date part of any value written to it.
    EXPECT_EQ(t["DATA"].asString(), "05/03/2024"); // a date field drops the time
    t.fieldByName("NOME")->setReadOnly(true);
    EXPECT_THROW(t["NOME"].setAsString("x"), rt::DatabaseError);
    t.cancel();
    // className and inheritsFrom report field class names. An integer field counts as a
    // TNumericField; a string field does not.
    EXPECT_EQ(t["CODIGO"].className(), "TIntegerField");
    EXPECT_TRUE(t["CODIGO"].inheritsFrom("TNumericField"));
    EXPECT_FALSE(t["NOME"].inheritsFrom("TNumericField"));
}

TEST_F(Fixture, ValidationRefusesValue)
{
    fill({{1, "A", 10}});
    QStringList seen;
    // OnValidate runs with the new value already in place. Throwing restores the previous value
    // and skips OnChange.
    t["VALOR"].OnValidate = [&](Field &f) {
        seen << f.asString(); // the new value is visible here
        if (f.asFloat() < 0) throw rt::Exception("Valor negativo");
    };
    int changes = 0;
    t["VALOR"].OnChange = [&](Field &) { ++changes; };
    t.edit();
    EXPECT_THROW(t["VALOR"].setAsFloat(-3), rt::Exception);
    EXPECT_DOUBLE_EQ(t["VALOR"].asFloat(), 10);
    EXPECT_EQ(changes, 0);
    t["VALOR"].setAsFloat(12);
    EXPECT_EQ(seen, QStringList({"-3", "12"}));
    EXPECT_EQ(changes, 1);
    // While the record is being edited, oldValue keeps the value as fetched (10) and newValue
    // holds the latest value (12).
    EXPECT_DOUBLE_EQ(t["VALOR"].oldValue().toDouble(), 10);
    EXPECT_DOUBLE_EQ(t["VALOR"].newValue().toDouble(), 12);
    t.post();
    EXPECT_DOUBLE_EQ(t["VALOR"].asFloat(), 12);
}

TEST_F(Fixture, DisplayAndText)
{
    fill({{1, "A", 1234.5}});
    Field &v = t["VALOR"];
    EXPECT_EQ(v.displayText(), "1234,5");
    v.setDisplayFormat("#,##0.00");
    // With "#,##0.00", 1234.5 is shown with a dot for thousands and a comma for decimals.
    EXPECT_EQ(v.displayText(), "1.234,50");
    // OnGetText takes over from the format. Its display flag is true for displayText and false for
    // text.
    v.OnGetText = [](Field &f, QString &text, bool display) { text = (display ? "D:" : "E:") + f.asString(); };
    EXPECT_EQ(v.displayText(), "D:1234,5");
    EXPECT_EQ(v.text(), "E:1234,5");
    // OnSetText receives the text passed to setText and decides what is stored, here the text in
    // upper case.
    t["NOME"].OnSetText = [](Field &f, const QString &text) { f.setAsString(text.toUpper()); };
    t.edit();
    t["NOME"].setText("abc");
    EXPECT_EQ(t["NOME"].asString(), "ABC");
    t.post();
    t.edit();
    t["DATA"].setValue(Value::null());
    t.post();
    // A Null date is displayed as empty text.
    EXPECT_EQ(t["DATA"].displayText(), "");
}

TEST_F(Fixture, LocateAndLookup)
{
    // Two names differ only by case, so exact and case-insensitive locates land on different rows.
    fill({{1, "Alfa", 10}, {2, "beta", 20}, {3, "Beta", 30}, {4, "Gama", 30}});
    EXPECT_TRUE(t.locate("NOME", Value("Beta")));
    EXPECT_EQ(t["CODIGO"].asInteger(), 3);
    // A case-insensitive match takes the first hit in row order, code 2.
    EXPECT_TRUE(t.locate("NOME", Value("BETA"), {.caseInsensitive = true}));
    EXPECT_EQ(t["CODIGO"].asInteger(), 2);
    // Field names in locate are matched ignoring case, and partialKey matches a prefix of the
    // value.
    EXPECT_TRUE(t.locate("nome", Value("Ga"), {.partialKey = true}));
    EXPECT_EQ(t["CODIGO"].asInteger(), 4);
    EXPECT_TRUE(t.locate("VALOR;NOME", {Value("30"), Value("Beta")})); // text keys take the field's type
    EXPECT_EQ(t["CODIGO"].asInteger(), 3);
    // A key that cannot be converted to the field's type makes locate return false instead of
    // throwing.
    EXPECT_FALSE(t.locate("CODIGO", Value("x")));
    EXPECT_FALSE(t.locate("CODIGO", Value(9)));
    EXPECT_EQ(t["CODIGO"].asInteger(), 3); // no move when not found
    // lookup reads a field of the matching row without moving the cursor, and gives Null when no
    // row matches.
    EXPECT_EQ(t.lookup("CODIGO", Value(4), "NOME"), Value("Gama"));
    EXPECT_TRUE(t.lookup("CODIGO", Value(9), "NOME").isNull());
    EXPECT_EQ(t["CODIGO"].asInteger(), 3);
}

TEST_F(Fixture, Bookmarks)
{
    fill({{1, "A", 1}, {2, "B", 2}, {3, "C", 3}});
    t.next();
    // A bookmark stays valid until its row is deleted, and going to an invalid one throws.
    Bookmark b = t.bookmark();
    t.last();
    t.gotoBookmark(b);
    EXPECT_EQ(t["CODIGO"].asInteger(), 2);
    t.deleteRecord();
    EXPECT_FALSE(t.bookmarkValid(b));
    EXPECT_THROW(t.gotoBookmark(b), rt::DatabaseError);
    EXPECT_EQ(t["CODIGO"].asInteger(), 3); // delete moves to the next row
}

TEST_F(Fixture, Filters)
{
    // Row 4 has a Null name for the IS NULL and <> NULL cases.
    fill({{1, "Alfa", 10}, {2, "alfinete", 20}, {3, "Beta", 30}, {4, nullptr, 40}});
    struct Case {
        const char *filter;
        bool caseInsensitive;
        QList<int> expected;
    };
    // A trailing * inside quotes makes a prefix match, and case follows the filter options. A
    // quoted number is compared as a number against VALOR. A Null name is not equal to 'Beta', so
    // NOT lets row 4 through.
    const std::vector<Case> cases = {
        {"VALOR > 15", false, {2, 3, 4}},
        {"NOME = 'Alf*'", false, {1}},
        {"NOME = 'Alf*'", true, {1, 2}},
        {"VALOR >= 20 AND NOT (NOME = 'Beta')", false, {2, 4}},
        {"CODIGO = 1 OR CODIGO = 3", false, {1, 3}},
        {"NOME IS NULL", false, {4}},
        {"NOME <> NULL AND VALOR < '25'", false, {1, 2}},
        {"[NOME] = 'Beta'", false, {3}},
    };
    for (const auto &c : cases) {
        t.setFilterOptions({.caseInsensitive = c.caseInsensitive});
        t.setFilter(c.filter);
        t.setFiltered(true);
        EXPECT_EQ(codes(), c.expected) << c.filter;
        t.setFiltered(false);
    }
    // Turning filtering off brings all four rows back.
    EXPECT_EQ(t.recordCount(), 4);
    // With empty filter text, OnFilterRecord alone decides, and only even codes pass.
    t.OnFilterRecord = [](DataSet &ds, bool &accept) { accept = ds["CODIGO"].asInteger() % 2 == 0; };
    t.setFilter("");
    t.setFiltered(true);
    EXPECT_EQ(codes(), QList<int>({2, 4}));
    // a row edited out of the filter leaves the view
    t.first();
    t.edit();
    t["CODIGO"].setAsInteger(5);
    t.post();
    // Row 2 is changed to code 5, which the handler rejects after the post, so the row leaves the
    // view.
    EXPECT_EQ(codes(), QList<int>({4}));
    t.setFiltered(false);
    t.OnFilterRecord.clear();
    t.setFilter("NOME = ");
    // A filter that cannot be parsed is reported when filtering is switched on, not when the text
    // is set.
    EXPECT_THROW(t.setFiltered(true), rt::DatabaseError);
    EXPECT_THROW({ t.setFilter("NAO_EXISTE = 1"); t.setFiltered(true); }, rt::DatabaseError);
}

TEST_F(Fixture, HandlersEditTheSameDataSetAgain)
{
    t.open();
    int next = 100;
    // AfterInsert writes into the new record, so each append takes the next number starting from
    // 100.
    t.AfterInsert = [&](DataSet &ds) { ds["CODIGO"].setAsInteger(next++); }; // key from a sequence
    // AfterPost may start another edit and post on the same data set. The nested post fires
    // AfterPost again, and by then NOME is no longer Null, so it stops.
    t.AfterPost = [](DataSet &ds) {
        if (ds["NOME"].isNull()) {
            ds.edit();
            ds["NOME"].setAsString("padrão");
            ds.post();
        }
    };
    t.append();
    t.post();
    t.append();
    t.post();
    EXPECT_EQ(t.recordCount(), 2);
    t.first();
    EXPECT_EQ(t["CODIGO"].asInteger(), 100);
    EXPECT_EQ(t["NOME"].asString(), "padrão");
    // After the nested edits the table ends in Browse.
    EXPECT_EQ(t.state(), DataSetState::Browse);
}

} // namespace
