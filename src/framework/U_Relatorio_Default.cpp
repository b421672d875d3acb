/*
 * Provides the standard report layout that other reports derive from. The page header has a logo
 * image, a right-aligned title and a rule. The page footer has a line, a caption, the issue date
 * and time, and the page number. The logo starts as a drawn fallback picture. On the first
 * before-print it is replaced from a process-wide source set through DefineFonteLogotipo, or else
 * from LogotipoEmpresa. TF_Relatorio_Default5 renames the rules and also loads the logo before the
 * header band prints.
 */
#include "framework/U_Relatorio_Default.h"

#include "framework/U_Preview.h"
#include "report/Output.h"
#include "services/U_MORVO.h"

#include <QPainter>

namespace framework {

namespace {

// A function-local static gives one logo source per process. It stays empty until
// DefineFonteLogotipo assigns it, and CarregaLogotipo tests for that empty state.
TFonteLogotipo &fonteLogotipo()
{
    static TFonteLogotipo fonte;
    return fonte;
}

QFont fonte(const QString &family, int points, bool bold = false)
{
    QFont f(family);
    f.setPointSize(points);
    f.setBold(bold);
    return f;
}

} // namespace

void DefineFonteLogotipo(TFonteLogotipo fonte) { fonteLogotipo() = std::move(fonte); }

// Draws the fallback logo: a 160×48 white image with bold 20-point text centred in it. It is used
// whenever no other logo loads.
QImage TF_Relatorio_Default::FiguraPadrao()
{
    QImage img(160, 48, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setPen(QColor(0x0A, 0x24, 0x6A));
    p.setFont(fonte(QStringLiteral("Arial"), 20, true));
    p.drawText(img.rect(), Qt::AlignCenter, QStringLiteral("MORVO"));
    return img;
}

TF_Relatorio_Default::TF_Relatorio_Default(rt::Component *owner) : report::Report(owner)
{
    setName(QStringLiteral("F_Relatorio_Default"));
    // The base report prints nothing for an empty dataset. TF_Relatorio_Default5 switches this to
    // true.
    printIfEmpty = false;
    headerOnFirstPage = true;
    footerOnLastPage = true;
    const double width = printableWidthPx();

    QRBand2 = addBand(report::BandKind::PageHeader, 56);
    QRBand2->setName(QStringLiteral("QRBand2"));
    QRImage1 = QRBand2->add<report::Image>();
    QRImage1->setName(QStringLiteral("QRImage1"));
    QRImage1->setBounds(0, 0, 140, 42);
    QRImage1->stretch = true;
    QRImage1->picture = FiguraPadrao();
    QRLabel1 = QRBand2->add<report::Label>(QStringLiteral("Título do Relatório"));
    QRLabel1->setName(QStringLiteral("QRLabel1"));
    // The title spans the whole width but is right-aligned, so it stays clear of the 140-pixel
    // logo at the left.
    QRLabel1->setBounds(0, 14, width, 26);
    QRLabel1->alignment = report::Align::Right;
    QRLabel1->font = fonte(QStringLiteral("Tahoma"), 14);
    QRShape1 = QRBand2->add<report::Shape>(report::Shape::HorizontalLine);
    QRShape1->setName(QStringLiteral("QRShape1"));
    QRShape1->setBounds(0, 46, width, 4);
    // The rules are also kept in private members, so AjustaLarguraPagina still reaches them after
    // TF_Relatorio_Default5 reassigns QRShape1 and QRShape2.
    m_reguaCabecalho = QRShape1;

    QRBand4 = addBand(report::BandKind::PageFooter, 24);
    QRBand4->setName(QStringLiteral("QRBand4"));
    QRShape2 = QRBand4->add<report::Shape>(report::Shape::TopLine);
    QRShape2->setName(QStringLiteral("QRShape2"));
    QRShape2->setBounds(0, 0, width, 4);
    m_reguaRodape = QRShape2;
    const QFont rodape = fonte(QStringLiteral("Arial"), 7);
    auto label = [&](const QString &name, const QString &caption, double left, double w) {
        auto *l = QRBand4->add<report::Label>(caption);
        l->setName(name);
        l->setBounds(left, 6, w, 14);
        l->font = rodape;
        return l;
    };
    QRLabel4 = label(QStringLiteral("QRLabel4"), QStringLiteral("MORVO - Sistemas Corporativos"), 0, 220);
    QRLabel5 = label(QStringLiteral("QRLabel5"), QStringLiteral("Emissão:"), 420, 44);
    QRSysData1 = QRBand4->add<report::SystemData>(report::SystemData::DateTime);
    QRSysData1->setName(QStringLiteral("QRSysData1"));
    QRSysData1->setBounds(466, 6, 110, 14);
    QRSysData1->font = rodape;
    QRSysData1->format = QStringLiteral("dd/mm/yyyy hh:nn:ss");
    QRLabel6 = label(QStringLiteral("QRLabel6"), QStringLiteral("Página:"), 620, 40);
    QRSysData2 = QRBand4->add<report::SystemData>(report::SystemData::PageNumber);
    QRSysData2->setName(QStringLiteral("QRSysData2"));
    // The page number sits in the last 50 pixels of the footer.
    QRSysData2->setBounds(width - 50, 6, 50, 14);
    QRSysData2->alignment = report::Align::Right;
    QRSysData2->font = rodape;

    beforePrint.bind(this, &TF_Relatorio_Default::F_Relatorio_DefaultBeforePrint);
}

void TF_Relatorio_Default::F_Relatorio_DefaultBeforePrint(report::Report &) { CarregaLogotipo(); }

void TF_Relatorio_Default::CarregaLogotipo()
{
    // The image tag serves as a once-only flag. It is set to 1 before loading, so a failed or
    // empty load is not retried. A hidden image skips loading altogether.
    if (!QRImage1->visible || QRImage1->tag() != 0) return;
    QRImage1->setTag(1);
    try {
        const TFonteLogotipo &fonte = fonteLogotipo();
        // A registered source takes priority over LogotipoEmpresa. A missing or null image leaves
        // the fallback picture in place.
        std::optional<QImage> logo = fonte ? fonte() : ::LogotipoEmpresa();
        if (logo && !logo->isNull()) QRImage1->picture = *logo;
    } catch (...) {
        // the built-in picture stays
    }
}

// Call this after the page size changes. It widens only the title and the two rules to the new
// printable width.
void TF_Relatorio_Default::AjustaLarguraPagina()
{
    const double width = printableWidthPx();
    QRLabel1->bounds.setWidth(width);
    m_reguaCabecalho->bounds.setWidth(width);
    m_reguaRodape->bounds.setWidth(width);
}

void TF_Relatorio_Default::Preview()
{
    // The preview form has no owner and is freed here once the modal Execute returns. It opens
    // with the whole page in view.
    TF_Preview *f = ui::Form::Create<TF_Preview>(nullptr);
    f->ppViewer1->setZoomMode(report::PreviewWidget::WholePage);
    f->Execute(this);
    f->Free();
}

void TF_Relatorio_Default::SalvaPdf(const QString &path) { report::exportPdf(*this, path); }

TF_Relatorio_Default5::TF_Relatorio_Default5(rt::Component *owner) : TF_Relatorio_Default(owner)
{
    setName(QStringLiteral("F_Relatorio_Default5"));
    printIfEmpty = true;
    title = QStringLiteral("Visualização");
    QRLabel1->font = fonte(QStringLiteral("Arial"), 14);
    QRLabel4->caption = QStringLiteral(" MORVO - Sistemas Corporativos");
    // generation 5 names its footer rule ShapeRodape
    ShapeRodape = QRShape2;
    ShapeRodape->setName(QStringLiteral("ShapeRodape"));
    QRShape2 = QRShape1;
    QRShape2->setName(QStringLiteral("QRShape2"));
    QRShape1 = nullptr;
    beforePrint.bind(this, &TF_Relatorio_Default5::QuickRepBeforePrint);
    QRBand2->beforePrint.bind(this, &TF_Relatorio_Default5::QRBand2BeforePrint);
}

// Both hooks call CarregaLogotipo, and its tag check turns every call after the first into a
// no-op.
void TF_Relatorio_Default5::QuickRepBeforePrint(report::Report &) { CarregaLogotipo(); }
void TF_Relatorio_Default5::QRBand2BeforePrint(report::Band &) { CarregaLogotipo(); }

} // namespace framework
