// The export dialog opened by the print base: the missing path, the PDF file name, the spreadsheet read
// back, and the print base's texts in the dispatcher's language.
#include "../framework_bases/FrameworkTestSupport.h"
#include "LanguageTestSupport.h"
#include "SheetSupport.h"
#include "framework/C_Print_Form5.h"
#include "framework/U_RelatorioExportar.h"
#include "db/Query.h"
#include "report/Report.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace frameworktest;
using namespace framework;

namespace {

// Every test gets a fresh one-row query, a gen-5 print form and an empty temporary directory that
// is removed with the fixture.
class RelatorioExportar : public FrameworkTest {
  protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        // Held in a unique_ptr so TearDown can destroy the query before the base fixture's
        // teardown runs.
        q = std::make_unique<db::Query>();
        q->setDatabaseName(QStringLiteral("Data_Base"));
        q->setSql(QStringLiteral("SELECT 7 AS CODIGO, 'Arruela' AS DESCRICAO"));
        q->open();
        impressao = make<TF_Print_Form5>();
    }
    void TearDown() override
    {
        q.reset();
        FrameworkTest::TearDown();
    }
    // Opens the dialog through the print base; the script fills it and clicks "&Salvar".
    void exporta(const QString &formato, const QString &caminho)
    {
        // The script runs when the print base shows TF_RelatorioExportar modally. It captures the
        // format and path by value.
        ui::App().OnModal(QStringLiteral("TF_RelatorioExportar"), [formato, caminho](ui::Form &f) {
            auto &d = static_cast<TF_RelatorioExportar &>(f);
            // Checks the default before it is changed, since every export starts from the Excel
            // format.
            EXPECT_EQ(d.cxComboFormaExportar->Text(), "Excel") << "the format starts on Excel";
            // The format is selected by its item text; a text missing from the list gives index
            // -1.
            d.cxComboFormaExportar->SetItemIndex(d.cxComboFormaExportar->Items().indexOf(formato));
            d.caminho->SetText(caminho);
            // The save click is queued through Run, and the dialog is then closed. Any message the
            // save raises must already have been answered by the test before exporta is called.
            ui::App().Run([&d] { d.B_Localiza->Click(); });
            d.Close();
        });
        // Nothing is returned; the effect is read back from the files and from the messages
        // consumed.
        impressao->exportar_relatorio(q.get(), &relatorio, 0);
    }
    std::unique_ptr<db::Query> q;
    report::Report relatorio;
    TF_Print_Form5 *impressao = nullptr;
    // Starts empty for each test; the empty-path test relies on that to prove nothing was written.
    QTemporaryDir dir;
};

TEST_F(RelatorioExportar, EmptyPathIsRefusedWithAMessage)
{
    ui::App().Answer(ui::mrOk, QStringLiteral("Não foi informado o caminho para salvar o arquivo. Por favor, verifique!"));
    exporta(QStringLiteral("PDF"), QString());
    // The refusal must happen before any file is created in the directory.
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST_F(RelatorioExportar, PdfFileNameGetsOneExtension)
{
    struct Caso {
        const char *digitado, *gravado;
    };
    // The cases are "r1" saved as r1.pdf, "r2.pdf" unchanged and "r3.PDF" unchanged. The final
    // directory listing must show exactly these three files, with no doubled extension.
    for (const Caso c : {Caso{"r1", "r1.pdf"}, Caso{"r2.pdf", "r2.pdf"}, Caso{"r3.PDF", "r3.PDF"}}) {
        SCOPED_TRACE(c.digitado);
        // Each successful PDF export ends with the success message, so one OK answer is queued per
        // case.
        ui::App().Answer(ui::mrOk, QStringLiteral("Relatório exportado com sucesso"));
        exporta(QStringLiteral("PDF"), dir.filePath(c.digitado));
        QFile f(dir.filePath(c.gravado));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(f.readAll().startsWith("%PDF"));
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), (QStringList{"r1.pdf", "r2.pdf", "r3.PDF"}));
}

