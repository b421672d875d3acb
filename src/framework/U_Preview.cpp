/*
 * Builds and runs the report preview window. CreateComponents lays out a toolbar with exit and
 * print buttons, a paging group around a page-number edit, a zoom list, a status line, the viewer
 * that fills the client area, and a popup menu whose items forward to the same handlers. Execute
 * hands the report to the viewer and shows the form modally. Viewer events flow back into the page
 * edit and the status label. Page generation is deferred until the page edit first gets focus;
 * m_executed records this and is reset on every show.
 */
#include "framework/U_Preview.h"

#include "ui/Application.h"
#include "ui/Icons.h"

#include <cmath>

namespace framework {

void TF_Preview::CreateComponents()
{
    ui::Form::CreateComponents();
    setName(QStringLiteral("F_Preview"));
    SetCaption(QStringLiteral("Visualização"));
    SetPosition(ui::Position::ScreenCenter);
    SetWindowState(ui::WindowState::Maximized);
    SetClientWidth(800);
    SetClientHeight(560);
    OnShow.bind(this, &TF_Preview::FormShow);

    ToolBar1 = new ui::ToolBar(this, this);
    ToolBar1->setName(QStringLiteral("ToolBar1"));
    ToolBar1->SetAlign(ui::Align::Top);
    ToolBar1->SetHeight(55);
    ToolBar1->SetButtonWidth(65);
    ToolBar1->SetButtonHeight(50);

    // Each toolbar button is 65 wide and placed at the given left edge. Sair is at 0 and Imprime
    // at 65, so the divider starts at 130 and the paging group at 138.
    auto toolButton = [this](const QString &name, const QString &caption, const QString &hint, ui::IconKind glyph,
                             int left) {
        auto *b = new ui::ToolButton(this, ToolBar1);
        b->setName(name);
        b->SetCaption(caption);
        b->SetHint(hint);
        b->SetShowHint(true);
        b->SetGlyph(ui::icon(glyph));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->SetBounds(left, 0, 65, 50);
        return b;
    };
    B_Sair = toolButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"),
                        ui::IconKind::Close, 0);
    B_Sair->OnClick.bind(this, &TF_Preview::B_SairClick);
    B_Imprime = toolButton(QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
                           QStringLiteral("Imprimir o relatório"), ui::IconKind::Print, 65);
    B_Imprime->OnClick.bind(this, &TF_Preview::B_ImprimeClick);
    ToolButton7 = new ui::ToolButton(this, ToolBar1);
    ToolButton7->setName(QStringLiteral("ToolButton7"));
    ToolButton7->SetStyle(ui::ToolButtonStyle::Divider);
    ToolButton7->SetBounds(130, 0, 8, 50);

    // Panel2 must exist before any pageButton call, because pageButton parents its buttons to
    // Panel2.
    Panel2 = new ui::GroupBox(this, ToolBar1);
    Panel2->setName(QStringLiteral("Panel2"));
    Panel2->SetCaption(QStringLiteral("Paginação"));
    Panel2->SetBounds(138, 0, 200, 50);
    SpeedButton3 = pageButton(QStringLiteral("SpeedButton3"), QStringLiteral("Primeira página"), ui::IconKind::First, 6);
    SpeedButton3->OnClick.bind(this, &TF_Preview::SpeedButton3Click);
    SpeedButton4 = pageButton(QStringLiteral("SpeedButton4"), QStringLiteral("Página anterior"), ui::IconKind::Prior, 32);
    SpeedButton4->OnClick.bind(this, &TF_Preview::SpeedButton4Click);
    // The edit sits at x 60 to 140, between the prior-page button (32 + 24 = 56) and the next-page
    // button at 144.
    NumEdit1 = new TNumEdit(this, Panel2);
    NumEdit1->setName(QStringLiteral("NumEdit1"));
    NumEdit1->SetBounds(60, 20, 80, 22);
    NumEdit1->SetHint(QStringLiteral("Ir para a página ..."));
    NumEdit1->SetShowHint(true);
    NumEdit1->SetAlignment(ui::Alignment::Center);
    NumEdit1->SetDecimals(0);
    NumEdit1->SetValue(1);
    NumEdit1->OnEnter.bind(this, &TF_Preview::NumEdit1Enter);
    NumEdit1->OnExit.bind(this, &TF_Preview::NumEdit1Exit);
    NumEdit1->OnKeyDown.bind(this, &TF_Preview::NumEdit1KeyDown);
    SpeedButton5 = pageButton(QStringLiteral("SpeedButton5"), QStringLiteral("Próxima página"), ui::IconKind::Next, 144);
    SpeedButton5->OnClick.bind(this, &TF_Preview::SpeedButton5Click);
    SpeedButton6 = pageButton(QStringLiteral("SpeedButton6"), QStringLiteral("Última página"), ui::IconKind::Last, 170);
    SpeedButton6->OnClick.bind(this, &TF_Preview::SpeedButton6Click);

