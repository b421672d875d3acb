// Params: binding on the wire (typed and untyped, Null, '' as NULL, blobs, dates, locale-free numbers),
// values read back by type, and values surviving a change of the parameter list.
#include "DbFixture.h"
#include "core/Exception.h"
#include "core/Format.h"
#include "db/Block.h"
#include "db/Dialect.h"
#include "db/Params.h"

#include <gtest/gtest.h>

using namespace testsupport;
using db::Param;
using db::Params;

namespace {

class ParamsTest : public DbTest {
  protected:
    // Runs an Oracle-flavoured one-value query with the given parameters.
    static rt::Value run(const QString &sql, Params &params)
    {
        db::Database d;
        d.attach(conn());
        const auto t = db::Dialect::translate(sql);
        params.setNames(t->params);
        db::Result r = d.execute(t->sql, params.wire(t->params));
        return db::resultValue(r, 0, 0);
    }
};

TEST_F(ParamsTest, BindsEachKindOfValue)
{
    const rt::DateTime when = rt::DateTime::encodeDateTime(2024, 3, 10, 9, 30, 0);
    struct Case {
        const char *name;
        std::function<void(Param &)> set;
        const char *sql;
        const char *expected; // text of the result
    };
    // '' with setAsString, a null QString and clear all bind as NULL. A float is sent as its
    // shortest exact text, so 0.1 equals numeric 0.1 on the server. With the Date type, text is
    // read day first, so "31/12/2024" is 31 December. setAsDate drops the time part. The blob's
    // zero byte survives, giving length 4.
    const std::vector<Case> cases = {
        {"empty string is NULL", [](Param &p) { p.setAsString(""); }, "SELECT coalesce(:p, 'null')", "null"},
        {"untyped empty value is NULL", [](Param &p) { p.setValue(QString()); }, "SELECT coalesce(:p, 'null')", "null"},
        {"cleared", [](Param &p) { p.clear(); }, "SELECT coalesce(:p, 'null')", "null"},
        {"string", [](Param &p) { p.setAsString("Ação 'x'"); }, "SELECT :p || ''", "Ação 'x'"},
        {"float with a decimal point", [](Param &p) { p.setAsFloat(1234.5); }, "SELECT :p * 2", "2469.0"},
        {"float shortest exact text", [](Param &p) { p.setAsFloat(0.1); }, "SELECT :p = 0.1", "t"},
        {"currency", [](Param &p) { p.setAsCurrency(10.25); }, "SELECT :p + 0", "10.25"},
        {"integer", [](Param &p) { p.setAsInteger(42); }, "SELECT decode(:p, 42, 'sim', 'não')", "sim"},
        {"untyped number resolved by the server", [](Param &p) { p.setValue(7); }, "SELECT 10 - :p", "3"},
        {"date typed as timestamp", [when](Param &p) { p.setAsDateTime(when); }, "SELECT :p - 1", "2024-03-09 09:30:00"},
        {"date part only", [when](Param &p) { p.setAsDate(when); }, "SELECT :p", "2024-03-10 00:00:00"},
        {"date value without a type", [when](Param &p) { p.setValue(when); }, "SELECT :p > timestamp '2024-01-01'", "t"},
        {"date given as text",
         [](Param &p) {
             p.setDataType(db::ParamType::Date);
             p.setValue("31/12/2024");
         },
         "SELECT :p", "2024-12-31 00:00:00"},
        {"boolean", [](Param &p) { p.setAsBoolean(true); }, "SELECT NOT :p", "f"},
        {"blob with zero bytes", [](Param &p) { p.setAsBlob(QByteArray("a\0b\xff", 4)); }, "SELECT length(:p)", "4"},
        {"memo", [](Param &p) { p.setAsMemo(QString(5000, QLatin1Char('x'))); }, "SELECT length(:p)", "5000"},
    };
    // Each case gets a fresh Params holding only "p", which the translated name list ["p"]
    // selects.
    for (const Case &c : cases) {
        Params params;
        params.add("p");
        c.set(params[0]);
        db::Database d;
        d.attach(conn());
        const auto t = db::Dialect::translate(QString::fromUtf8(c.sql));
        db::Result r = d.execute(t->sql, params.wire(t->params));
        EXPECT_EQ(r.text(0, 0).toStdString(), std::string(c.expected)) << c.name;
    }
}

// The separators are swapped to comma for decimals and dot for thousands. Binding must ignore
// display settings, so 1234.56 * 100 gives 123456. The settings are restored afterwards because
// EXPECT does not abort the test.
TEST_F(ParamsTest, NumbersBindTheSameWhateverTheDisplaySettings)
{
    rt::FormatSettings saved = rt::formatSettings();
    rt::formatSettings().decimalSeparator = QLatin1Char(',');
    rt::formatSettings().thousandSeparator = QLatin1Char('.');
    Params p;
    p.add("v").setAsFloat(1234.56);
    EXPECT_EQ(run("SELECT :v * 100", p).toDouble(), 123456.0);
    rt::formatSettings() = saved;
}

// Values are typed by column type: int4 gives Integer, int8 Int64, numeric Float, and date or
// timestamp DateTime. An empty varchar reads back as Null, like NULL itself.
TEST_F(ParamsTest, ValuesReadBackByType)
{
    struct Case {
        const char *sql;
        rt::VarType type;
        rt::Value expected;
    };
    const Case cases[] = {
        {"SELECT 42", rt::VarType::Integer, 42},
        {"SELECT 42::bigint", rt::VarType::Int64, qint64(42)},
        {"SELECT 1.50::numeric(10,2)", rt::VarType::Float, 1.5},
        {"SELECT timestamp '2024-03-10 09:30:15'", rt::VarType::DateTime, rt::DateTime::encodeDateTime(2024, 3, 10, 9, 30, 15)},
        {"SELECT date '2024-03-10'", rt::VarType::DateTime, rt::DateTime::encodeDate(2024, 3, 10)},
        {"SELECT true", rt::VarType::Boolean, true},
        {"SELECT '\\x00ff'::bytea", rt::VarType::Blob, rt::Value::blob(QByteArray("\0\xff", 2))},
        {"SELECT 'abc'::varchar", rt::VarType::String, "abc"},
        {"SELECT ''::varchar", rt::VarType::Null, rt::Value::null()},
        {"SELECT NULL::numeric", rt::VarType::Null, rt::Value::null()},
    };
    for (const Case &c : cases) {
        Params none;
        const rt::Value v = run(QString::fromUtf8(c.sql), none);
        EXPECT_EQ(v.type(), c.type) << c.sql;
        EXPECT_TRUE(v == c.expected) << c.sql << " gave " << v.toDbText().toStdString();
    }
}

// setNames keeps the value and type for a name present in both lists, matched without case, and
// adopts the new spelling. It drops vanished names and adds new ones unbound. wire throws for a
// name that was never given a value. clear counts as giving it NULL. assignValues copies by
// matching name and ignores "X", which the target lacks.
TEST(Params, ValuesSurviveForNamesThatSurvive)
{
    Params p;
    p.setNames({"EMPRESA", "Nota"});
    p.paramByName("empresa").setAsInteger(3);
    p.paramByName("NOTA").setAsString("123");
    p.setNames({"nota", "SERIE"});
    ASSERT_EQ(p.count(), 2);
    EXPECT_EQ(p[0].name(), "nota");
    EXPECT_EQ(p[0].asString(), "123");
    EXPECT_EQ(p[0].dataType(), db::ParamType::String);
    EXPECT_FALSE(p[1].bound());
    EXPECT_EQ(p.findParam("EMPRESA"), nullptr);
    EXPECT_THROW(p.paramByName("EMPRESA"), rt::DatabaseError);

    EXPECT_THROW(p.wire({"SERIE"}), rt::DatabaseError); // never given a value
    p[1].clear();
    EXPECT_TRUE(p.wire({"SERIE"}).front().null);

    Params other;
    other.add("SERIE").setAsString("1");
    other.add("X").setAsInteger(9);
    p.assignValues(other);
    EXPECT_EQ(p[1].asString(), "1");
}

// An assignment keeps the type of the result: with V as integer 20, :V + 1 reads back as Integer
// 21. Looking up "r" finds "R".
TEST_F(ParamsTest, BlockAssignsIntoParams)
{
    db::Database d;
    d.attach(conn());
    Params p;
    p.add("R");
    p.add("V").setAsInteger(20);
    db::Block::run(d, "BEGIN :R := :V + 1; END;", p);
    EXPECT_EQ(p.paramByName("r").value().type(), rt::VarType::Integer);
    EXPECT_EQ(p.paramByName("r").asInteger(), 21);
}

} // namespace
