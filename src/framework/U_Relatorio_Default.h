#pragma once
// The report bases with the standard page header (company logo, title, rule) and page footer (product
// line, issue date and time, page number): A4 portrait, 10 mm margins. TF_Relatorio_Default is the older
// generation, TF_Relatorio_Default5 the newer one (Arial title, footer rule of its own, prints when empty,
// title "Visualização"). The logo is loaded once per report from the company's logo; on any failure the
// built-in picture stays.
#include "report/Report.h"

#include <QImage>
#include <functional>
#include <optional>

namespace framework {

// Where the reports take the company's logo from; empty: the company's logo in the database.
using TFonteLogotipo = std::function<std::optional<QImage>()>;
void DefineFonteLogotipo(TFonteLogotipo fonte);

class TF_Relatorio_Default : public report::Report {
public:
    explicit TF_Relatorio_Default(rt::Component *owner = nullptr);

    report::Band *QRBand2 = nullptr;     // page header
    report::Image *QRImage1 = nullptr;   // logo
    report::Label *QRLabel1 = nullptr;   // title, right-aligned to the band
    report::Shape *QRShape1 = nullptr;   // rule under the title (QRShape2 in generation 5)
    report::Band *QRBand4 = nullptr;     // page footer
    report::Shape *QRShape2 = nullptr;   // footer rule (ShapeRodape in generation 5)
    report::Label *QRLabel4 = nullptr;   // product line
    report::Label *QRLabel5 = nullptr;   // "Emissão:"
    report::SystemData *QRSysData1 = nullptr; // date and time
    report::Label *QRLabel6 = nullptr;   // "Página:"
    report::SystemData *QRSysData2 = nullptr; // page number

    // Puts the company logo into QRImage1 once per report (its tag marks it loaded).
    void CarregaLogotipo();
    // The built-in picture shown when there is no logo.
    static QImage FiguraPadrao();

    // Shows the report in the preview window (whole page) and returns when it closes.
    void Preview();
    // Writes every page to a PDF file.
    void SalvaPdf(const QString &path);

protected:
    // Widens the page-wide items after the orientation changed.
    void AjustaLarguraPagina();
    void F_Relatorio_DefaultBeforePrint(report::Report &);
    report::Shape *m_reguaCabecalho = nullptr;
    report::Shape *m_reguaRodape = nullptr;
};

class TF_Relatorio_Default5 : public TF_Relatorio_Default {
public:
    explicit TF_Relatorio_Default5(rt::Component *owner = nullptr);

    report::Shape *ShapeRodape = nullptr; // footer rule

protected:
    void QuickRepBeforePrint(report::Report &);
    void QRBand2BeforePrint(report::Band &);
};

} // namespace framework
