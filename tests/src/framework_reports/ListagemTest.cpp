// Listing reports built from grid columns: portrait when everything fits, landscape once, columns that
// fit in neither dropped, hidden columns by generation, alignment by data type, the logo and the PDF.
#include "../../runtime/report/ReportTestSupport.h"
#include "framework/U_Listagem.h"

#include "core/Exception.h"
#include "db/DataSource.h"
#include "db/MemTable.h"
#include "report/Output.h"
#include "ui/DBGrid.h"
#include "ui/GridView.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace framework;

namespace {

// A data set of `rows` rows: CODIGO (float), NOME (string), CIDADE (string), OBS (string), VALOR (float).
std::unique_ptr<db::MemTable> dados(int rows)
{
    // Builds an open in-memory table and leaves it on its first record. Row i holds CODIGO i and
    // VALOR i * 10.5, so row 1 shows 10,5 in the PDF test.
    auto t = std::make_unique<db::MemTable>();
    t->addField(QStringLiteral("CODIGO"), db::FieldType::Float);
    t->addField(QStringLiteral("NOME"), db::FieldType::String, 60);
    t->addField(QStringLiteral("CIDADE"), db::FieldType::String, 60);
    t->addField(QStringLiteral("OBS"), db::FieldType::String, 200);
    t->addField(QStringLiteral("VALOR"), db::FieldType::Float);
    t->open();
    for (int i = 1; i <= rows; ++i)
        t->appendRecord({rt::Value(double(i)), rt::Value(QStringLiteral("Fornecedor %1").arg(i)),
                         rt::Value(QStringLiteral("Cidade %1").arg(i)), rt::Value(QStringLiteral("Observação longa")),
                         rt::Value(i * 10.5)});
    t->first();
    return t;
}

// Builds a grid column description. Only the hidden-column test passes visivel as false.
TColunaGrade coluna(const char *titulo, const char *campo, int largura, bool visivel = true)
{
    TColunaGrade c;
    c.titulo = QString::fromUtf8(titulo);
    c.campo = QString::fromLatin1(campo);
    c.largura = largura;
    c.visivel = visivel;
    return c;
}

// Collects the captions of the Label items of a band in their order, skipping any other item kind.
// This reads which columns a report printed.
QStringList titulos(const report::Band *band)
{
    QStringList out;
    for (report::Item *i : band->items())
        if (auto *l = dynamic_cast<report::Label *>(i)) out << l->caption;
    return out;
}

// Widths are given per column and taken in the order of the names and fields arrays in the test.
// So a case can have at most five widths.
struct LayoutCase {
    const char *name;
    std::vector<int> widths;
    bool landscape;
    QStringList printed;
};

class ListagemLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(ListagemLayout, TurnsOnceAndDropsWhatFitsNowhere)
{
    const LayoutCase &c = GetParam();
    auto t = dados(3);
    const char *names[] = {"Código", "Nome", "Cidade", "Observação", "Valor"};
    const char *fields[] = {"CODIGO", "NOME", "CIDADE", "OBS", "VALOR"};
    std::vector<TColunaGrade> cols;
    // Columns are built only for the widths given. The number of widths decides how many of the
    // five fields are offered.
    for (size_t i = 0; i < c.widths.size(); ++i) cols.push_back(coluna(names[i], fields[i], c.widths[i]));
    TF_Listagem r;
    r.CriaRelatorio(cols, t.get());
    // The flag and the page orientation must agree.
    EXPECT_EQ(r.Paisagem(), c.landscape) << c.name;
    EXPECT_EQ(r.orientation == QPageLayout::Landscape, c.landscape) << c.name;
    EXPECT_EQ(titulos(r.ColumnHeaderBand1), c.printed) << c.name;
    // One detail item is expected per printed title, so a dropped column loses both header and
    // data.
    EXPECT_EQ(r.DetailBand1->items().size(), size_t(c.printed.size())) << c.name;
    // In landscape, the right-hand page items shift right by the same 328 units. For example, 420
    // becomes 748 and 718 becomes 1046.
    EXPECT_DOUBLE_EQ(r.QRLabel5->bounds.left(), c.landscape ? 420 + 328 : 420) << c.name;
    EXPECT_NEAR(r.QRSysData2->bounds.right(), c.landscape ? 718 + 328 : 718, 0.5) << c.name;
}

// 698 still fits portrait, while 300 * 3 = 900 turns the page. In the fourth case, 300 + 300 + 500
// is too wide even in landscape, so Cidade is dropped and the 100-wide Observação is kept. In the
// last case, the 1100 column forces the turn and is then dropped, yet the page stays landscape.
INSTANTIATE_TEST_SUITE_P(
    Listagem, ListagemLayout,
    ::testing::Values(
        LayoutCase{"all fit in portrait", {200, 200, 200}, false, {"Código", "Nome", "Cidade"}},
        LayoutCase{"exactly the portrait width", {698}, false, {"Código"}},
        LayoutCase{"one too wide turns the page", {300, 300, 300}, true, {"Código", "Nome", "Cidade"}},
        LayoutCase{"too wide for landscape is dropped", {300, 300, 500, 100}, true, {"Código", "Nome", "Observação"}},
        LayoutCase{"dropped in portrait after the turn", {1100, 100}, true, {"Nome"}}),
    [](const auto &info) {
        // Parameter names may hold only letters, digits and underscores. Every other character of
        // the case name becomes '_'.
        std::string n = info.param.name;
        for (char &ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

// Generation 2 leaves out invisible columns. Generation 5 leaves them out only for a banded view
// and prints them for a DBGrid origin. With no data set at all, no header item is created.
TEST(Listagem, HiddenColumnsByGeneration)
{
    auto t = dados(2);
    const std::vector<TColunaGrade> cols{coluna("Código", "CODIGO", 60), coluna("Nome", "NOME", 150, false),
                                         coluna("Valor", "VALOR", 80)};
    TF_Listagem g2;
    g2.CriaRelatorio(cols, t.get());
    EXPECT_EQ(titulos(g2.ColumnHeaderBand1), (QStringList{"Código", "Valor"}));

    TF_Listagem5 grid;
    grid.CriaRelatorio(cols, t.get(), TOrigemGrade::DBGrid);
    EXPECT_EQ(titulos(grid.ColumnHeaderBand1), (QStringList{"Código", "Nome", "Valor"}));
    TF_Listagem5 banded;
    banded.CriaRelatorio(cols, t.get(), TOrigemGrade::BandedView);
    EXPECT_EQ(titulos(banded.ColumnHeaderBand1), (QStringList{"Código", "Valor"}));

    TF_Listagem semDados;
    semDados.CriaRelatorio(cols, nullptr);
    EXPECT_TRUE(semDados.ColumnHeaderBand1->items().empty());
}

// The grid's own column list feeds the report. The 900-wide Observação exceeds landscape after the
// others, so it is dropped. The first column's right alignment reaches the detail band.
TEST(Listagem, FromTheGrids)
{
    auto t = dados(2);
    db::DataSource ds;
    ds.setDataSet(t.get());
    QWidget tela;
    ui::DBGrid grid(nullptr, &tela);
    grid.SetDataSource(&ds);
    grid.AddColumn(QStringLiteral("CODIGO"), QStringLiteral("Código"), 60)->SetAlignment(Qt::AlignRight);
    grid.AddColumn(QStringLiteral("NOME"), QStringLiteral("Nome"), 400);
    grid.AddColumn(QStringLiteral("OBS"), QStringLiteral("Observação"), 900);
    grid.AddColumn(QStringLiteral("CIDADE"), QStringLiteral("Cidade"), 150)->SetVisible(false);
    grid.AddColumn(QStringLiteral("VALOR"), QStringLiteral("Valor"), 300);

    TF_Listagem g2;
    g2.CriaRelatorio(&grid);
    EXPECT_TRUE(g2.Paisagem());
    EXPECT_EQ(titulos(g2.ColumnHeaderBand1), (QStringList{"Código", "Nome", "Valor"}));
    EXPECT_EQ(g2.DetailBand1->items().front()->alignment, report::Align::Right);

    TF_Listagem5 g5;
    g5.CriaRelatorio(&grid);
    // Generation 5 from a DBGrid prints the hidden Cidade, but it still drops Observação for
    // width.
    EXPECT_EQ(titulos(g5.ColumnHeaderBand1), (QStringList{"Código", "Nome", "Cidade", "Valor"}));

    ui::BandedGridView banded(nullptr, &tela);
    banded.SetDataSource(&ds);
    const char *campos[][2] = {{"CODIGO", "Código"}, {"NOME", "Nome"}, {"CIDADE", "Cidade"}};
    for (auto &c : campos) {
        ui::GridColumn *col = banded.CreateColumn(QStringLiteral("col") + QLatin1String(c[0]));
        col->SetFieldName(QLatin1String(c[0]));
        col->SetCaption(QString::fromUtf8(c[1]));
        col->SetWidth(100);
    }
    banded.ColumnByFieldName(QStringLiteral("NOME"))->SetVisible(false);
    TF_Listagem5 bandas;
    bandas.CriaRelatorio(&banded);
    EXPECT_EQ(titulos(bandas.ColumnHeaderBand1), (QStringList{"Código", "Cidade"}));
    // Closing the table makes the banded view's report come out empty, as with a null data set.
    t->close();
    TF_Listagem5 semDados;
    semDados.CriaRelatorio(&banded);
    EXPECT_TRUE(semDados.ColumnHeaderBand1->items().empty());
}

TEST(Listagem, GenerationFiveAlignsByDataType)
{
    auto t = dados(1);
    const std::vector<TColunaGrade> cols{coluna("Código", "CODIGO", 60), coluna("Nome", "NOME", 150)};
    // The vector holds the header items followed by the detail items, in column order.
    auto aligns = [&](TOrigemGrade origem) {
        TF_Listagem5 r;
        r.CriaRelatorio(cols, t.get(), origem);
        std::vector<report::Align> out;
        for (report::Item *i : r.ColumnHeaderBand1->items()) out.push_back(i->alignment);
        for (report::Item *i : r.DetailBand1->items()) out.push_back(i->alignment);
        return out;
    };
    using A = report::Align;
    // With a DBGrid origin, alignment follows the field type: the float CODIGO goes right and the
    // string NOME goes left. With a TableView origin, every item goes right.
    EXPECT_EQ(aligns(TOrigemGrade::DBGrid), (std::vector<A>{A::Right, A::Left, A::Right, A::Left}));
    EXPECT_EQ(aligns(TOrigemGrade::TableView), (std::vector<A>{A::Right, A::Right, A::Right, A::Right}));

    // generation 2 keeps the grid's own alignments
    TColunaGrade c = coluna("Nome", "NOME", 150);
    c.alinhamentoTitulo = A::Center;
    c.alinhamento = A::Right;
    TF_Listagem g2;
    g2.CriaRelatorio({c}, t.get());
    EXPECT_EQ(g2.ColumnHeaderBand1->items().front()->alignment, A::Center);
    EXPECT_EQ(g2.DetailBand1->items().front()->alignment, A::Right);
}

TEST(Listagem, LogoLoadedOnceAndBuiltInPictureOnFailure)
{
    auto t = dados(1);
    const QImage padrao = TF_Relatorio_Default::FiguraPadrao();
    {
        // An empty logo source leaves the built-in picture in place.
        DefineFonteLogotipo({});
        TF_Listagem r;
        r.CriaRelatorio({coluna("Nome", "NOME", 100)}, t.get());
        r.prepare();
        EXPECT_EQ(r.QRImage1->picture, padrao) << "no logo (no database here)";
    }
    {
        // A source that throws is tolerated, and the built-in picture remains.
        DefineFonteLogotipo([]() -> std::optional<QImage> { throw rt::Exception(QStringLiteral("sem tabela")); });
        TF_Listagem5 r;
        r.CriaRelatorio({coluna("Nome", "NOME", 100)}, t.get());
        r.prepare();
        EXPECT_EQ(r.QRImage1->picture, padrao) << "a failing read keeps the picture";
    }
    int reads = 0;
    QImage logo(20, 10, QImage::Format_RGB32);
    logo.fill(Qt::red);
    // The lambda counts its calls. Two prepare() calls must read the logo only once.
    DefineFonteLogotipo([&]() -> std::optional<QImage> {
        ++reads;
        return logo;
    });
    TF_Listagem5 r;
    r.CriaRelatorio({coluna("Nome", "NOME", 100)}, t.get());
    r.prepare();
    r.prepare();
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(r.QRImage1->picture, logo);
    // The source is cleared again because the lambda captures reads and logo by reference, and
    // both die with this test.
    DefineFonteLogotipo({});
}

TEST(Listagem, WideGridPdfTurnsLandscapeAndDropsTheTooWideColumn)
{
    // The page size and text are read back with external poppler tools. Without pdfinfo the test
    // is skipped, not failed.
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
        GTEST_SKIP() << "pdfinfo (poppler-utils) is not installed";
    // Sixty rows fill two landscape pages.
    auto t = dados(60);
    TF_Listagem r;
    r.CriaRelatorio({coluna("Código", "CODIGO", 300), coluna("Fornecedor", "NOME", 300),
                     coluna("Observação", "OBS", 500), coluna("Valor", "VALOR", 100)},
                    t.get());
    r.QRLabel1->caption = QStringLiteral("Fornecedores");
    // A fixed print time makes the printed emission date predictable.
    r.fixedPrintDateTime = QDateTime(QDate(2026, 3, 2), QTime(14, 5, 0));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("listagem.pdf"));
    r.SalvaPdf(pdf);

    const int pages = reporttest::pdfPages(pdf);
    EXPECT_EQ(pages, r.pageCount());
    EXPECT_EQ(pages, 2);
    const QString info = reporttest::run(QStringLiteral("pdfinfo"), {pdf});
    // 842 x 595 points is an A4 page in landscape.
    EXPECT_TRUE(info.contains(QStringLiteral("842 x 595"))) << info.toStdString();
    const QString first = reporttest::pdfText(pdf, 1);
    for (const char *s : {"Fornecedores", "Código", "Fornecedor 1", "Valor", "10,5", "Emissão:", "02/03/2026", "Página:"})
        EXPECT_TRUE(first.contains(QString::fromUtf8(s))) << s;
    // Observação follows two 300-wide columns and is 500 wide, so it does not fit the landscape
    // page and never reaches the PDF.
    EXPECT_FALSE(first.contains(QStringLiteral("Observação")));
    const QString second = reporttest::pdfText(pdf, 2);
    EXPECT_TRUE(second.contains(QStringLiteral("Fornecedor 60")));
}

} // namespace
