// A demo form built only from runtime controls. It must build, show and render; with NE_SCREENSHOT set
// to a file path it also saves a picture of itself (run under Xvfb with QT_QPA_PLATFORM=xcb for the
// repository's screenshot).
#include "UiTestSupport.h"
#include "ui/ExtCtrls.h"
#include "ui/Icons.h"
#include "ui/Menus.h"
#include "ui/StdCtrls.h"

#include <QScreen>

using namespace uitest;

namespace {

// A form built only from runtime controls: a toolbar panel, a bevel line, a status panel, and a
// three-page control with sample entry fields, a log and a popup menu.
class TF_Demo : public ui::Form {
    RT_CLASS("TF_Demo", ui::Form)
public:
    using ui::Form::Form;

protected:
    void CreateComponents() override
    {
        SetCaption(QStringLiteral("Nota de Entrada - Demonstração"));
        SetClientWidth(720);
        SetClientHeight(470);
        SetPosition(ui::Position::ScreenCenter);

        // toolbar panel: white, flat navy buttons with the glyph above the caption
        auto *pTool = new ui::Panel(this, this);
        pTool->setName(QStringLiteral("P_ToolBar"));
        pTool->SetBounds(0, 0, 720, 52);
        pTool->SetAlign(ui::Align::Top);
        pTool->SetBevelOuter(ui::BevelCut::None);
        pTool->SetColor(ui::clWhite);
        auto *bar = new ui::ToolBar(this, pTool);
        bar->SetBounds(2, 2, 716, 48);
        bar->SetButtonHeight(48);
        // Entries with an empty name become dividers, and their caption and icon go unused.
        const struct { const char *name, *caption; ui::IconKind icon; } buttons[] = {
            {"B_Novo", "&Novo", ui::IconKind::New}, {"B_Modifica", "&Modifica", ui::IconKind::Edit},
            {"B_Exclui", "E&xclui", ui::IconKind::Delete}, {"B_Grava", "&Grava", ui::IconKind::Save},
            {"B_Cancela", "&Cancela", ui::IconKind::Cancel}, {"", "", ui::IconKind::New},
            {"B_Localiza", "&Localiza", ui::IconKind::Search}, {"B_Imprime", "&Imprime", ui::IconKind::Print},
            {"", "", ui::IconKind::New}, {"B_Fecha", "&Fecha", ui::IconKind::Close}};
        // Running left edge of the next toolbar item. Each button adds 64 and each divider 8, so
        // eight buttons and two dividers end at 8×64 + 2×8 = 528 of the 716 available.
        int x = 0;
        for (const auto &b : buttons) {
            // An empty name has NUL as its first character, which marks a divider.
            if (!*b.name) {
                auto *div = new ui::ToolButton(this, bar);
                div->SetStyle(ui::ToolButtonStyle::Divider);
                div->SetBounds(x, 0, 8, 46);
                x += 8;
                continue;
            }
            auto *sb = new ui::SpeedButton(this, bar);
            sb->setName(QString::fromLatin1(b.name));
            sb->SetCaption(QString::fromUtf8(b.caption));
            sb->SetGlyph(ui::icon(b.icon, 24));
            sb->setIconSize(QSize(24, 24));
            // Glyph above the caption. The 48-pixel button height set on the bar leaves room for
            // the 24-pixel icon and the text.
            sb->SetLayout(ui::ButtonLayout::GlyphTop);
            sb->SetFont({QStringLiteral("Sans Serif"), 8, ui::fsBold, ui::clNavy});
            sb->SetBounds(x, 0, 64, 46);
            x += 64;
        }
        // Called once, after every button and divider exists.
        bar->Arrange();
        auto *bevel = new ui::Bevel(this, this);
        bevel->SetBounds(0, 52, 720, 3);
        bevel->SetShape(ui::BevelShape::TopLine);
        bevel->SetAlign(ui::Align::Top);

        // status line at the bottom
        auto *pStatus = new ui::Panel(this, this);
        pStatus->SetBounds(0, 0, 720, 22);
        pStatus->SetAlign(ui::Align::Bottom);
        pStatus->SetBevelOuter(ui::BevelCut::Lowered);
        pStatus->SetAlignment(ui::Alignment::LeftJustify);
        pStatus->SetCaption(QStringLiteral("Empresa 001 - Filial Centro    Usuário: MORVO"));

        auto *pc = new ui::PageControl(this, this);
        pc->setName(QStringLiteral("PC_Nota"));
        // Client alignment lets the page control take the space left by the top- and
        // bottom-aligned panels and the bevel.
        pc->SetAlign(ui::Align::Client);
        auto *tsDados = new ui::TabSheet(this, pc);
        tsDados->SetCaption(QStringLiteral("Dados da nota"));
        auto *tsItens = new ui::TabSheet(this, pc);
        tsItens->SetCaption(QStringLiteral("Itens"));
        auto *tsObs = new ui::TabSheet(this, pc);
        tsObs->SetCaption(QStringLiteral("Observações"));
        // The first page is made active so that a render shows the filled identification fields.
        pc->SetActivePage(tsDados);

        // Creates a 120 by 16 label owned by the form and placed in the given parent. Callers
        // ignore the returned pointer.
        auto label = [this](QWidget *parent, const char *caption, int l, int t) {
            auto *lb = new ui::Label(this, parent);
            lb->SetCaption(QString::fromUtf8(caption));
            lb->SetBounds(l, t, 120, 16);
            return lb;
        };
        auto *gb = new ui::GroupBox(this, tsDados);
        gb->SetCaption(QStringLiteral(" Identificação "));
        gb->SetBounds(8, 6, 440, 150);
        label(gb, "Número", 12, 26);
        auto *eNumero = new ui::Edit(this, gb);
        eNumero->setName(QStringLiteral("E_Numero"));
        eNumero->SetBounds(12, 44, 90, 22);
        eNumero->SetText(QStringLiteral("000123456"));
        label(gb, "Série", 112, 26);
        auto *eSerie = new ui::Edit(this, gb);
        eSerie->SetBounds(112, 44, 40, 22);
        eSerie->SetText(QStringLiteral("1"));
        label(gb, "Emissão", 162, 26);
        auto *dEmissao = new ui::DateEdit(this, gb);
        dEmissao->SetBounds(162, 44, 110, 22);
        dEmissao->SetDate(QDate(2024, 3, 15));
        label(gb, "CNPJ do emitente", 282, 26);
        auto *mCnpj = new ui::MaskEdit(this, gb);
        // Field 0 means Text holds digits only, so SetText below is given the 14 digits without
        // punctuation.
        mCnpj->SetEditMask(QStringLiteral("00.000.000/0000-00;0;_"));
        mCnpj->SetBounds(282, 44, 146, 22);
        mCnpj->SetText(QStringLiteral("12345678000195"));
        label(gb, "Operação", 12, 76);
        auto *cbOper = new ui::ComboBox(this, gb);
        cbOper->SetStyle(ui::ComboStyle::DropDownList);
        cbOper->SetItems({QStringLiteral("1102 - Compra para comercialização"), QStringLiteral("1556 - Compra de material de uso")});
        cbOper->SetItemIndex(0);
        cbOper->SetBounds(12, 94, 260, 24);
        auto *ckFrete = new ui::CheckBox(this, gb);
        ckFrete->SetCaption(QStringLiteral("Frete do emitente"));
        ckFrete->SetBounds(282, 96, 150, 20);
        // Checking it from code would fire OnClick, but no handler is set here.
        ckFrete->SetChecked(true);
        auto *eRo = new ui::Edit(this, gb);
        eRo->SetBounds(12, 122, 416, 22);
        eRo->SetText(QStringLiteral("Fornecedor Exemplo Ltda"));
        eRo->SetReadOnly(true);
        // The read-only edit is coloured clMenu so it looks distinct from the editable fields.
        eRo->SetColor(ui::clMenu);

        auto *rg = new ui::RadioGroup(this, tsDados);
        rg->SetCaption(QStringLiteral(" Situação "));
        rg->SetBounds(456, 6, 240, 150);
        rg->SetItems({QStringLiteral("Aberta"), QStringLiteral("Fechada"), QStringLiteral("Cancelada")});
        rg->SetItemIndex(0);
        // The third status item is shown but cannot be chosen.
        rg->SetItemEnabled(2, false);

        auto *lbTotal = new ui::Label(this, tsDados);
        lbTotal->SetCaption(QStringLiteral("Total da nota: R$ 12.345,67"));
        lbTotal->SetFont({QStringLiteral("Sans Serif"), 11, ui::fsBold, ui::clNavy});
        lbTotal->SetBounds(8, 166, 300, 20);
        auto *log = new ui::RichEdit(this, tsDados);
        log->SetBounds(8, 194, 688, 110);
        // Anchored left, top and right, so the log widens with the page but keeps its height.
        log->SetAnchors(ui::akLeft | ui::akTop | ui::akRight);
        log->AddLine(QStringLiteral("Nota importada do XML: chave 3524 0312 3456 7800 0195 5500 1000 1234 5610 0000 0010"));
        // Added in red and bold, the same per-line styling the rich edit test checks.
        log->AddLine(QStringLiteral("Divergência de valor no item 2: pedido R$ 10,00, nota R$ 10,50"), ui::clRed, true);
        log->AddLine(QStringLiteral("Conferência concluída"), ui::clGreen);

        auto *lbItens = new ui::ListBox(this, tsItens);
        lbItens->SetBounds(8, 8, 400, 200);
        lbItens->SetItems({QStringLiteral("001  PARAFUSO SEXTAVADO M8   100 UN"), QStringLiteral("002  PORCA M8   100 UN")});
        auto *memo = new ui::Memo(this, tsObs);
        memo->SetBounds(8, 8, 500, 120);
        memo->SetLines({QStringLiteral("Mercadoria recebida conforme pedido.")});

        auto *pm = new ui::PopupMenu(this);
        pm->AddItem(QStringLiteral("Novo"), QKeySequence(Qt::Key_Insert));
        pm->AddItem(QStringLiteral("Grava"), QKeySequence(Qt::CTRL | Qt::Key_S));
        SetPopupMenu(pm);
        // Makes E_Numero the control that takes focus on Show, which the test verifies.
        SetActiveControl(eNumero);
    }
};

using DemoForm = ScriptedUi;

// After Show, the event loop is run once so that layout and painting happen before checking.
// B_Grava's accelerator comes from "&Grava".
TEST_F(DemoForm, BuildsShowsAndRenders)
{
    TF_Demo *f = make<TF_Demo>();
    f->Show();
    QApplication::processEvents();
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->ActiveControl(), f->find<ui::Control>(QStringLiteral("E_Numero")));
    ASSERT_NE(f->find<ui::SpeedButton>(QStringLiteral("B_Grava")), nullptr);
    EXPECT_EQ(f->find<ui::SpeedButton>(QStringLiteral("B_Grava"))->Accelerator(), QLatin1Char('G'));
    QPixmap shot;
    // On xcb the window is grabbed from the screen. Otherwise, or if that grab is null, the widget
    // renders itself. Either way the picture must match the form's size.
    if (QScreen *s = f->screen(); s && QGuiApplication::platformName() == QLatin1String("xcb"))
        shot = s->grabWindow(f->winId());
    if (shot.isNull()) shot = f->grab();
    ASSERT_FALSE(shot.isNull());
    EXPECT_EQ(shot.size(), f->size());
    // Saves a PNG only when NE_SCREENSHOT names a path. Left unset, the test still builds and
    // renders but writes nothing.
    const QByteArray out = qgetenv("NE_SCREENSHOT");
    if (!out.isEmpty()) {
        EXPECT_TRUE(shot.save(QString::fromLocal8Bit(out), "PNG"));
    }
}

} // namespace
