/*
 * Builds listing reports from grid columns. ColunasDaGrade turns a DBGrid or GridView into a
 * neutral list of columns. CriaRelatorio then adds a header label and a detail field for each
 * column, placed left to right. The first column that passes the portrait printable width turns
 * the page to landscape, moves the footer items and re-fits the width, and a column that still
 * does not fit is removed. TF_Listagem takes alignments from the grid, while TF_Listagem5 chooses
 * them from the field's data type.
 */
#include "framework/U_Listagem.h"

#include "db/DataSet.h"
#include "db/Field.h"
#include "ui/DBGrid.h"
#include "ui/GridView.h"

#include <algorithm>
#include <functional>

namespace framework {

namespace {

constexpr double DeslocamentoRodape = 328; // the footer's date and page items move right in landscape

// The listing bands: silver column header and white detail; the header rule gives way to a line on
// top of the footer.
void montaBandas(report::Report &r, report::Band *&cabecalho, report::Band *&detalhe, double alturaCabecalho,
                 double alturaDetalhe, report::Shape *reguaCabecalho, report::Shape *reguaRodape,
                 report::Band *rodape)
{
    cabecalho = r.addBand(report::BandKind::ColumnHeader, alturaCabecalho);
    cabecalho->setName(QStringLiteral("ColumnHeaderBand1"));
    cabecalho->color = QColor(0xC0, 0xC0, 0xC0);
    detalhe = r.addBand(report::BandKind::Detail, alturaDetalhe);
    detalhe->setName(QStringLiteral("DetailBand1"));
    detalhe->color = Qt::white;
    reguaCabecalho->visible = false;
    reguaRodape->visible = false;
    rodape->lineOnTop = true;
}

// One column on both bands; returns false when it was left out. Turns the page once.
bool adiciona(report::Report &r, report::Band *cabecalho, report::Band *detalhe, bool &paisagem,
              const std::vector<report::Item *> &rodapeMovel, const std::function<void()> &ajustaLargura,
              const QString &titulo, const QString &campo, int largura, report::Align alinhamentoTitulo,
              report::Align alinhamento)
{
    // Positions come from the header band's items alone, so each column starts 10 pixels right of
    // the previous header label.
    const double left = cabecalho->rightmostEdge() + 10;
    auto *label = cabecalho->add<report::Label>(titulo);
    label->setBounds(left, 2, largura, cabecalho->height - 4);
    label->font.setBold(true);
    label->alignment = alinhamentoTitulo;
    auto *field = detalhe->add<report::DataField>(campo);
    field->setBounds(left, 1, largura, detalhe->height - 2);
    field->alignment = alinhamento;

    // The paisagem flag limits the turn to one time. The width is read again after the turn, so a
    // column that overflowed portrait can still fit in landscape.
    const double right = left + largura;
    if (right > r.printableWidthPx() && !paisagem) {
        r.orientation = QPageLayout::Landscape;
        for (report::Item *i : rodapeMovel) i->bounds.translate(DeslocamentoRodape, 0);
        ajustaLargura();
        paisagem = true;
    }
    // Removed items no longer count in rightmostEdge, so a narrower later column may still fit.
    // The callers ignore the returned value.
    if (right > r.printableWidthPx()) {
        delete label;
        delete field;
        return false;
    }
    return true;
}

// Numeric field types are right-aligned for a DBGrid source.
bool alinhaADireitaGrade(db::FieldType t)
{
    using db::FieldType;
    switch (t) {
    case FieldType::Smallint: case FieldType::Integer: case FieldType::Word: case FieldType::Float:
    case FieldType::Currency: case FieldType::BCD: case FieldType::FMTBcd: case FieldType::Largeint:
        return true;
    default:
        return false;
    }
}

bool alinhaADireitaVisao(db::FieldType t)
{
    using db::FieldType;
    // Views also right-align strings and DateTime fields.
    return alinhaADireitaGrade(t) || t == FieldType::String || t == FieldType::FixedChar ||
           t == FieldType::WideString || t == FieldType::DateTime;
}

report::Align alinhamentoDe(Qt::Alignment a)
{
    // When a column is both right and centre aligned, right wins; everything else becomes left.
    if (a & Qt::AlignRight) return report::Align::Right;
    if (a & Qt::AlignHCenter) return report::Align::Center;
    return report::Align::Left;
}

} // namespace

std::vector<TColunaGrade> ColunasDaGrade(const ui::DBGrid &grade)
{
    std::vector<TColunaGrade> out;
    for (int i = 0; i < grade.ColumnCount(); ++i) {
        const ui::DBGridColumn *c = grade.Column(i);
        // Every column is listed, hidden ones included, with their visibility kept for the caller
        // to filter.
        out.push_back({c->TitleCaption(), c->FieldName(), c->Width(), alinhamentoDe(c->TitleAlignment()),
                       alinhamentoDe(c->GetAlignment()), c->Visible()});
    }
    return out;
}

std::vector<TColunaGrade> ColunasDaGrade(const ui::GridView &visao)
{
    std::vector<ui::GridColumn *> colunas;
    for (int i = 0; i < visao.ColumnCount(); ++i) colunas.push_back(visao.Columns(i));
    // Columns are put in Index order, and the stable sort keeps equal indexes in their listed
    // order. Alignments stay Left because TF_Listagem5 derives them from field types.
    std::stable_sort(colunas.begin(), colunas.end(),
                     [](const ui::GridColumn *a, const ui::GridColumn *b) { return a->Index() < b->Index(); });
    std::vector<TColunaGrade> out;
    for (const ui::GridColumn *c : colunas)
        out.push_back({c->Caption(), c->FieldName(), c->Width(), report::Align::Left, report::Align::Left, c->Visible()});
    return out;
}

TF_Listagem::TF_Listagem(rt::Component *owner) : TF_Relatorio_Default(owner)
{
    setName(QStringLiteral("F_Listagem"));
    montaBandas(*this, ColumnHeaderBand1, DetailBand1, 18, 14, m_reguaCabecalho, m_reguaRodape, QRBand4);
}

void TF_Listagem::AdicionaColuna(const QString &titulo, const QString &campo, int largura,
                                 report::Align alinhamentoTitulo, report::Align alinhamento)
{
    adiciona(*this, ColumnHeaderBand1, DetailBand1, m_paisagem, {QRLabel5, QRSysData1, QRLabel6, QRSysData2},
             [this] { AjustaLarguraPagina(); }, titulo, campo, largura, alinhamentoTitulo, alinhamento);
}

void TF_Listagem::CriaRelatorio(const std::vector<TColunaGrade> &colunas, db::DataSet *dataSet)
{
    // The data is set even when it is null, and then no columns are added.
    setData(dataSet);
    if (!dataSet) return;
    for (const TColunaGrade &c : colunas)
        if (c.visivel) AdicionaColuna(c.titulo, c.campo, c.largura, c.alinhamentoTitulo, c.alinhamento);
    // The font is applied after all columns are added, so it reaches every detail item created so
    // far.
    QFont detalhe(QStringLiteral("Arial"));
    detalhe.setPixelSize(12);
    for (report::Item *i : DetailBand1->items()) i->font = report::layoutFont(detalhe);
}

void TF_Listagem::CriaRelatorio(ui::DBGrid *Grid)
{
    CriaRelatorio(ColunasDaGrade(*Grid), Grid->DataSet());
}

TF_Listagem5::TF_Listagem5(rt::Component *owner) : TF_Relatorio_Default5(owner)
{
    setName(QStringLiteral("F_Listagem5"));
    montaBandas(*this, ColumnHeaderBand1, DetailBand1, 20, 17, m_reguaCabecalho, m_reguaRodape, QRBand4);
}

void TF_Listagem5::AdicionaColuna(const QString &titulo, const QString &campo, int largura,
                                  report::Align alinhamento)
{
    adiciona(*this, ColumnHeaderBand1, DetailBand1, m_paisagem, {QRLabel5, QRSysData1, QRLabel6, QRSysData2},
             [this] { AjustaLarguraPagina(); }, titulo, campo, largura, alinhamento, alinhamento);
}

void TF_Listagem5::CriaRelatorio(const std::vector<TColunaGrade> &colunas, db::DataSet *dataSet, TOrigemGrade origem)
{
    setData(dataSet);
    if (!dataSet) return;
    for (const TColunaGrade &c : colunas) {
        // Only a banded view drops hidden columns; DBGrid and table-view columns are added even
        // when hidden.
        if (origem == TOrigemGrade::BandedView && !c.visivel) continue;
        const db::Field *f = dataSet->findField(c.campo);
        // A field that is not found reads as Unknown and is left-aligned.
        const db::FieldType t = f ? f->dataType() : db::FieldType::Unknown;
        // For example, a String field is left-aligned from a DBGrid and right-aligned from a table
        // view.
        const bool direita = origem == TOrigemGrade::DBGrid ? alinhaADireitaGrade(t) : alinhaADireitaVisao(t);
        AdicionaColuna(c.titulo, c.campo, c.largura, direita ? report::Align::Right : report::Align::Left);
    }
}

void TF_Listagem5::CriaRelatorio(ui::DBGrid *Grid)
{
    CriaRelatorio(ColunasDaGrade(*Grid), Grid->DataSet(), TOrigemGrade::DBGrid);
}

void TF_Listagem5::CriaRelatorio(ui::GridView *cxGridTV)
{
    const bool bandas = dynamic_cast<ui::BandedGridView *>(cxGridTV) != nullptr;
    CriaRelatorio(ColunasDaGrade(*cxGridTV), cxGridTV->DataSet(), bandas ? TOrigemGrade::BandedView : TOrigemGrade::TableView);
}

} // namespace framework
