// Print dialog bases: the double-click guard, the PDF path rule, the PDF export's overwrite question and
// the spreadsheet export with its closing question.
#include "../framework_bases/FrameworkTestSupport.h"
#include "SheetSupport.h"
#include "framework/C_Print_Form.h"
#include "framework/C_Print_Form5.h"
#include "db/Query.h"
#include "report/Report.h"

#include <QFile>
#include <QTemporaryDir>

using namespace frameworktest;
using namespace framework;

namespace {

// A print dialog whose print handler is slow: a second click arrives while it runs.
template <class Base>
class TF_Impressao : public Base {
  public:
    using Base::Base;
    // Incremented on every entry into the handler, so after one click it reads 1 only if the
    // queued second click never re-entered it.
    int impressoes = 0;
    // While true, each run queues another click on the same button through the application's Run,
    // so the second click arrives during the first handler call.
    bool segundoClique = true;
    void B_ImprimeClick(rt::Component *) override
    {
        ++impressoes;
        if (segundoClique) ui::App().Run([this] { this->B_Imprime->Click(); });
    }
};
// Concrete descendant of the older print base, registered with RT_CLASS under its own name with
// TF_Print_Form as parent.
class TF_Impressao2 : public TF_Impressao<TF_Print_Form> {
    RT_CLASS("TF_Impressao2", TF_Print_Form)
  public:
    using TF_Impressao<TF_Print_Form>::TF_Impressao;
};
// The same template over the gen-5 base, so one handler checks the double-click guard of both
// bases.
class TF_Impressao5 : public TF_Impressao<TF_Print_Form5> {
    RT_CLASS("TF_Impressao5", TF_Print_Form5)
  public:
    using TF_Impressao<TF_Print_Form5>::TF_Impressao;
};

// Its preview handler always throws, to check that a failing click does not leave the guard set.
class TF_Falha : public TF_Print_Form5 {
    RT_CLASS("TF_Falha", TF_Print_Form5)
  public:
    using TF_Print_Form5::TF_Print_Form5;
    // Two after two clicks means the second click reached the handler despite the first one
    // throwing.
    int vezes = 0;
    void B_VisualizaClick(rt::Component *) override
    {
        ++vezes;
        throw rt::Exception(QStringLiteral("falhou"));
    }
};

class PrintForm : public FrameworkTest {};

// The first click runs the handler once and its nested click is dropped (count 1). A separate
// click afterwards runs it again (count 2), which shows the guard is reset once the first call
// returns.
TEST_F(PrintForm, SecondClickWhileTheFirstRunsPrintsOnce)
{
    auto *f2 = make<TF_Impressao2>();
    f2->B_Imprime->Click();
    EXPECT_EQ(f2->impressoes, 1);
    f2->B_Imprime->Click(); // the guard is cleared afterwards
    EXPECT_EQ(f2->impressoes, 2);
    auto *f5 = make<TF_Impressao5>();
    f5->B_Imprime->Click();
    EXPECT_EQ(f5->impressoes, 1);
}

TEST_F(PrintForm, GuardIsClearedWhenThePrintFails)
{
    auto *f = make<TF_Falha>();
    // Each call must reach the handler and let the exception out; a guard left set by the first
    // throw would swallow the second click and stop vezes at 1.
    EXPECT_THROW(f->B_Visualiza->Click(), rt::Exception);
    EXPECT_THROW(f->B_Visualiza->Click(), rt::Exception);
    EXPECT_EQ(f->vezes, 2);
}

// "/tmp/relatorio" gains ".pdf", while a path already ending in .pdf is returned unchanged in
// either letter case. So ".PDF" keeps its capitals and gets no second extension.
TEST(PrintFormPdf, PathEndingInPdfGetsNoSecondExtension)
{
    EXPECT_EQ(CaminhoPdf("/tmp/relatorio"), "/tmp/relatorio.pdf");
    EXPECT_EQ(CaminhoPdf("/tmp/relatorio.pdf"), "/tmp/relatorio.pdf");
    EXPECT_EQ(CaminhoPdf("/tmp/relatorio.PDF"), "/tmp/relatorio.PDF");
}

// The target is first filled with the bytes "antigo". Answering No to the overwrite question must
// leave them as they were, while Yes followed by OK must replace them with a file starting with
// the "%PDF" header.
TEST_F(PrintForm, PdfExportOverExistingFileAnsweredNoLeavesItUntouched)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("r.pdf");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("antigo");
    f.close();
    auto *form = make<TF_Print_Form5>();
    report::Report r;
    // Queued before the export call because the overwrite question is raised inside exportar_pdf;
    // an unused answer would fail the fixture's teardown check.
    ui::App().Answer(ui::mrNo, QStringLiteral("Deseja sobrescrever o arquivo existente?"));
    form->exportar_pdf(r, path);
    QFile g(path);
    ASSERT_TRUE(g.open(QIODevice::ReadOnly));
    EXPECT_EQ(g.readAll(), QByteArray("antigo"));
    ui::App().Answer(ui::mrYes, QStringLiteral("Deseja sobrescrever o arquivo existente?"));
    ui::App().Answer(ui::mrOk, QStringLiteral("Relatório exportado com sucesso"));
    form->exportar_pdf(r, path);
    QFile h(path);
    ASSERT_TRUE(h.open(QIODevice::ReadOnly));
    EXPECT_TRUE(h.readAll().startsWith("%PDF"));
}

