// A report and a spreadsheet over a data set (a MemTable): fields by name, the field's own display
// format, group sums, and the data set left on its row with its controls enabled.
#include "ReportTestSupport.h"
#include "db/MemTable.h"
#include "os/Spreadsheet.h"
#include "report/DataSetRows.h"
#include "report/Report.h"

#include <gtest/gtest.h>

using namespace report;

namespace {

// Defines the four fields before open(), then appends and posts three rows already in region
// order, so Norte holds two rows (1500.5 + 499.5 = 2000.00) and Sul one (10.00), the group sums
// the first test expects.
void fill(db::MemTable &t)
{
    t.addField(QStringLiteral("REGIAO"), db::FieldType::String, 20);
    // The display label is what the spreadsheet test expects as the heading of column B, in place
    // of the field name.
    t.addField(QStringLiteral("CLIENTE"), db::FieldType::String, 40)->setDisplayLabel(QStringLiteral("Cliente"));
    // The field carries its own format, so a report item or sheet cell without a format of its own
    // still prints 1500.5 as "1.500,50".
    t.addField(QStringLiteral("VALOR"), db::FieldType::Float)->setDisplayFormat(QStringLiteral("#,##0.00"));
    t.addField(QStringLiteral("EMISSAO"), db::FieldType::Date);
    t.open();
    struct Row {
        const char *region, *customer;
        double value;
        int day;
    };
    const Row rows[] = {{"Norte", "Alfa", 1500.5, 1}, {"Norte", "Beta", 499.5, 2}, {"Sul", "Gama", 10, 3}};
    for (const Row &r : rows) {
        t.append();
        t[QStringLiteral("REGIAO")].setAsString(QString::fromUtf8(r.region));
        t[QStringLiteral("CLIENTE")].setAsString(QString::fromUtf8(r.customer));
        t[QStringLiteral("VALOR")].setAsFloat(r.value);
        // Only the day varies, so EMISSAO printed as "dd/mm" gives 01/05, 02/05 and 03/05 for the
        // three rows.
        t[QStringLiteral("EMISSAO")].setAsDateTime(rt::DateTime::encodeDate(2024, 5, r.day));
        t.post();
    }
}

} // namespace

// Runs a grouped report straight over the MemTable and checks the text, the group sums, and that
// the data set comes back on the row and with the controls state it had before prepare().
TEST(DataSetReport, DetailGroupsAndSumsOverAMemTable)
{
    db::MemTable t;
    fill(t);
    t.first();
    t.next(); // the user stands on the second row
    Report r;
    r.setData(&t);
    // The group prints REGIAO in its header and the VALOR sum in its footer, once for Norte and
    // once for Sul.
    Group *g = r.addGroup(QStringLiteral("regiao"));
    g->header()->height = 16;
    g->header()->add<DataField>(QStringLiteral("REGIAO"))->setBounds(0, 0, 100, 16);
    Band *d = r.addBand(BandKind::Detail, 16);
    // The lower-case name still finds the CLIENTE field, as the expected "Alfa" and "Beta" show.
    d->add<DataField>(QStringLiteral("cliente"))->setBounds(0, 0, 100, 16);
    d->add<DataField>(QStringLiteral("VALOR"))->setBounds(110, 0, 100, 16); // the field's own format
    auto *day = d->add<DataField>(QStringLiteral("EMISSAO"));
    day->setBounds(220, 0, 100, 16);
    // An item format wins over the field's: the field has none for the date, and "dd/mm" turns the
    // third row's day into "03/05".
    day->displayFormat = QStringLiteral("dd/mm");
    g->footer()->height = 16;
    // Tying the sum to the group restarts it at each region, giving 2.000,00 after Norte and 10,00
    // after Sul rather than a running 2.010,00.
    auto *sum = g->footer()->add<Calc>(QStringLiteral("VALOR"));
    sum->group = g;
    sum->displayFormat = QStringLiteral("#,##0.00");
    sum->setBounds(110, 0, 100, 16);
    bool disabledWhileRunning = false;
    // The flag is captured while the detail band prints, the only point where the disabled state
    // can be seen from outside.
    d->beforePrint.set([&](Band &) { disabledWhileRunning = t.controlsDisabled(); });

    r.prepare();
    // Items come out one per line in band order: group header, then client, value and date for
    // each row, then the group footer with its sum.
    EXPECT_EQ(r.pages()[0].plainText(), QStringLiteral("Norte\nAlfa\n1.500,50\n01/05\nBeta\n499,50\n02/05\n2.000,00\n"
                                                       "Sul\nGama\n10,00\n03/05\n10,00"));
    EXPECT_TRUE(disabledWhileRunning);
    // After the run the controls are enabled again and the cursor is on the row it started on.
    EXPECT_FALSE(t.controlsDisabled());
    EXPECT_EQ(t[QStringLiteral("CLIENTE")].asString(), QStringLiteral("Beta")) << "back on its row";
}