    Panel3 = new ui::GroupBox(this, ToolBar1);
    Panel3->setName(QStringLiteral("Panel3"));
    Panel3->SetCaption(QStringLiteral("Zoom"));
    Panel3->SetBounds(338, 0, 160, 50);
    TremakComboBox1 = new ui::ComboBox(this, Panel3);
    TremakComboBox1->setName(QStringLiteral("TremakComboBox1"));
    TremakComboBox1->SetStyle(ui::ComboStyle::DropDownList);
    TremakComboBox1->SetBounds(6, 20, 148, 22);
    TremakComboBox1->SetHint(QStringLiteral("Zoom"));
    TremakComboBox1->SetShowHint(true);
    // TremakComboBox1Change matches these captions by exact text, so a renamed entry must be
    // renamed there as well. The percentage entries are parsed from their text, so any "N%" item
    // works without further code.
    TremakComboBox1->SetItems({QStringLiteral("Largura da Página"), QStringLiteral("Página Inteira"),
                               QStringLiteral("Tamanho Normal"), QStringLiteral("10%"), QStringLiteral("25%"),
                               QStringLiteral("50%"), QStringLiteral("75%"), QStringLiteral("100%"),
                               QStringLiteral("150%")});
    TremakComboBox1->OnChange.bind(this, &TF_Preview::TremakComboBox1Change);
    ToolBar1->Arrange();

    Panel1 = new ui::Panel(this, this);
    Panel1->setName(QStringLiteral("Panel1"));
    Panel1->SetAlign(ui::Align::Bottom);
    Panel1->SetHeight(15);
    Panel1->SetBevelOuter(ui::BevelCut::None);
    L_Status = new ui::Label(this, Panel1);
    L_Status->setName(QStringLiteral("L_Status"));
    L_Status->SetCaption(QStringLiteral("..."));
    L_Status->SetBounds(4, 0, 600, 15);

    ppViewer1 = new TppViewer(this, this);
    ppViewer1->setName(QStringLiteral("ppViewer1"));
    ppViewer1->SetAlign(ui::Align::Client);
    ppViewer1->SetColor(ui::clBtnShadow);
    ppViewer1->setZoomMode(report::PreviewWidget::PageWidth);
    ppViewer1->onPageChange.bind(this, &TF_Preview::ppViewer1PageChange);
    ppViewer1->onStatusChange.bind(this, &TF_Preview::ppViewer1StatusChange);

    PopupMenu1 = new ui::PopupMenu(this);
    PopupMenu1->setName(QStringLiteral("PopupMenu1"));
    Imprime1 = PopupMenu1->AddItem(QStringLiteral("Imprime"), QKeySequence(Qt::CTRL | Qt::Key_P));
    Imprime1->setName(QStringLiteral("Imprime1"));
    Imprime1->OnClick.bind(this, &TF_Preview::Imprime1Click);
    PopupMenu1->AddItem(QStringLiteral("-"))->setName(QStringLiteral("N1"));
    Irparapgina1 = PopupMenu1->AddItem(QStringLiteral("Ir para página ..."), QKeySequence(Qt::CTRL | Qt::Key_G));
    Irparapgina1->setName(QStringLiteral("Irparapgina1"));
    Irparapgina1->OnClick.bind(this, &TF_Preview::Irparapgina1Click);
    Zoom1 = PopupMenu1->AddItem(QStringLiteral("Zoom"), QKeySequence(Qt::CTRL | Qt::Key_Z));
    Zoom1->setName(QStringLiteral("Zoom1"));
    Zoom1->OnClick.bind(this, &TF_Preview::Zoom1Click);
    PopupMenu1->AddItem(QStringLiteral("-"))->setName(QStringLiteral("N3"));
    Sair1 = PopupMenu1->AddItem(QStringLiteral("Sair"), QKeySequence(Qt::Key_Escape));
    Sair1->setName(QStringLiteral("Sair1"));
    Sair1->OnClick.bind(this, &TF_Preview::Sair1Click);
    SetPopupMenu(PopupMenu1);
}

// Creates a flat 24×24 speed button with a 16-pixel glyph inside the paging group. All four
// buttons share the same top of 18.
ui::SpeedButton *TF_Preview::pageButton(const QString &name, const QString &hint, ui::IconKind glyph, int left)
{
    auto *b = new ui::SpeedButton(this, Panel2);
    b->setName(name);
    b->SetHint(hint);
    b->SetShowHint(true);
    b->SetFlat(true);
    b->SetGlyph(ui::icon(glyph, 16));
    b->SetBounds(left, 18, 24, 24);
    return b;
}

// The viewer keeps only the pointer, and ShowModal blocks until the window closes. The report must
// therefore outlive this call.
void TF_Preview::Execute(report::Report *report)
{
    ppViewer1->setReport(report);
    ShowModal();
}

// Runs on every showing. The next focus on the page edit will generate the pages again, and the
// zoom list is put back on its first entry.
void TF_Preview::FormShow(rt::Component *)
{
    m_executed = false;
    TremakComboBox1->SetItemIndex(0);
}

