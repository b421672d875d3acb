/*
 * Implements the generation-5 print base: guarded preview and print buttons as in TF_Print_Form,
 * hidden export and send buttons, translated captions and hints, and helpers for spreadsheet and
 * PDF export. CreateComponents registers the texts in Portuguese, Spanish and English. FormCreate
 * saves the click handlers, wraps them through CliqueProtegido and only then binds the translator,
 * so captions a descendant changed keep their text. The export helpers ask before overwriting an
 * existing file and confirm with a message; exportar_relatorio opens TF_RelatorioExportar modally
 * instead.
 */
#include "framework/C_Print_Form5.h"

#include "db/DataSet.h"
#include "framework/U_Preview.h"
#include "framework/U_RelatorioExportar.h"
#include "os/Desktop.h"
#include "os/Spreadsheet.h"
#include "report/DataSetRows.h"
#include "report/Output.h"
#include "ui/Application.h"

#include <QFileInfo>

namespace framework {

QString CaminhoPdf(const QString &caminho)
{
    // The check ignores case: "a.PDF" stays as it is, "a" becomes "a.pdf", and "a.pdf.txt" becomes
    // "a.pdf.txt.pdf".
    if (caminho.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) return caminho;
    return caminho + QStringLiteral(".pdf");
}

void TF_Print_Form5::CreateComponents()
{
    TF_Global_Form5::CreateComponents();
    setName(QStringLiteral("F_Print_Form5"));
    SetCaption(QStringLiteral("Relatorio"));
    SetBorderStyle(ui::BorderStyle::Single);
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    SetKeyPreview(true);
    SetPosition(ui::Position::ScreenCenter);
    B_Visualiza = CriaBotao(this, ToolBar1, QStringLiteral("B_Visualiza"), QStringLiteral("&Visualiza"),
                            QStringLiteral("Exibir o relatório em vídeo"), 65, 26, true);
    B_Imprime = CriaBotao(this, ToolBar1, QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
                          QStringLiteral("Imprimir o relatório"), 65, 26, true);
    B_Exportar = CriaBotao(this, ToolBar1, QStringLiteral("B_Exportar"), QStringLiteral("E&xportar"), QStringLiteral("Exportar"), 65,
                           26, true);
    // Both export and send buttons are created hidden; nothing in this base shows them.
    B_Exportar->SetVisible(false);
    B_Envia = CriaBotao(this, ToolBar1, QStringLiteral("B_Envia"), QStringLiteral("&Envia"), QStringLiteral("Enviar E-mail"), 65, 26,
                        true);
    B_Envia->SetVisible(false);
    B_Sair = CriaBotao(this, ToolBar1, QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"), 65, 26,
                       true);
    // Created after B_Sair, so this divider sits at the end of the bar.
    ToolButton1 = CriaDivisor(this, ToolBar1, QStringLiteral("ToolButton1"));
    PrintDialog1 = new ui::PrintDialog(this);
    PrintDialog1->setName(QStringLiteral("PrintDialog1"));
    siLang_F_Print_Form5 = CriaTradutor(this, QStringLiteral("siLang_F_Print_Form5"));
    // The empty name targets the form's own caption; B_Sair reuses the shared TextoSair and
    // DicaFecharJanela texts.
    AdicionaTraducoes(this, siLang_F_Print_Form5,
                      {{"", {"Relatorio", "Informe", "Report"}},
                       {"B_Visualiza",
                        {"&Visualiza", "&Visualiza", "&Preview"},
                        {"Exibir o relatório em vídeo", "Mostrar el informe en pantalla", "Show the report on screen"}},
                       {"B_Imprime", TextoImprime, {"Imprimir o relatório", "Imprimir el informe", "Print the report"}},
                       {"B_Exportar", {"E&xportar", "E&xportar", "E&xport"}, {"Exportar", "Exportar", "Export"}},
                       {"B_Envia", {"&Envia", "&Envía", "&Send"}, {"Enviar E-mail", "Enviar correo electrónico", "Send e-mail"}},
                       {"B_Sair", TextoSair, DicaFecharJanela}});
    B_Visualiza->OnClick.bind(this, &TF_Print_Form5::B_VisualizaClick);
    B_Imprime->OnClick.bind(this, &TF_Print_Form5::B_ImprimeClick);
    B_Sair->OnClick.bind(this, &TF_Print_Form5::B_SairClick);
    OnCreate.bind(this, &TF_Print_Form5::FormCreate);
    OnShow.bind(this, &TF_Print_Form5::FormShow);
    OnKeyPress.bind(this, &TF_Print_Form5::FormKeyPress);
}

void TF_Print_Form5::FormCreate(rt::Component *)
{
    ui::App().ProcessMessages();
    EventoVisualizaFilho = B_Visualiza->OnClick;
    EventoImprimeFilho = B_Imprime->OnClick;
    B_Visualiza->OnClick.bind(this, &TF_Print_Form5::VisualizaProtegido);
    B_Imprime->OnClick.bind(this, &TF_Print_Form5::ImprimeProtegido);
    BotaoClicado = false;
    // Must come after the handler swap and after any caption changes made earlier, since
    // LigaTradutor compares current texts with the Portuguese ones to decide which to leave alone.
    LigaTradutor(this, siLang_F_Print_Form5);
}

void TF_Print_Form5::VisualizaProtegido(rt::Component *)
{
    CliqueProtegido(*this, BotaoClicado, EventoVisualizaFilho, B_Visualiza);
}

void TF_Print_Form5::ImprimeProtegido(rt::Component *)
{
    CliqueProtegido(*this, BotaoClicado, EventoImprimeFilho, B_Imprime);
}

void TF_Print_Form5::FormKeyPress(rt::Component *, QChar &key)
{
    // EnterSingleForm5 leaves Enter to memos, unlike TF_Print_Form.
    TrataEnter(*this, key, EnterSingleForm5);
}

void TF_Print_Form5::B_SairClick(rt::Component *)
{
    Close();
}

// Closes like B_SairClick; no control in this base is bound to it.
void TF_Print_Form5::ToolButton6Click(rt::Component *)
{
    Close();
}

void TF_Print_Form5::B_ConfiguraClick(rt::Component *)
{
    PrintDialog1->Execute();
}

void TF_Print_Form5::Preview(rt::Component *, report::Report *relatorio)
{
    // Created without an owner and freed on both paths; the catch frees it before rethrowing, so
    // an exception from Execute does not leave the form behind.
    TF_Preview *f = ui::Form::Create<TF_Preview>(nullptr);
    try {
        f->Execute(relatorio);
    } catch (...) {
        f->Free();
        throw;
    }
    f->Free();
}

void TF_Print_Form5::AbrePlanilha(const QString &arquivo)
{
    // Only a failed open shows the warning.
    if (os::openFile(arquivo)) return;
    ui::MessageBox(QStringLiteral("Não foi possível iniciar o Microsoft Excel ou o OpenOffice.\r\nVerifique se algum destes "
                                  "softwares estão instalado!"),
                   QStringLiteral(".:: Advertência ::."), ui::MB_OK | ui::MB_ICONWARNING);
}

bool TF_Print_Form5::SobrescreveArquivo(const QString &caminho)
{
    // A missing file needs no question; an existing one is overwritten only on Yes.
    if (!QFileInfo::exists(caminho)) return true;
    return ui::MessageDlg(QStringLiteral("O Arquivo informado já existe. \r\nDeseja sobrescrever o arquivo existente?"),
                          ui::MsgDlgType::Warning, ui::mbYesNo) == ui::mrYes;
}

void TF_Print_Form5::exportar_excel2(db::DataSet &Q_Registro, const QString &caminho)
{
    // Unlike exportar_excel, this helper has no overwrite question and no column limit. A
    // std::exception from writing or opening ends in a message instead of propagating; other
    // exception types still propagate.
    try {
        os::writeXlsx(Q_Registro, caminho);
        if (ui::MessageBox(QStringLiteral("Exportação concluída! \r\nDeseja visualizar a planilha?"),
                           QStringLiteral(".:: Processo Concluído ::."), ui::MB_YESNO | ui::MB_ICONQUESTION) == ui::IDYES)
            AbrePlanilha(caminho);
    } catch (const std::exception &) {
        ui::MessageDlg(QStringLiteral("Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: Office ou OpenOffice."),
                       ui::MsgDlgType::Information, ui::mbOK);
    }
}

void TF_Print_Form5::exportar_excel(db::DataSet &Q_Registro, const QString &caminho, int NumeroTotalColunas)
{
    if (!SobrescreveArquivo(caminho)) return;
    // Held until the function returns, covering the write and the success message.
    ui::CursorScope espera;
    // 0 takes every field; otherwise only the first NumeroTotalColunas fields, by position.
    struct PrimeirasColunas : report::DataSetRows {
        PrimeirasColunas(db::DataSet &ds, int n) : report::DataSetRows(ds), limite(n) {}
        int fieldCount() const override
        {
            const int todas = report::DataSetRows::fieldCount();
            // For example, 10 fields with limit 4 give 4, while a limit of 0, a negative limit or
            // 12 gives all 10.
            return limite > 0 && limite < todas ? limite : todas;
        }
        int limite;
    } linhas(Q_Registro, NumeroTotalColunas);
    // Errors from the write propagate, and the success message appears only after it returns.
    os::writeXlsx(linhas, caminho);
    ui::MessageDlg(QStringLiteral("Relatório exportado com sucesso"), ui::MsgDlgType::Information, ui::mbOK);
}

void TF_Print_Form5::exportar_pdf(report::Report &ppRelatorio, const QString &caminho)
{
    if (!SobrescreveArquivo(caminho)) return;
    // The path is used as given; CaminhoPdf is not applied here.
    report::exportPdf(ppRelatorio, caminho);
    ui::MessageDlg(QStringLiteral("Relatório exportado com sucesso"), ui::MsgDlgType::Information, ui::mbOK);
}

void TF_Print_Form5::exportar_relatorio(db::DataSet *Q_Registro, report::Report *ppRelatorio, int NumeroTotalColunas)
{
    // Created with the application as owner, yet freed explicitly by Libera when this function
    // leaves, normally or by exception.
    TF_RelatorioExportar *f = ui::Form::Create<TF_RelatorioExportar>(&ui::App());
    struct Libera {
        TF_RelatorioExportar *f;
        ~Libera() { f->Free(); }
    } libera{f};
    f->Q_Registro = Q_Registro;
    f->ppRelatorio = ppRelatorio;
    f->NumeroTotalColunas = NumeroTotalColunas;
    // The fields must be set before this modal call; Libera frees the dialog only after it closes.
    f->ShowModal();
}

} // namespace framework
