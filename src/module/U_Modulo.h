#pragma once
// The module's shell: start-up, session hand-over, showing the list screens and tear-down, behind the
// exports of Exports.h. Shared instances are guarded references: a freed object reads as absent.
#include "core/Component.h"
#include "core/DateTime.h"
#include "module/Exports.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace ui {
class Form;
}

// Shared lookup dialogs and the error form. Until those forms exist they are plain forms of the same
// names (stand-ins); the error stand-in shows every failure as an error message.
extern rt::ComponentRef<ui::Form> F_PesquisaGlobal;
extern rt::ComponentRef<ui::Form> F_PesquisaGlobal2;
extern rt::ComponentRef<ui::Form> F_PesquisaGlobal5;
extern rt::ComponentRef<ui::Form> F_PesquisaGlobal5Report;
extern rt::ComponentRef<ui::Form> F_Erro;

// Creates the shared forms and the data module (owned by the application object) and sets the short date
// format. Runs when the module is loaded into a program that already has its QApplication, else at the
// first export call; again after LibExit when the library stays loaded.
void InicializaModulo();
bool ModuloInicializado();
// Reads and deletes this session's "*BDE*" rows; the parameter list as lines name=value, in n_value order.
QString CarregaParametrosSessao();
// Shows a freshly created list form: modal after the clock check (the form is freed afterwards), or
// non-modal without it.
void ExibeTela(ui::Form *form, bool modal);
// Whether server and workstation clocks differ by three hours or less, counted in whole milliseconds.
bool RelogiosConferem(rt::DateTime servidor, rt::DateTime local);
// The workstation clock ExibeTela reads (replaceable for tests; empty restores the system clock).
void DefineRelogioLocal(std::function<rt::DateTime()> relogio);

// The print export of that name ("ex_..."), from the module's own table; null when there is none.
PrintFn RotinaImpressaoPorNome(const QString &nomeExport);
QStringList NomesRotinasImpressao();
// Prints an incoming invoice with the export named in the configuration column imprime_nota_entrada.
void ImprimeNotaEntrada(rt::Component *owner, rt::Component *printer, double sequencialNotaEntrada);