TEST_F(PrintForm, SpreadsheetExportWritesAndAsksToOpen)
{
    QTemporaryDir dir;
    db::Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    // One integer, one date and one boolean column, so the writer handles more than text cells.
    q.setSql(QStringLiteral("SELECT 1 AS CODIGO, DATE '2026-01-02' AS DATA, TRUE AS ATIVO"));
    q.open();
    auto *form = make<TF_Print_Form5>();
    // The export ends by asking whether to view the spreadsheet; IDNO answers it without opening
    // anything.
    ui::App().Answer(ui::IDNO, QStringLiteral("Deseja visualizar a planilha?"));
    form->exportar_excel2(q, dir.filePath("q.xlsx"));
    EXPECT_TRUE(QFile::exists(dir.filePath("q.xlsx")));
    // an unwritable path: the fixed message, nothing raised
    ui::App().Answer(ui::mrOk, QStringLiteral("Erro ao Gerar Arquivo!"));
    // The missing directory makes the write fail. The only effect expected is the fixed error
    // message answered above, with no exception escaping.
    EXPECT_NO_THROW(form->exportar_excel2(q, QStringLiteral("/nao/existe/q.xlsx")));
}

TEST_F(PrintForm, ExcelExportKeepsTheFirstColumnsOnly)
{
    QTemporaryDir dir;
    db::Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.setSql(QStringLiteral("SELECT 1 AS CODIGO, 'Ana' AS NOME, 7 AS IDADE"));
    q.open();
    auto *form = make<TF_Print_Form5>();
    struct Caso {
        int colunas;
        bool temIdade;
    };
    // The column limit is traced against three cases: 2 keeps CODIGO and NOME, so C1 is absent; 0
    // and 9 both keep IDADE in C1.
    for (const Caso c : {Caso{2, false}, Caso{0, true}, Caso{9, true}}) {
        const QString path = dir.filePath(QStringLiteral("c%1.xlsx").arg(c.colunas));
        ui::App().Answer(ui::mrOk, QStringLiteral("Relatório exportado com sucesso"));
        form->exportar_excel(q, path, c.colunas);
        const auto cells = readSheet(path);
        // readSheet returns an empty map when unzip cannot run, so the test skips rather than
        // throwing from cells.at.
        if (cells.empty()) GTEST_SKIP() << "unzip is not installed";
        // Row 1 holds the headers, so B2 is the NOME of the only data row in every case.
        EXPECT_EQ(cells.at(QStringLiteral("B2")), QStringLiteral("Ana")) << c.colunas;
        EXPECT_EQ(cells.count(QStringLiteral("C1")) == 1, c.temIdade) << c.colunas;
    }
}

} // namespace
