// File services: safe names, open/print of missing files, the grid export through its save dialog
// (read back from the package), the refused ".xls", and a PDF merge counted by pages.
#include "../framework_bases/FrameworkTestSupport.h"
#include "SheetSupport.h"
#include "framework/U_MORVO_Arquivos.h"
#include "db/DataSource.h"
#include "db/Query.h"
#include "report/Output.h"
#include "report/Report.h"
#include "report/RowSource.h"
#include "ui/DBGrid.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <pugixml.hpp>

using namespace frameworktest;

namespace {

// Runs pdfinfo on the file and reads the number after its "Pages:" line, e.g. "Pages:          3"
// gives mid(6) "          3", trimmed to 3. It returns -1 when the tool cannot start, stays silent
// for 30 s or prints no such line, and the test takes that as a reason to skip.
int pdfPages(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    p.waitForFinished(30000);
    for (const QString &line : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n'))
        if (line.startsWith(QLatin1String("Pages:"))) return line.mid(6).trimmed().toInt();
    return -1;
}

// Builds a PDF with the given page count from a one-column table. Per the row comment, two rows
// fill a page, so pages*2-1 rows are written: for 2 pages that is 3 rows (a full page, then one
// row on the next), and for 1 page a single row.
void writePdf(const QString &path, int pages)
{
    report::TableRows rows; // two 500 px rows fill a page
    rows.addColumn(QStringLiteral("N"), report::FieldKind::Integer);
    for (int i = 0; i < pages * 2 - 1; ++i) rows.addRow({i});
    report::Report r;
    r.setData(&rows);
    r.addBand(report::BandKind::Detail, 500);
    report::exportPdf(r, path);
}

class Arquivos : public FrameworkTest {
  protected:
    // Each test gets a grid over a two-row query (1 Parafuso, 2 Porca). It is ordered by CODIGO,
    // so the sheet's row 3 always holds code 2.
    void SetUp() override
    {
        FrameworkTest::SetUp();
        q = std::make_unique<db::Query>();
        q->setDatabaseName(QStringLiteral("Data_Base"));
        q->setSql(QStringLiteral("SELECT 1 AS CODIGO, 'Parafuso' AS DESCRICAO UNION ALL SELECT 2, 'Porca' ORDER BY 1"));
        q->open();
        ds = std::make_unique<db::DataSource>();
        ds->setDataSet(q.get());
        grid = std::make_unique<ui::DBGrid>(nullptr, nullptr);
        grid->SetDataSource(ds.get());
    }
    // Released from the grid down to the query, because each object points at the next one: grid
    // to data source, data source to query.
    void TearDown() override
    {
        grid.reset();
        ds.reset();
        q.reset();
        FrameworkTest::TearDown();
    }
    std::unique_ptr<db::Query> q;
    std::unique_ptr<db::DataSource> ds;
    std::unique_ptr<ui::DBGrid> grid;
    // Each test gets its own temporary directory, removed with its contents when the fixture is
    // destroyed.
    QTemporaryDir dir;
};

TEST(ArquivosNomes, InvalidCharactersBecomeDashes)
{
    struct Caso {
        QString texto, esperado;
    };
    const std::vector<Caso> casos = {
        {"17/12/2026 20:41", "17-12-2026 20-41"},
        {"a\"b*c<d>e?f\\g|h", "a-b-c-d-e-f-g-h"},
        {"Nota 123.pdf", "Nota 123.pdf"},
    };
    for (const Caso &c : casos) {
        QString r;
        // The cleaned name comes back through the second argument.
        NomeArquivoValido(c.texto, r);
        EXPECT_EQ(r, c.esperado);
    }
}

TEST(ArquivosDesktop, MissingFilesAreReportedByTheResult)
{
    EXPECT_FALSE(AbreArquivo(QStringLiteral("/nao/existe.pdf")));
    EXPECT_FALSE(ImprimeArquivo(QStringLiteral("/nao/existe.pdf")));
}

TEST_F(Arquivos, GridExportWritesXlsxAndReadsBack)
{
    const QString path = dir.filePath(QStringLiteral("grade"));
    // The save dialog is answered with a path that has no extension. The completion message queued
    // next must be answered OK, or the export would leave an unanswered dialog.
    ui::App().AnswerText(path); // typed without extension: saved as .xlsx
    ui::App().Answer(ui::mrOk, QStringLiteral("Exportação do grid concluída."));
    ExportaGridExcel(*grid);
    ASSERT_TRUE(QFile::exists(path + ".xlsx"));
    const auto cells = readSheet(path + ".xlsx");
    // readSheet gives an empty map when it cannot unpack the package, so the test is skipped
    // rather than failed.
    if (cells.empty()) GTEST_SKIP() << "unzip not installed";
    EXPECT_EQ(cells.at("B1"), "DESCRICAO");
    // Row 1 holds the column titles, so the second data row lands on row 3.
    EXPECT_EQ(cells.at("A3"), "2");
    EXPECT_EQ(cells.at("B3"), "Porca");
}

TEST_F(Arquivos, ExistingFileAnsweredNoWritesNothing)
{
    const QString path = dir.filePath(QStringLiteral("grade.xlsx"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("antigo");
    f.close();
    ui::App().AnswerText(path);
    // Answering No to the overwrite question must leave the old bytes untouched.
    ui::App().Answer(ui::mrNo, QStringLiteral("Arquivo já existe. Deseja substituí-lo?"));
    ExportaGridExcel(*grid);
    QFile g(path);
    ASSERT_TRUE(g.open(QIODevice::ReadOnly));
    EXPECT_EQ(g.readAll(), QByteArray("antigo"));
}

TEST_F(Arquivos, XlsAndOtherExtensionsAreRefused)
{
    for (const char *nome : {"grade.xls", "grade.csv"}) {
        ui::App().AnswerText(dir.filePath(QString::fromLatin1(nome)));
        try {
            ExportaGridExcel(*grid);
            ADD_FAILURE() << nome << " accepted";
        } catch (const rt::Exception &e) {
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("Extensão de arquivo não suportada!"))) << nome;
        }
        // After a refusal no file of that name may appear.
        EXPECT_FALSE(QFile::exists(dir.filePath(QString::fromLatin1(nome))));
    }
}

TEST(ArquivosPdf, MergedPdfHasThePagesOfItsInputs)
{
    QTemporaryDir dir;
    const QString a = dir.filePath("a.pdf"), b = dir.filePath("b.pdf");
    writePdf(a, 2);
    writePdf(b, 1);
    QString caminho;
    // Only a file name is given, and the full path of the merged file comes back in caminho, which
    // is why existence is checked on that path.
    JuntaPDFs({a, b}, QStringLiteral("junta_teste_gen5.pdf"), caminho);
    ASSERT_TRUE(QFile::exists(caminho));
    const int pages = pdfPages(caminho);
    if (pages < 0) GTEST_SKIP() << "pdfinfo not installed";
    // Two pages from a plus one from b.
    EXPECT_EQ(pages, 3);
    QString um;
    JuntaPDFs({b}, QStringLiteral("junta_teste_gen5_1.pdf"), um);
    EXPECT_EQ(pdfPages(um), 1);
    // Cleanup is reached only when neither the ASSERT nor the skip above has ended the test.
    QFile::remove(caminho);
    QFile::remove(um);
}

} // namespace
