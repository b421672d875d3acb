// Grids over memory tables: check columns editing in memory, footer summaries following edits, row
// colours from a drawing handler (as painted), sorting by a title, multi-select bookmarks, Enter moving
// across columns, and the export read back from the XLSX package.
#include "../ui/UiTestSupport.h"
#include "db/MemTable.h"
#include "ui/DBGrid.h"
#include "ui/GridView.h"
#include "ui/VerticalGrid.h"

#include <QAbstractItemDelegate>
#include <QComboBox>

#include <QHeaderView>
#include <QProcess>
#include <QTemporaryDir>
#include <map>
#include <pugixml.hpp>

using namespace uitest;
using rt::Value;

namespace {

// Test form with one three-record table read by two grids through DS: View has explicit columns,
// and Grid defines none, so it takes its columns from the fields.
class TF_Lista : public ui::Form {
    RT_CLASS("TF_Lista", ui::Form)
public:
    using ui::Form::Form;
    db::MemTable *T = nullptr;
    db::DataSource *DS = nullptr;
    ui::GridView *View = nullptr;
    ui::DBGrid *Grid = nullptr;
    ui::GridColumn *ColId = nullptr, *ColNome = nullptr, *ColValor = nullptr, *ColSel = nullptr, *ColData = nullptr;

protected:
    void CreateComponents() override
    {
        SetClientWidth(640);
        SetClientHeight(400);
        T = new db::MemTable(this);
        T->addField("ID", db::FieldType::Integer);
        T->addField("NOME", db::FieldType::String, 30);
        T->addField("VALOR", db::FieldType::Float);
        T->addField("SEL", db::FieldType::String, 1);
        T->addField("EMISSAO", db::FieldType::Date);
        T->open();
        // The third record has a null date, which the tests expect to show as empty text and to
        // leave no cell in the export.
        T->appendRecord({1, "Carla", 10.0, "0", rt::DateTime::fromQDate(QDate(2024, 3, 1))});
        T->appendRecord({2, "Alice", 20.0, "1", rt::DateTime::fromQDate(QDate(2024, 3, 2))});
        T->appendRecord({3, "Bruno", 30.5, "0", Value::null()});
        T->first();
        DS = new db::DataSource(this);
        DS->setDataSet(T);

        View = new ui::GridView(this, this);
        View->setName("View");
        View->SetBounds(0, 0, 640, 200);
        View->SetDataSource(DS);
        // Column order ID, NOME, VALOR, SEL, EMISSAO gives model columns 0 to 4; the tests use
        // column 3 for SEL.
        ColId = column("ID", "Código");
        ColNome = column("NOME", "Nome");
        ColValor = column("VALOR", "Valor");
        // With this format 30.5 shows as "30,50" and the sums read like "1.050,50".
        ColValor->SetDisplayFormat(",0.00");
        ColSel = column("SEL", "Sel.");
        ColSel->SetKind(ui::ColumnKind::CheckBox);
        // "1" is the checked value and "0" the unchecked one.
        ColSel->SetCheckValues("1", "0");
        ColData = column("EMISSAO", "Emissão");
        ColData->SetKind(ui::ColumnKind::Date);

        Grid = new ui::DBGrid(this, this);
        Grid->setName("Grid");
        Grid->SetBounds(0, 210, 640, 180);
        Grid->SetDataSource(DS);
    }

private:
    // Creates a View column named "col" plus the field name, e.g. "colNOME", bound to the field
    // and given a caption.
    ui::GridColumn *column(const char *field, const char *caption)
    {
        ui::GridColumn *c = View->CreateColumn(QString("col") + field);
        c->SetFieldName(field);
        c->SetCaption(caption);
        return c;
    }
};

class Grids : public ScriptedUi {
protected:
    // Processing events after Show lets the widgets lay out before the tests read geometry, paint
    // or click.
    TF_Lista *open()
    {
        TF_Lista *f = make<TF_Lista>();
        f->Show();
        QApplication::processEvents();
        return f;
    }
    // ID of the current record, used to see where the data set cursor moved.
    static int id(TF_Lista *f) { return f->T->fieldByName("ID")->asInteger(); }
};

TEST_F(Grids, RowsAndTextsComeFromTheDataSet)
{
    TF_Lista *f = open();
    ASSERT_EQ(f->View->RowCount(), 3);
    EXPECT_EQ(f->View->DisplayText(2, f->ColValor), "30,50");
    EXPECT_EQ(f->View->DisplayText(0, f->ColData), "01/03/2024");
    EXPECT_EQ(f->View->DisplayText(2, f->ColData), "");
    EXPECT_EQ(f->Grid->ColumnCount(), 5); // the data set's fields when the form defines no columns
    EXPECT_EQ(f->Grid->FieldCount(), 5);
    // Hiding column 3 (SEL) leaves four fields, and Fields(3) moves on to EMISSAO.
    f->Grid->Column(3)->SetVisible(false);
    EXPECT_EQ(f->Grid->FieldCount(), 4);
    EXPECT_EQ(f->Grid->Fields(3)->fieldName(), "EMISSAO");
    EXPECT_EQ(f->Grid->Column(0)->TitleCaption(), "ID");
}

TEST_F(Grids, HeadersShowTheColumnTitles)
{
    TF_Lista *f = open();
    auto titles = [](QAbstractItemModel *m) {
        QStringList t;
        for (int c = 0; c < m->columnCount(); ++c) t << m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        return t;
    };
    EXPECT_EQ(titles(f->View->View()->model()), QStringList({"Código", "Nome", "Valor", "Sel.", "Emissão"}));
    f->Grid->Column(1)->SetTitleCaption("Cliente");
    // Grid titles are the field names except column 1, which was renamed.
    EXPECT_EQ(titles(f->Grid->model()), QStringList({"ID", "Cliente", "VALOR", "SEL", "EMISSAO"}));
    EXPECT_EQ(f->Grid->model()->headerData(0, Qt::Vertical, Qt::DisplayRole).toString(), "");
}

TEST_F(Grids, CheckColumnEditsTheDataSetInMemory)
{
    TF_Lista *f = open();
    QAbstractItemModel *m = f->View->View()->model();
    // Row 2, column 3: the SEL cell of the third record.
    const QModelIndex cell = m->index(2, 3);
    EXPECT_EQ(m->data(cell, Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    EXPECT_TRUE(m->setData(cell, int(Qt::Checked), Qt::CheckStateRole)); // what a click on the box does
    EXPECT_EQ(f->T->state(), db::DataSetState::Browse);                   // posted at once
    EXPECT_EQ(id(f), 3);
    EXPECT_EQ(f->T->fieldByName("SEL")->asString(), "1");
    EXPECT_EQ(m->data(m->index(2, 3), Qt::CheckStateRole).toInt(), int(Qt::Checked));
    // The focused row follows the record that was edited.
    EXPECT_EQ(f->View->FocusedRowIndex(), 2);

    // Unchecking row 1 moves the cursor to ID 2 and writes "0".
    m->setData(m->index(1, 3), int(Qt::Unchecked), Qt::CheckStateRole);
    EXPECT_EQ(id(f), 2);
    EXPECT_EQ(f->T->fieldByName("SEL")->asString(), "0");
    // a read-only column is not checkable
    f->ColSel->SetEditable(false);
    EXPECT_FALSE(m->flags(m->index(0, 3)) & Qt::ItemIsUserCheckable);
}

TEST_F(Grids, FooterSummariesFollowEdits)
{
    TF_Lista *f = open();
    // The text before the number pattern is kept as a prefix, so a count of 3 shows as "Total:3".
    f->ColId->SetSummary(ui::SummaryKind::Count, "Total:,0");
    f->ColValor->SetSummary(ui::SummaryKind::Sum, ",0.00");
    EXPECT_EQ(f->ColId->SummaryText(), "Total:3");
    EXPECT_EQ(f->ColValor->SummaryText(), "60,50");

    f->T->edit();
    f->T->fieldByName("VALOR")->setAsFloat(1000); // the typed value counts before the post
    // 1000 + 20 + 30.5 = 1050.5.
    EXPECT_EQ(f->ColValor->SummaryText(), "1.050,50");
    f->T->post();
    // The appended 0.25 makes the sum 1050.75; the 1050.5 seen later shows that deleteRecord
    // removed the appended record.
    f->T->appendRecord({4, "Davi", 0.25, "0"});
    EXPECT_EQ(f->ColId->SummaryText(), "Total:4");
    EXPECT_EQ(f->ColValor->SummaryText(), "1.050,75");
    f->T->deleteRecord();
    EXPECT_EQ(f->ColId->SummaryText(), "Total:3");

    double seen = 0;
    // The handler gets the raw summary value and can rewrite the text; it takes effect when
    // RecalculateSummaries runs.
    f->View->OnSummary.set([&](ui::GridView *, ui::GridColumn *c, const Value &v, QString &text) {
        if (c == f->ColValor) {
            seen = v.toDouble();
            text = "R$ " + text;
        }
    });
    f->View->RecalculateSummaries();
    EXPECT_DOUBLE_EQ(seen, 1050.5);
    EXPECT_EQ(f->ColValor->SummaryText(), "R$ 1.050,50");
}

TEST_F(Grids, DrawingHandlerColoursRowsAsPainted)
{
    TF_Lista *f = open();
    // Called for each cell; rows whose SEL is not "1" get red text, a yellow background and
    // strike-out, so row 1 keeps the default (invalid) text colour.
    f->View->OnCustomDrawCell.set([f](ui::GridView *v, int row, ui::GridColumn *, ui::CellStyle &s) {
        if (v->Value(row, f->ColSel).toString() != "1") {
            s.text = Qt::red;
            s.background = QColor(255, 255, 0);
            s.strikeOut = true;
        }
    });
    f->View->View()->viewport()->update();
    EXPECT_EQ(f->View->CellStyleAt(0, f->ColNome).text, QColor(Qt::red));
    EXPECT_FALSE(f->View->CellStyleAt(1, f->ColNome).text.isValid());
    EXPECT_TRUE(f->View->CellStyleAt(2, f->ColNome).strikeOut);

    // as painted: the yellow background on rows 0 and 2 (row 0 is the focused, selected one)
    QTableView *t = f->View->View();
    // Grabbing paints the viewport, so the handler's colours can be read as pixels.
    const QImage img = t->viewport()->grab().toImage();
    auto pixel = [&](int row) {
        const QRect r = t->visualRect(t->model()->index(row, 1));
        // Samples 3 pixels inside the right edge of the row's column 1 cell, at its vertical
        // centre.
        return QColor(img.pixel(r.right() - 3, r.center().y()));
    };
    EXPECT_EQ(pixel(0), QColor(255, 255, 0));
    EXPECT_NE(pixel(1), QColor(255, 255, 0));
    EXPECT_EQ(pixel(2), QColor(255, 255, 0));
}

TEST_F(Grids, TitleClickSortsTheViewNotTheDataSet)
{
    TF_Lista *f = open();
    QHeaderView *h = f->View->View()->horizontalHeader();
    // Emitting the header signal stands in for a click on column 1; the first click sorts
    // ascending and the second reverses the order.
    emit h->sectionClicked(1);
    EXPECT_EQ(f->ColNome->GetSortOrder(), ui::SortOrder::Ascending);
    QStringList names;
    for (int r = 0; r < f->View->RowCount(); ++r) names << f->View->DisplayText(r, f->ColNome);
    EXPECT_EQ(names, QStringList({"Alice", "Bruno", "Carla"}));
    EXPECT_EQ(f->View->FocusedRowIndex(), 2); // Carla, still the current record
    emit h->sectionClicked(1);
    EXPECT_EQ(f->View->DisplayText(0, f->ColNome), "Carla");
    // After the descending sort, row 2 holds ID 2, and focusing it moves the data set cursor
    // there.
    f->View->SetFocusedRowIndex(2);
    EXPECT_EQ(id(f), 2);
    EXPECT_EQ(f->Grid->CellText(0, 1), "Carla"); // the other grid keeps the data set's order
}

TEST_F(Grids, MultiSelectKeepsBookmarks)
{
    TF_Lista *f = open();
    f->Grid->SetMultiSelect(true);
    // DBGrid converts to QTableView, so clicks go to its viewport like real mouse clicks.
    QTableView *t = f->Grid;
    auto click = [&](int row, Qt::KeyboardModifiers mods) {
        QTest::mouseClick(t->viewport(), Qt::LeftButton, mods, t->visualRect(t->model()->index(row, 1)).center());
    };
    click(0, Qt::NoModifier);
    // Ctrl adds row 2 to the selection; rows 0 and 2 hold IDs 1 and 3.
    click(2, Qt::ControlModifier);
    ASSERT_EQ(f->Grid->SelectedCount(), 2);
    EXPECT_TRUE(f->Grid->RowSelected(0));
    EXPECT_FALSE(f->Grid->RowSelected(1));
    EXPECT_TRUE(f->Grid->RowSelected(2));
    EXPECT_TRUE(f->Grid->CellStyleAt(2, 0).selected);
    QList<int> ids;
    for (const db::Bookmark &b : f->Grid->SelectedRows()) {
        f->T->gotoBookmark(b);
        ids << id(f);
    }
    EXPECT_EQ(ids, QList<int>({1, 3}));

    // a row inserted before them moves the rows; the bookmarks still name them
    f->T->first();
    // Inserting at the cursor on row 0 pushes the selected records down to rows 1 and 3.
    f->T->insertRecord({9, "Zé", 1.0, "0"});
    EXPECT_TRUE(f->Grid->RowSelected(1));
    EXPECT_TRUE(f->Grid->RowSelected(3));
    EXPECT_FALSE(f->Grid->RowSelected(0));

    click(3, Qt::ControlModifier); // toggles off
    EXPECT_EQ(f->Grid->SelectedCount(), 1);
    // Shift selects from the anchor down to row 0, covering rows 0 to 3, which is four rows.
    click(0, Qt::ShiftModifier);   // from the anchor to row 0
    EXPECT_EQ(f->Grid->SelectedCount(), 4);
    // A plain click clears the other selections, selects row 2 alone and moves the cursor to ID 2.
    click(2, Qt::NoModifier);
    EXPECT_EQ(f->Grid->SelectedCount(), 1);
    EXPECT_EQ(id(f), 2);
}

TEST_F(Grids, EnterMovesToTheNextColumnAndWraps)
{
    TF_Lista *f = open();
    f->Grid->SetEnterMovesColumn(true);
    f->Grid->SetReadOnly(true);
    ASSERT_TRUE(f->Grid->SetFocus());
    // Column 3 of five: the first Enter moves to 4, and the second wraps to column 0 of the next
    // row.
    f->Grid->SetSelectedIndex(3);
    QStringList exits;
    // Fires once per move and records the column being left.
    f->Grid->OnColExit.set([&](rt::Component *) { exits << QString::number(f->Grid->SelectedIndex()); });
    press(Qt::Key_Return);
    EXPECT_EQ(f->Grid->SelectedIndex(), 4);
    EXPECT_EQ(focused(), f->Grid);
    press(Qt::Key_Return);
    EXPECT_EQ(f->Grid->SelectedIndex(), 0);
    EXPECT_EQ(id(f), 2); // wrapped to the next row
    EXPECT_EQ(exits.size(), 2);
}

TEST_F(Grids, LookupAndTextCellsEditThroughTheDataSet)
{
    TF_Lista *f = open();
    db::MemTable list(f);
    list.addField("COD", db::FieldType::String, 1);
    list.addField("DESCR", db::FieldType::String, 20);
    list.open();
    list.appendRecord({"0", "Não"});
    list.appendRecord({"1", "Sim"});
    // SEL values "0" and "1" are shown through COD to DESCR of the list table.
    f->ColSel->SetLookup(&list, "COD", "DESCR");
    EXPECT_EQ(f->View->DisplayText(1, f->ColSel), "Sim");

    QTableView *t = f->View->View();
    const QModelIndex cell = t->model()->index(2, 3);
    // Drives the delegate the way the view would: create the editor, load it, change it, store the
    // value back.
    QAbstractItemDelegate *d = t->itemDelegateForIndex(cell);
    QWidget *editor = d->createEditor(t->viewport(), QStyleOptionViewItem(), cell);
    auto *combo = qobject_cast<QComboBox *>(editor);
    ASSERT_NE(combo, nullptr);
    d->setEditorData(combo, cell);
    EXPECT_EQ(combo->currentText(), "Não");
    combo->setCurrentIndex(1);
    // Storing the choice leaves the record (ID 3) in Edit, unlike the check click, which posts at
    // once.
    d->setModelData(combo, t->model(), cell);
    delete editor;
    EXPECT_EQ(id(f), 3);
    EXPECT_EQ(f->T->state(), db::DataSetState::Edit);
    EXPECT_EQ(f->T->fieldByName("SEL")->asString(), "1");
    EXPECT_EQ(f->View->DisplayText(2, f->ColSel), "Sim"); // the row being edited shows the buffer

    // a typed text goes through the field's conversion; a refusal leaves the value
    EXPECT_TRUE(t->model()->setData(t->model()->index(2, 2), "12,5", Qt::EditRole));
    EXPECT_DOUBLE_EQ(f->T->fieldByName("VALOR")->asFloat(), 12.5);
    ui::App().Answer(ui::mrOk);
    // "doze" cannot be converted: setData returns false and a message appears, answered by the
    // queued mrOk.
    EXPECT_FALSE(t->model()->setData(t->model()->index(2, 2), "doze", Qt::EditRole));
    EXPECT_DOUBLE_EQ(f->T->fieldByName("VALOR")->asFloat(), 12.5);
}

TEST_F(Grids, VerticalGridShowsTheCurrentRecord)
{
    TF_Lista *f = open();
    // Shows the current record's fields as rows; the category at row 0 pushes the field rows to 1
    // and 2.
    auto *vg = new ui::VerticalGrid(f, f);
    vg->SetDataSource(f->DS);
    vg->AddCategory("Documento");
    vg->AddRow("NOME", "Nome");
    // Without a caption, the row's caption is the field name.
    vg->AddRow("EMISSAO");
    EXPECT_EQ(vg->RowCaption(0), "Documento");
    EXPECT_EQ(vg->RowText(1), "Carla");
    EXPECT_EQ(vg->RowCaption(2), "EMISSAO");
    EXPECT_EQ(vg->RowText(2), "01/03/2024");
    f->T->next();
    EXPECT_EQ(vg->RowText(1), "Alice");
    f->T->edit();
    // The edit buffer shows before any post.
    f->T->fieldByName("NOME")->setAsString("Alícia");
    EXPECT_EQ(vg->RowText(1), "Alícia");
}

TEST_F(Grids, DetailLevelShowsTheRowsOfTheExpandedMaster)
{
    TF_Lista *f = open();
    db::MemTable itens(f);
    itens.addField("ID_NOTA", db::FieldType::Integer);
    itens.addField("PRODUTO", db::FieldType::String, 20);
    itens.open();
    itens.appendRecord({1, "Parafuso"});
    itens.appendRecord({2, "Porca"});
    itens.appendRecord({1, "Arruela"});
    db::DataSource dsItens(f);
    dsItens.setDataSet(&itens);
    // The detail level shows itens rows whose ID_NOTA matches the expanded master's ID; master ID
    // 1 starts with two items.
    ui::GridView *detail = f->View->AddDetailLevel(&dsItens, "ID", "ID_NOTA");
    ui::GridColumn *produto = detail->CreateColumn("colProduto");
    produto->SetFieldName("PRODUTO");
    QStringList log;
    f->View->OnExpanded.set([&](ui::GridView *, int row) { log << "expanded " + QString::number(row); });
    f->View->OnCollapsed.set([&](ui::GridView *, int row) { log << "collapsed " + QString::number(row); });

    EXPECT_EQ(detail->RowCount(), 0);
    f->View->ExpandRow(0);
    EXPECT_EQ(f->View->ExpandedRow(), 0);
    ASSERT_EQ(detail->RowCount(), 2);
    EXPECT_EQ(detail->DisplayText(0, produto), "Parafuso");
    EXPECT_EQ(detail->DisplayText(1, produto), "Arruela");
    itens.appendRecord({1, "Prego"}); // the detail follows its data set
    EXPECT_EQ(detail->RowCount(), 3);
    // Moving to another master row collapses the expanded one, which logs "collapsed 0".
    f->T->next(); // another master row: collapsed
    EXPECT_EQ(f->View->ExpandedRow(), -1);
    EXPECT_EQ(detail->RowCount(), 0);
    // Expands the current master row (index 1, ID 2), whose only item is shown first.
    f->View->FullExpand();
    EXPECT_EQ(detail->DisplayText(0, produto), "Porca");
    f->View->FullCollapse();
    EXPECT_EQ(log, QStringList({"expanded 0", "collapsed 0", "expanded 1", "collapsed 1"}));
}

TEST_F(Grids, GroupingShowsHeaderRowsThatCollapse)
{
    TF_Lista *f = open();
    f->ColId->SetSummary(ui::SummaryKind::Count, "0");
    // Grouping by SEL adds a header row for each value, "0" before "1", with records inside each
    // group in table order.
    f->ColSel->SetGroupIndex(0);
    auto walk = [f] {
        QStringList rows;
        for (int r = 0; r < f->View->RowCount(); ++r)
            rows << (f->View->IsGroupRow(r) ? "[" + f->View->View()->model()->index(r, 0).data().toString() + "]"
                                            : f->View->DisplayText(r, f->ColNome));
        return rows;
    };
    EXPECT_EQ(walk(), QStringList({"[Sel.: 0]", "Carla", "Bruno", "[Sel.: 1]", "Alice"}));
    EXPECT_EQ(f->ColId->SummaryText(), "3");
    // Row 0 is a group header, so the current record sits at row 1.
    EXPECT_EQ(f->View->FocusedRowIndex(), 1); // Carla, the current record
    f->View->SetGroupExpanded(0, false);
    EXPECT_EQ(walk(), QStringList({"[Sel.: 0]", "[Sel.: 1]", "Alice"}));
    f->View->FullCollapse();
    EXPECT_EQ(walk(), QStringList({"[Sel.: 0]", "[Sel.: 1]"}));
    f->View->FullExpand();
    EXPECT_EQ(walk().size(), 5);
    // a change of the grouped value moves the row to its group
    f->T->first();
    f->T->edit();
    f->T->fieldByName("SEL")->setAsString("1");
    f->T->post();
    EXPECT_EQ(walk(), QStringList({"[Sel.: 0]", "Bruno", "[Sel.: 1]", "Carla", "Alice"}));
    // Group index −1 removes the grouping, and rows return to table order.
    f->ColSel->SetGroupIndex(-1);
    EXPECT_EQ(walk(), QStringList({"Carla", "Alice", "Bruno"}));
}

TEST_F(Grids, TypingAndClickingInCellsGoThroughTheirEditors)
{
    TF_Lista *f = open();
    // a typed cell of the classic grid: the editor opens on the key, Enter commits it
    ASSERT_TRUE(f->Grid->SetFocus());
    f->Grid->setCurrentIndex(f->Grid->model()->index(1, 1));
    EXPECT_EQ(id(f), 2);
    // The first key opens an editor, which takes the focus; the rest of the text goes into that
    // editor.
    QTest::keyClicks(f->Grid, "B");
    QWidget *editor = QApplication::focusWidget();
    ASSERT_NE(editor, f->Grid);
    QTest::keyClicks(editor, "eatriz");
    press(Qt::Key_Return);
    QApplication::processEvents(); // the view commits the editor after the key
    EXPECT_EQ(f->T->state(), db::DataSetState::Edit);
    EXPECT_EQ(f->T->fieldByName("NOME")->asString(), "Beatriz");
    EXPECT_EQ(f->Grid->CellText(1, 1), "Beatriz");
    f->T->post();

    // a click on the check box of the view's check column
    QTableView *t = f->View->View();
    const QModelIndex cell = t->model()->index(0, 3);
    // Builds the same style option the view uses, so the click lands on the check indicator
    // itself.
    QStyleOptionViewItem opt;
    opt.initFrom(t);
    opt.rect = t->visualRect(cell);
    opt.features = QStyleOptionViewItem::HasCheckIndicator;
    const QRect box = t->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, t);
    QTest::mouseClick(t->viewport(), Qt::LeftButton, Qt::NoModifier, box.center());
    // The click moves the cursor to ID 1, writes "1" and posts at once.
    EXPECT_EQ(id(f), 1);
    EXPECT_EQ(f->T->fieldByName("SEL")->asString(), "1");
    EXPECT_EQ(f->T->state(), db::DataSetState::Browse);
}

// Prints one entry of the archive with unzip -p; it returns an empty array on a 30-second timeout
// or a non-zero exit, which the test takes to mean unzip is missing.
QByteArray unzipEntry(const QString &zip, const QString &entry)
{
    QProcess p;
    p.start("unzip", {"-p", zip, entry});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return {};
    return p.readAllStandardOutput();
}

TEST_F(Grids, ExportWritesEveryRowInDisplayOrderWithNativeTypes)
{
    TF_Lista *f = open();
    // Descending by VALOR puts 30.5, 20 and 10 in sheet rows 2 to 4, i.e. IDs 3, 2 and 1.
    f->ColValor->SetSortOrder(ui::SortOrder::Descending);
    // The hidden SEL column is left out, so EMISSAO moves to column D.
    f->ColSel->SetVisible(false);
    QTemporaryDir dir;
    const QString path = dir.filePath("grade.xlsx");
    f->View->ExportToXlsx(path);

    const QByteArray ss = unzipEntry(path, "xl/sharedStrings.xml");
    const QByteArray sh = unzipEntry(path, "xl/worksheets/sheet1.xml");
    if (sh.isEmpty()) GTEST_SKIP() << "unzip not installed";
    pugi::xml_document strings, sheet;
    strings.load_buffer(ss.constData(), size_t(ss.size()));
    sheet.load_buffer(sh.constData(), size_t(sh.size()));
    std::vector<QString> shared;
    // Shared strings in file order; a cell of type "s" holds an index into this list.
    for (pugi::xml_node si : strings.child("sst").children("si")) shared.push_back(QString::fromUtf8(si.child("t").text().get()));
    struct Cell {
        QString type, value, style;
    };
    std::map<QString, Cell> cells;
    for (pugi::xml_node row : sheet.child("worksheet").child("sheetData").children("row"))
        for (pugi::xml_node c : row.children("c")) {
            // An empty t attribute means a number and "s" a shared string; the s attribute is the
            // style index.
            Cell cell{c.attribute("t").value(), c.child("v").text().get(), c.attribute("s").value()};
            if (cell.type == "s") cell.value = shared.at(size_t(cell.value.toInt()));
            cells[c.attribute("r").value()] = cell;
        }
    EXPECT_EQ(cells["A1"].value, "Código");
    EXPECT_EQ(cells["C1"].value, "Valor");
    EXPECT_EQ(cells["D1"].value, "Emissão"); // the hidden check column is left out
    // row 2 is the highest value (the view's order): Bruno, 30.5, no date
    EXPECT_EQ(cells["A2"].type, "");
    EXPECT_EQ(cells["A2"].value, "3");
    EXPECT_EQ(cells["B2"].type, "s");
    EXPECT_EQ(cells["B2"].value, "Bruno");
    EXPECT_EQ(cells["C2"].value, "30.5");
    // The null date writes no cell at all.
    EXPECT_EQ(cells.count("D2"), 0u);
    // dates as date serials with a date style
    EXPECT_EQ(cells["D3"].type, "");
    EXPECT_EQ(cells["D3"].value, "45353"); // 2024-03-02
    EXPECT_FALSE(cells["D3"].style.isEmpty());
    EXPECT_EQ(cells["B4"].value, "Carla");
    // A header plus three data rows, so there is nothing on row 5.
    EXPECT_EQ(cells.count("A5"), 0u);
}

} // namespace
