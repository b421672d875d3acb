// The preview form driven offscreen: pages generated once, the page edit, Page Up/Down across pages,
// Ctrl+Home/End, the zoom list, the status line, the menu shortcuts and the modal run.
#include "../../runtime/report/ReportTestSupport.h"
#include "../../runtime/ui/UiTestSupport.h"
#include "framework/U_Preview.h"

using namespace uitest;

using namespace framework;

namespace {

// A report of 200 rows with a 40-high page header and a 17-high detail band. beforePrint counts
// how many times the pages are generated.
class Preview : public ScriptedUi {
protected:
    void SetUp() override
    {
        ScriptedUi::SetUp();
        report.setData(rows.get());
        report.beforePrint.set([this](report::Report &) { ++runs; });
        report.addBand(report::BandKind::PageHeader, 40)
            ->add<report::Label>(QStringLiteral("Cabeçalho"))
            ->setBounds(0, 0, 300, 20);
        report.addBand(report::BandKind::Detail, 17)
            ->add<report::DataField>(QStringLiteral("CLIENTE"))
            ->setBounds(0, 0, 300, 15);
    }
    // Pending messages are processed so the viewer has its first layout before any key is sent.
    TF_Preview *open()
    {
        TF_Preview *f = make<TF_Preview>();
        f->ppViewer1->setReport(&report);
        f->Show();
        ui::App().ProcessMessages();
        return f;
    }
    // Sends a key to the page edit as the user types it.
    static void key(TF_Preview *f, int k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        // The key goes straight to the page edit, whatever holds the focus.
        QTest::keyClick(f->NumEdit1, Qt::Key(k), mods);
    }
    // One region with 200 rows gives four preview pages.
    std::unique_ptr<report::TableRows> rows = reporttest::salesRows({QStringLiteral("Norte")}, 200);
    report::Report report;
    int runs = 0;
};

TEST_F(Preview, EnteringThePageEditGeneratesThePagesOnce)
{
    TF_Preview *f = open();
    ASSERT_TRUE(f->NumEdit1->SetFocus());
    // Entering the page edit runs the report, which the status line and the zoom box then reflect.
    EXPECT_TRUE(f->Executed());
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(f->ppViewer1->pageCount(), 4);
    EXPECT_EQ(f->L_Status->Caption(), QStringLiteral("Página 1 de 4"));
    EXPECT_EQ(f->TremakComboBox1->Text(), QStringLiteral("Largura da Página"));

    // Leaving the page edit and entering it again must not generate the pages a second time.
    ASSERT_TRUE(f->TremakComboBox1->SetFocus());
    ASSERT_TRUE(f->NumEdit1->SetFocus());
    EXPECT_EQ(runs, 1);
}

TEST_F(Preview, TypedPageAndEnterGoesThere)
{
    TF_Preview *f = open();
    ASSERT_TRUE(f->NumEdit1->SetFocus());
    f->NumEdit1->selectAll();
    key(f, Qt::Key_3);
    key(f, Qt::Key_Return);
    EXPECT_EQ(f->ppViewer1->currentPage(), 3);
    EXPECT_DOUBLE_EQ(f->NumEdit1->Value(), 3);
    EXPECT_EQ(f->NumEdit1->text(), QStringLiteral("3"));
    EXPECT_EQ(f->L_Status->Caption(), QStringLiteral("Página 3 de 4"));
    // Enter is consumed by the page edit and does not close the form.
    EXPECT_TRUE(f->Visible()) << "Enter belongs to the page edit";
}

TEST_F(Preview, PageUpAndDownCrossPages)
{
    TF_Preview *f = open();
    ASSERT_TRUE(f->NumEdit1->SetFocus());
    report::PreviewWidget &v = *f->ppViewer1;
    ASSERT_GT(v.verticalMaximum(), 0);

    // PageDown first scrolls within the page and changes page only once the view is at the bottom.
    // There, it opens the next page at its top.
    key(f, Qt::Key_PageDown); // not at the bottom: scrolls
    EXPECT_EQ(v.currentPage(), 1);
    EXPECT_GT(v.verticalPosition(), 0);

    v.scrollToBottom();
    key(f, Qt::Key_PageDown);
    EXPECT_EQ(v.currentPage(), 2);
    EXPECT_EQ(v.verticalPosition(), 0);
    EXPECT_DOUBLE_EQ(f->NumEdit1->Value(), 2);

    // PageUp from the top of a page opens the previous page at its bottom.
    key(f, Qt::Key_PageUp);
    EXPECT_EQ(v.currentPage(), 1);
    EXPECT_EQ(v.verticalPosition(), v.verticalMaximum());

    // Ctrl+End and Ctrl+Home change page. Home and End without Ctrl only scroll within the current
    // page.
    key(f, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(v.currentPage(), 4);
    key(f, Qt::Key_Home);
    EXPECT_EQ(v.verticalPosition(), 0);
    key(f, Qt::Key_End);
    EXPECT_EQ(v.verticalPosition(), v.verticalMaximum());
    EXPECT_EQ(v.currentPage(), 4);
    key(f, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(v.currentPage(), 1);

    // The buttons move between pages as shown, and the page edit follows the current page.
    f->SpeedButton6->Click();
    EXPECT_EQ(v.currentPage(), 4);
    f->SpeedButton4->Click();
    EXPECT_EQ(v.currentPage(), 3);
    f->SpeedButton3->Click();
    f->SpeedButton5->Click();
    EXPECT_EQ(v.currentPage(), 2);
    EXPECT_DOUBLE_EQ(f->NumEdit1->Value(), 2);
}

TEST_F(Preview, NormalSizeAndHundredPercentAreTheSameZoom)
{
    TF_Preview *f = open();
    // The zoom text is set and the change handler is called directly, as a choice from the list
    // would do.
    auto choose = [f](const QString &text) {
        f->TremakComboBox1->SetText(text);
        f->TremakComboBox1Change(f->TremakComboBox1);
        return f->ppViewer1->zoom();
    };
    const double normal = choose(QStringLiteral("Tamanho Normal"));
    // "Tamanho Normal" and "100%" give the same zoom, and "50%" gives half of it.
    EXPECT_DOUBLE_EQ(choose(QStringLiteral("100%")), normal);
    EXPECT_DOUBLE_EQ(choose(QStringLiteral("50%")), normal / 2);
    EXPECT_EQ(f->ppViewer1->zoomMode(), report::PreviewWidget::Percentage);
    choose(QStringLiteral("Página Inteira"));
    EXPECT_EQ(f->ppViewer1->zoomMode(), report::PreviewWidget::WholePage);
    EXPECT_EQ(focused(), f->NumEdit1) << "the focus goes back to the page edit";
}

TEST_F(Preview, MenuShortcutsAndModalRun)
{
    TF_Preview *f = open();
    ASSERT_TRUE(f->NumEdit1->SetFocus());
    // Ctrl+Z moves to the zoom box and Ctrl+G back to the page edit.
    key(f, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(focused(), f->TremakComboBox1);
    press(Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(focused(), f->NumEdit1);

    // The print dialog is answered with Cancel in advance. Ctrl+P is then checked only by the
    // dialog it records.
    ui::App().AnswerCancel();
    key(f, Qt::Key_P, Qt::ControlModifier);
    ASSERT_FALSE(ui::App().Dialogs().empty());
    EXPECT_EQ(ui::App().Dialogs().back().kind, QStringLiteral("Print"));
    f->Hide();

    TF_Preview *modal = make<TF_Preview>();
    bool ran = false;
    // The handler runs while Execute holds the form modal. It checks that the report given to
    // Execute reached the viewer, then closes the form with Escape.
    ui::App().OnModal(QStringLiteral("TF_Preview"), [&](ui::Form &form) {
        auto &p = static_cast<TF_Preview &>(form);
        ran = p.ppViewer1->report() == &report;
        press(Qt::Key_Escape);
    });
    modal->Execute(&report);
    EXPECT_TRUE(ran);
    EXPECT_FALSE(modal->Visible());
}

} // namespace