// Generation runs at most once per showing. After it, the page count and Page Down across pages
// reflect the whole report.
void TF_Preview::NumEdit1Enter(rt::Component *)
{
    if (m_executed) return;
    ppViewer1->generate();
    m_executed = true;
}

void TF_Preview::NumEdit1Exit(rt::Component *)
{
    // The edit holds a double, so it is rounded to the nearest page: 3.6 goes to page 4.
    ppViewer1->setCurrentPage(int(std::lround(NumEdit1->Value())));
}

void TF_Preview::NumEdit1KeyDown(rt::Component *sender, int &key, Qt::KeyboardModifiers shift)
{
    report::PreviewWidget &v = *ppViewer1;
    // True only when Ctrl is held without Shift or Alt. Ctrl+Shift+End therefore scrolls to the
    // bottom of the page instead of jumping to the last page.
    const bool ctrlAlone = (shift & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier)) == Qt::ControlModifier;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        NumEdit1Exit(sender);
        key = 0; // the typed page is the answer: the window must not take Enter as its own
        break;
    case Qt::Key_PageUp:
        // Page Up first scrolls within the page, 10 steps at a time. Only at the top does it move
        // to the previous page and show that page's bottom, so repeated presses read the report
        // backwards without a jump. Nothing happens on page 1 at the top.
        if (v.verticalPosition() > 0) {
            v.scrollVertical(-10);
        } else if (v.currentPage() > 1) {
            v.priorPage();
            v.scrollToBottom();
        }
        break;
    case Qt::Key_PageDown:
        // This mirrors Page Up: it scrolls down until the page maximum, then opens the next page
        // at its top. It stops on the last page.
        if (v.verticalPosition() < v.verticalMaximum()) {
            v.scrollVertical(10);
        } else if (v.currentPage() < v.pageCount()) {
            v.nextPage();
            v.scrollToTop();
        }
        break;
    case Qt::Key_End:
        if (ctrlAlone) v.lastPage();
        else v.scrollToBottom();
        break;
    case Qt::Key_Home:
        if (ctrlAlone) v.firstPage();
        else v.scrollToTop();
        break;
    // The arrow keys scroll one step and never change the page.
    case Qt::Key_Left: v.scrollHorizontal(-1); break;
    case Qt::Key_Right: v.scrollHorizontal(1); break;
    case Qt::Key_Up: v.scrollVertical(-1); break;
    case Qt::Key_Down: v.scrollVertical(1); break;
    default: break;
    }
}

// This keeps the edit in step when the page changes by buttons, keys or the viewer itself.
void TF_Preview::ppViewer1PageChange(int page) { NumEdit1->SetValue(page); }

void TF_Preview::ppViewer1StatusChange(const QString &text) { L_Status->SetCaption(text); }

void TF_Preview::TremakComboBox1Change(rt::Component *)
{
    // Matching is by the visible text. For example, "25%" is chopped to "25" and applied as 25
    // percent, and "Tamanho Normal" means 100 percent. Focus then returns to the page edit so the
    // paging keys work again at once.
    const QString t = TremakComboBox1->Text();
    if (t == QStringLiteral("Largura da Página")) {
        ppViewer1->setZoomMode(report::PreviewWidget::PageWidth);
    } else if (t == QStringLiteral("Página Inteira")) {
        ppViewer1->setZoomMode(report::PreviewWidget::WholePage);
    } else if (t == QLatin1String("Tamanho Normal")) {
        ppViewer1->setZoomPercent(100);
    } else if (t.endsWith(QLatin1Char('%'))) {
        ppViewer1->setZoomPercent(t.chopped(1).toInt());
    }
    NumEdit1->SetFocus();
}

void TF_Preview::SpeedButton3Click(rt::Component *) { ppViewer1->firstPage(); }
void TF_Preview::SpeedButton4Click(rt::Component *) { ppViewer1->priorPage(); }
void TF_Preview::SpeedButton5Click(rt::Component *) { ppViewer1->nextPage(); }
void TF_Preview::SpeedButton6Click(rt::Component *) { ppViewer1->lastPage(); }
// Printing goes through the viewer with a true argument. The popup's Imprime item reaches it
// through B_Imprime.
void TF_Preview::B_ImprimeClick(rt::Component *) { ppViewer1->print(true); }
void TF_Preview::B_SairClick(rt::Component *) { Close(); }
// The menu shortcut clicks the toolbar button, so Ctrl+P and the button always run the same
// handler.
void TF_Preview::Imprime1Click(rt::Component *) { B_Imprime->Click(); }
void TF_Preview::Irparapgina1Click(rt::Component *) { NumEdit1->SetFocus(); }
void TF_Preview::Zoom1Click(rt::Component *) { TremakComboBox1->SetFocus(); }
// Escape on the popup routes through B_Sair and closes the form.
void TF_Preview::Sair1Click(rt::Component *) { B_Sair->Click(); }

} // namespace framework