TEST_F(RelatorioExportar, ExcelExportIsReadBack)
{
    const QString arquivo = dir.filePath("lista.xlsx");
    // The Excel branch asks whether to view the spreadsheet, not for the success message; IDNO
    // answers it.
    ui::App().Answer(ui::IDNO, QStringLiteral("Deseja visualizar a planilha?"));
    exporta(QStringLiteral("Excel"), arquivo);
    ASSERT_TRUE(QFile::exists(arquivo));
    const std::map<QString, QString> celulas = readSheet(arquivo);
    if (celulas.empty()) GTEST_SKIP() << "unzip not installed";
    // Row 1 carries the column names and row 2 the query's single record, with the number 7 read
    // back as the text "7".
    EXPECT_EQ(celulas.at("A1"), "CODIGO");
    EXPECT_EQ(celulas.at("B1"), "DESCRICAO");
    EXPECT_EQ(celulas.at("A2"), "7");
    EXPECT_EQ(celulas.at("B2"), "Arruela");
}

TEST_F(RelatorioExportar, FileButtonFillsThePath)
{
    ui::App().OnModal(QStringLiteral("TF_RelatorioExportar"), [](ui::Form &f) {
        auto &d = static_cast<TF_RelatorioExportar &>(f);
        // AnswerText supplies the path the file chooser returns for the next click.
        ui::App().AnswerText(QStringLiteral("/tmp/escolhido.xlsx"));
        d.b_arquivo->Click();
        EXPECT_EQ(d.caminho->Text(), "/tmp/escolhido.xlsx");
        // A cancelled chooser must leave the path edit as it was.
        ui::App().AnswerCancel();
        d.b_arquivo->Click();
        EXPECT_EQ(d.caminho->Text(), "/tmp/escolhido.xlsx") << "a cancelled choice keeps the path";
        d.Close();
    });
    // Only opens and closes the dialog; no save is clicked, so no message answer is queued.
    impressao->exportar_relatorio(q.get(), &relatorio, 0);
}

TEST_F(RelatorioExportar, TextsFollowTheLanguage)
{
    // Switches the language for the duration of the test. Each case pairs a language number with
    // the texts expected in it, and the list ends on 1.
    IdiomaDeTeste idioma;
    auto *f = make<TF_Print_Form5>();
    // Created directly rather than through exportar_relatorio, so its captions can be read without
    // a modal script.
    auto *d = make<TF_RelatorioExportar>();
    struct Caso {
        int lingua;
        const char *titulo, *visualiza, *dica, *salvar, *caminho;
    };
    for (const Caso c : {Caso{2, "Informe", "&Visualiza", "Mostrar el informe en pantalla", "&Guardar", "Ruta"},
                         Caso{3, "Report", "&Preview", "Show the report on screen", "&Save", "Path"},
                         Caso{1, "Relatorio", "&Visualiza", "Exibir o relatório em vídeo", "&Salvar", "Caminho"}}) {
        SCOPED_TRACE(c.lingua);
        idioma.muda(c.lingua);
        EXPECT_EQ(f->Caption(), c.titulo);
        EXPECT_EQ(f->B_Visualiza->Caption(), c.visualiza);
        EXPECT_EQ(f->B_Visualiza->Hint(), c.dica);
        // The export dialog's save button has its own translated caption, which must not be
        // replaced by the print base's caption for a button of the same name.
        EXPECT_EQ(d->B_Localiza->Caption(), c.salvar) << "the dialog's own caption, not the base's";
        EXPECT_EQ(d->Label2->Caption(), c.caminho);
    }
}

// A print dialog that renames a base button keeps its own caption in every language.
class TF_Impressao_Propria : public TF_Print_Form5 {
    RT_CLASS("TF_Impressao_Propria", TF_Print_Form5)
  public:
    using TF_Print_Form5::TF_Print_Form5;

  protected:
    // Calls the base first so B_Imprime exists, then renames it.
    void CreateComponents() override
    {
        TF_Print_Form5::CreateComponents();
        B_Imprime->SetCaption(QStringLiteral("&Gerar"));
    }
};

TEST_F(RelatorioExportar, DescendantCaptionIsKept)
{
    IdiomaDeTeste idioma;
    // The language is changed before the form is created, so the renamed caption must survive the
    // translation applied at creation. The hint and the other buttons must still be translated.
    idioma.muda(3);
    auto *f = make<TF_Impressao_Propria>();
    EXPECT_EQ(f->B_Imprime->Caption(), "&Gerar");
    EXPECT_EQ(f->B_Imprime->Hint(), "Print the report");
    EXPECT_EQ(f->B_Sair->Caption(), "E&xit");
}

} // namespace
