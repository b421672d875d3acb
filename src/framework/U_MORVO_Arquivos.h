#pragma once
// Files and the desktop: open or print a file with the user's programs, PDF merge, safe file names,
// the system folders that exist on Linux, and the export of a grid to a spreadsheet chosen by the user.
// Elevated execution and library registration have no Linux counterpart: the PDF merge is linked in.
#include <QString>
#include <QStringList>

namespace ui {
class GridView;
class DBGrid;
} // namespace ui

// False when the file does not exist (or the desktop refuses it); otherwise opened with its program.
bool AbreArquivo(const QString &arquivo);
// False when the file does not exist; otherwise sent to the default printer.
bool ImprimeArquivo(const QString &arquivo);
// True when the library can be loaded (it is released again at once).
bool DLLDisponivel(const QString &biblioteca);
// The folder of a special-folder number; empty when unknown.
void PastaEspecial(int pasta, QString &caminho);
void PastaDadosComuns(QString &caminho);
// The inputs merged in list order into `saida` inside the user's temporary folder; `caminho` gets its path.
// Failures rise to the caller.
void JuntaPDFs(const QStringList &arquivos, const QString &saida, QString &caminho);
// Quotes, asterisks, slashes, colons, angle brackets, question marks, backslashes and bars become "-".
void NomeArquivoValido(const QString &texto, QString &resultado);
// The save dialog of the grid export; empty on cancel or when an existing file is not to be replaced.
void EscolheArquivoExportacao(QString &arquivo);
// Asks for the file and writes every row of the grid to it (XLSX only); an empty choice ends quietly.
void ExportaGridExcel(ui::GridView &grid);
void ExportaGridExcel(ui::DBGrid &grid);