// Checks how each data set field type maps to a report field kind: Memo reads as text, Currency
// and FMTBcd as floats, and Time and Blob fall to Other.
TEST(DataSetReport, FieldKindsOfTheDataSetTypes)
{
    const std::pair<db::FieldType, FieldKind> cases[] = {
        {db::FieldType::String, FieldKind::Text},       {db::FieldType::Memo, FieldKind::Text},
        {db::FieldType::Integer, FieldKind::Integer},   {db::FieldType::Largeint, FieldKind::Integer},
        {db::FieldType::Float, FieldKind::Float},       {db::FieldType::Currency, FieldKind::Float},
        {db::FieldType::FMTBcd, FieldKind::Float},      {db::FieldType::Date, FieldKind::Date},
        {db::FieldType::DateTime, FieldKind::DateTime}, {db::FieldType::Time, FieldKind::Other},
        {db::FieldType::Boolean, FieldKind::Boolean},   {db::FieldType::Blob, FieldKind::Other},
    };
    // Streaming the numeric type names the failing case in the message.
    for (auto [type, kind] : cases) EXPECT_EQ(DataSetRows::kindOf(type), kind) << int(type);
}

TEST(DataSetReport, SpreadsheetOfAMemTable)
{
    db::MemTable t;
    fill(t);
    // The cursor is put on the last row so the check after the export can show the writer left it
    // there.
    t.last();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("vendas.xlsx"));
    os::writeXlsx(t, path);
    EXPECT_EQ(t[QStringLiteral("CLIENTE")].asString(), QStringLiteral("Gama"));
    // unzip -p writes one archive member to standard output, so an empty result is taken to mean
    // unzip is not there and the test is skipped.
    const QString sheet = QString::fromUtf8(reporttest::run(QStringLiteral("unzip"), {QStringLiteral("-p"), path, QStringLiteral("xl/worksheets/sheet1.xml")}).toUtf8());
    if (sheet.isEmpty()) GTEST_SKIP() << "unzip not installed";
    // Row 1 holds the headings, so C2 is VALOR of the first row, stored as the raw number 1500.5
    // and not as formatted text.
    EXPECT_TRUE(sheet.contains(QStringLiteral("<c r=\"C2\"><v>1500.5</v></c>"))) << sheet.toStdString();
    // D4 is the third row's EMISSAO; the s attribute ties the cell to a style that holds its date
    // format.
    EXPECT_TRUE(sheet.contains(QStringLiteral("<c r=\"D4\" s=\""))) << "a date cell with its format";
    const QString strings = reporttest::run(QStringLiteral("unzip"), {QStringLiteral("-p"), path, QStringLiteral("xl/sharedStrings.xml")});
    EXPECT_TRUE(strings.contains(QStringLiteral("<t>Cliente</t>"))) << "the display label heads the column";
}
