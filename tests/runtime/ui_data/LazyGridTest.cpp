// Grids over a lazily fetched query read only the rows they show; going to the end reads the rest.
#include "../ui/UiTestSupport.h"
#include "DbFixture.h"
#include "db/Query.h"
#include "ui/DBGrid.h"
#include "ui/GridView.h"

#include <QScrollBar>
#include <memory>

using namespace uitest;

namespace {

// Form with a lazily read query bound through a data source to the DBGrid in the top half; the
// GridView in the bottom half stays unbound until a test binds it.
class TF_Grande : public ui::Form {
    RT_CLASS("TF_Grande", ui::Form)
public:
    using ui::Form::Form;
    db::Query *Q = nullptr;
    db::DataSource *DS = nullptr;
    ui::DBGrid *Grid = nullptr;
    ui::GridView *View = nullptr;

protected:
    void CreateComponents() override
    {
        SetClientWidth(500);
        SetClientHeight(600);
        Q = new db::Query(this);
        Q->setDatabaseName("Data_Base");
        // ORDER BY id puts id i+1 in grid row i, so row 9 holds id 10 and valor 15 (10 * 1.5), as
        // the first test expects.
        Q->setSql("SELECT id, nome, valor FROM morvo.rt_ui_grande ORDER BY id");
        DS = new db::DataSource(this);
        DS->setDataSet(Q);
        Grid = new ui::DBGrid(this, this);
        Grid->SetBounds(0, 0, 500, 300);
        Grid->SetDataSource(DS);
        View = new ui::GridView(this, this);
        View->SetBounds(0, 300, 500, 300);
    }
};

class LazyGrid : public testsupport::DbTest {
protected:
    // Builds the 20000-row table once for the whole suite; valor is id * 1.5 stored as
    // numeric(12,2).
    static void SetUpTestSuite()
    {
        DbTest::SetUpTestSuite();
        testsupport::execOk(conn(), "CREATE TABLE morvo.rt_ui_grande AS SELECT g AS id, 'linha ' || g AS nome, "
                                    "(g * 1.5)::numeric(12,2) AS valor FROM generate_series(1, 20000) g");
    }
    // The Database named Data_Base is attached to the shared connection before the form is
    // created, because the form's query names that database.
    void SetUp() override
    {
        ui::App().SetScripted(true);
        m_db = std::make_unique<db::Database>();
        m_db->setDatabaseName("Data_Base");
        m_db->attach(conn());
        f = ui::Form::Create<TF_Grande>(nullptr);
        // Opening before Show and then processing events lets the grid lay out and read only the
        // rows it needs to show.
        f->Q->open();
        f->Show();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // The form is freed before the database its query names.
        f->Free();
        m_db.reset();
    }
    std::unique_ptr<db::Database> m_db;
    TF_Grande *f = nullptr;
};

TEST_F(LazyGrid, ShowsTheFirstRowsWithoutReadingTheRest)
{
    EXPECT_FALSE(f->Q->allRowsFetched());
    EXPECT_LE(f->Q->heldRowCount(), 250);
    EXPECT_GE(f->Grid->RowCount(), 10); // the visible rows are there
    EXPECT_EQ(f->Grid->CellText(9, 0), "10");
    EXPECT_EQ(f->Grid->CellText(9, 2), "15");
}

TEST_F(LazyGrid, ScrollingToTheEndReadsTheRest)
{
    QTableView *t = f->Grid;
    // Each pass jumps to the scroll bar's current maximum, which makes the grid read another batch
    // and raises the maximum; the 400-pass cap ends the loop if reading stalls.
    for (int i = 0; i < 400 && !f->Q->allRowsFetched(); ++i) {
        t->verticalScrollBar()->setValue(t->verticalScrollBar()->maximum());
        QApplication::processEvents();
    }
    EXPECT_TRUE(f->Q->allRowsFetched());
    EXPECT_EQ(f->Grid->RowCount(), 20000);
    EXPECT_EQ(f->Grid->CellText(19999, 1), "linha 20000");
}

TEST_F(LazyGrid, CtrlEndGoesToTheLastRecord)
{
    ASSERT_TRUE(f->Grid->SetFocus());
    press(Qt::Key_End, Qt::ControlModifier);
    EXPECT_TRUE(f->Q->allRowsFetched());
    // recNo counts from 1 (20000) while the grid row counts from 0 (19999).
    EXPECT_EQ(f->Q->recNo(), 20000);
    EXPECT_EQ(f->Grid->RowCount(), 20000);
    EXPECT_EQ(f->Grid->currentIndex().row(), 19999);
}

TEST_F(LazyGrid, AViewWithAFooterReadsEverything)
{
    f->View->SetDataSource(f->DS);
    ui::GridColumn *c = f->View->CreateColumn("colId");
    c->SetFieldName("ID");
    EXPECT_FALSE(f->Q->allRowsFetched());
    // Binding the view and adding a column read nothing more; a Count summary needs every row, so
    // setting it reads all 20000.
    c->SetSummary(ui::SummaryKind::Count, "0");
    EXPECT_TRUE(f->Q->allRowsFetched());
    EXPECT_EQ(c->SummaryText(), "20000");
    EXPECT_EQ(f->View->RowCount(), 20000);
}

} // namespace
