/*
 * Wraps the os layer for opening and printing files, library checks, system folders and PDF
 * merging, and adds a file-name cleaner and the grid export to XLSX. Both ExportaGridExcel
 * overloads hand a writer to exporta. exporta asks for the file through EscolheArquivoExportacao,
 * rejects any extension but XLSX, calls the writer and confirms with a message.
 */
#include "framework/U_MORVO_Arquivos.h"

#include "core/Exception.h"
#include "os/Desktop.h"
#include "os/Files.h"
#include "os/PdfMerge.h"
#include "os/Spreadsheet.h"
#include "os/System.h"
#include "ui/Application.h"
#include "ui/DBGrid.h"
#include "ui/Dialogs.h"
#include "ui/GridView.h"

#include <QFileInfo>
#include <functional>

bool AbreArquivo(const QString &arquivo)
{
    // Checked here so a missing file gives false without reaching the desktop.
    if (!os::fileExists(arquivo)) return false;
    return os::openFile(arquivo);
}

bool ImprimeArquivo(const QString &arquivo)
{
    if (!os::fileExists(arquivo)) return false;
    return os::printFile(arquivo);
}

bool DLLDisponivel(const QString &biblioteca)
{
    return os::libraryAvailable(biblioteca);
}

void PastaEspecial(int pasta, QString &caminho)
{
    caminho = os::specialFolder(pasta);
}

void PastaDadosComuns(QString &caminho)
{
    caminho = os::commonDataFolder();
}

void JuntaPDFs(const QStringList &arquivos, const QString &saida, QString &caminho)
{
    caminho = os::joinPdfs(arquivos, saida);
}

void NomeArquivoValido(const QString &texto, QString &resultado)
{
    // Each listed character is replaced one for one, so the length is kept; e.g. "a/b:c" becomes
    // "a-b-c".
    static const QString invalidos = QStringLiteral("\"*/:<>?\\|");
    resultado = texto;
    for (QChar &c : resultado)
        if (invalidos.contains(c)) c = QLatin1Char('-');
}

void EscolheArquivoExportacao(QString &arquivo)
{
    // Cleared first so every early return, whether a cancel or a refused overwrite, hands back an
    // empty name.
    arquivo.clear();
    ui::SaveDialog dialogo(nullptr);
    dialogo.Title = QStringLiteral("Exportar dados do grid");
    // Only XLSX can be written; a name typed without extension becomes ".xlsx".
    dialogo.Filter = QStringLiteral("Excel XLSX (*.xlsx)|*.XLSX");
    dialogo.DefaultExt = QStringLiteral("xlsx");
    if (!dialogo.Execute()) return;
    if (QFileInfo::exists(dialogo.FileName)
        && ui::MessageDlg(QStringLiteral("Arquivo já existe. Deseja substituí-lo?"), ui::MsgDlgType::Confirmation,
                          ui::mbYesNo) == ui::mrNo)
        return;
    arquivo = dialogo.FileName;
}

namespace {

void exporta(const std::function<void(const QString &)> &grava)
{
    QString arquivo;
    EscolheArquivoExportacao(arquivo);
    if (arquivo.isEmpty()) return;
    // The extension is compared in upper case. A name ending in .xls gets its own message, and any
    // other non-XLSX name (e.g. "dados.csv") gets the generic one. Both are thrown to the caller,
    // not shown here.
    const QString extensao = QFileInfo(arquivo).suffix().toUpper();
    if (extensao == u"XLS")
        throw rt::Exception(QStringLiteral("Extensão de arquivo não suportada!\nSalve o arquivo como Excel XLSX (*.xlsx)."));
    if (extensao != u"XLSX") throw rt::Exception(QStringLiteral("Extensão de arquivo não suportada!"));
    grava(arquivo);
    ui::MessageDlg(QStringLiteral("Exportação do grid concluída."), ui::MsgDlgType::Information, ui::mbOK);
}

} // namespace

void ExportaGridExcel(ui::GridView &grid)
{
    exporta([&](const QString &arquivo) { grid.ExportToXlsx(arquivo); });
}

void ExportaGridExcel(ui::DBGrid &grid)
{
    exporta([&](const QString &arquivo) {
        // Checked inside the writer, so the missing data set is reported only after the file was
        // chosen.
        if (!grid.DataSet()) throw rt::Exception(QStringLiteral("Grid sem dados para exportar."));
        os::writeXlsx(*grid.DataSet(), arquivo);
    });
}
