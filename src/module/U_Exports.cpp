// The module's shell: load, session hand-over, screens, print exports and tear-down.
#include "module/U_Modulo.h"

#include "core/Exception.h"
#include "core/Format.h"
#include "db/Query.h"
#include "framework/U_Erro.h"
#include "framework/U_PesquisaGlobal.h"
#include "framework/U_PesquisaGlobal2.h"
#include "framework/U_PesquisaGlobal5.h"
#include "framework/U_PesquisaGlobal5Report.h"
#include "invoice/classic/U_Nota_Entrada_StandIn.h"
#include "invoice/unified/U_Nota_Entrada_Novo.h"
#include "printing/U_Impressao_Nota_Entrada_StandIn.h"
#include "services/U_DataModule_Library.h"
#include "services/U_MORVO.h"
#include "ui/Application.h"
#include "ui/Form.h"

#include <QApplication>
#include <cmath>
#include <memory>

// Five shared form references that InicializaModulo fills through formCompartilhado and LibExit
// releases through libera, which nulls each reference before it frees the object.
rt::ComponentRef<ui::Form> F_PesquisaGlobal;
rt::ComponentRef<ui::Form> F_PesquisaGlobal2;
rt::ComponentRef<ui::Form> F_PesquisaGlobal5;
rt::ComponentRef<ui::Form> F_PesquisaGlobal5Report;
rt::ComponentRef<ui::Form> F_Erro;

namespace {

// Set only at the very end of InicializaModulo and cleared by LibExit. A repeated start-up is
// skipped while the shared objects exist, and a start-up after LibExit creates them again.
bool g_inicializado = false;
// Empty by default, and ExibeTela then reads rt::DateTime::now(); DefineRelogioLocal replaces it.
std::function<rt::DateTime()> g_relogioLocal;

// The shared forms live with the application object from load to LibExit.
template <class T>
T *formCompartilhado(const char *nome)
{
    // The application object owns the form, so it outlives every single screen call; setName gives
    // it the name of its global.
    T *f = ui::Form::Create<T>(&ui::App());
    f->setName(QString::fromLatin1(nome));
    return f;
}

void garanteInicializado()
{
    // Every export calls this first, so a host that loaded the module before its QApplication
    // existed still gets the shared forms and the data module at its first call.
    if (!g_inicializado) InicializaModulo();
}

template <class T> void libera(rt::ComponentRef<T> &ref)
{
    // The reference is nulled before the object is destroyed, so code reading it during the
    // teardown finds it absent; a null reference is skipped.
    T *obj = ref.get();
    ref = nullptr;
    if (!obj) return;
    // Forms go through Free, and any other component, such as the data module, goes through
    // delete.
    if (auto *form = dynamic_cast<ui::Form *>(obj))
        form->Free();
    else
        delete obj;
}

// Closes every open query on db among the components the application object owns, at any depth.
void fechaDataSets(const rt::Component &dono, const db::Database &db)
{
    // Recurses into the owned components at every depth. It closes only active queries whose
    // database name resolves to this very Database object, so queries on other databases stay
    // open.
    for (rt::Component *c : dono.components()) {
        if (auto *q = dynamic_cast<db::Query *>(c); q && q->active() && db::Database::find(q->databaseName()) == &db) q->close();
        fechaDataSets(*c, db);
    }
}

// Runs at load when the host already has its application object (the host's dlopen); a program that
// links the module directly gets the start-up at its first export call.
struct AoCarregar {
    AoCarregar()
    {
        // qobject_cast yields null for a plain QCoreApplication or none at all, and start-up then
        // waits for garanteInicializado.
        if (qobject_cast<QApplication *>(QCoreApplication::instance())) InicializaModulo();
    }
} g_aoCarregar;

} // namespace

void InicializaModulo()
{
    if (g_inicializado) return;
    ui::Application &app = ui::App();
    F_PesquisaGlobal = formCompartilhado<TF_PesquisaGlobal>("F_PesquisaGlobal");
    F_PesquisaGlobal2 = formCompartilhado<TF_PesquisaGlobal2>("F_PesquisaGlobal2");
    F_PesquisaGlobal5 = formCompartilhado<TF_PesquisaGlobal5>("F_PesquisaGlobal5");
    F_PesquisaGlobal5Report = formCompartilhado<TF_PesquisaGlobal5Report>("F_PesquisaGlobal5Report");
    F_Erro = formCompartilhado<framework::TF_Erro>("F_Erro");
    // The global is assigned before DataModuleCreate runs, so the instance is already reachable
    // through DataModule_Library during it.
    auto *dm = new TDataModule_Library(&app);
    DataModule_Library = dm;
    dm->DataModuleCreate();
    rt::formatSettings().shortDateFormat = QStringLiteral("dd/mm/yyyy");
    // Set last, so the flag reads true only after every shared object exists.
    g_inicializado = true;
}

bool ModuloInicializado()
{
    return g_inicializado;
}

QString CarregaParametrosSessao()
{
    // The query has no owner; unique_ptr frees it on return and when an exception leaves the
    // function.
    auto q = std::make_unique<db::Query>();
    q->setDatabaseName(QStringLiteral("Data_Base"));
    // In LIKE the asterisks are literal characters, so only names beginning with "*BDE*" match.
    q->setSql(QStringLiteral("select * from morvo.morvo_session where name like '*BDE*%' order by n_value"));
    q->open();
    rt::StringList linhas;
    for (; !q->eof(); q->next())
        linhas.add(q->fieldByName(QStringLiteral("NAME"))->asString().remove(QStringLiteral("*BDE*")) + QLatin1Char('=') +
                   q->fieldByName(QStringLiteral("C_VALUE"))->asString());
    q->close();
    // The rows are deleted once read, so a later call returns an empty list unless new rows have
    // been written.
    q->setSql(QStringLiteral("delete morvo.morvo_session where name like '*BDE*%'"));
    q->execSQL();
    return linhas.text();
}

bool RelogiosConferem(rt::DateTime servidor, rt::DateTime local)
{
    constexpr long long tresHorasMs = 3LL * 3600 * 1000;
    // The DateTime difference is in days; times 86400000 it becomes milliseconds, rounded. For
    // example, server 10:00 and local 13:00 give -0.125 days, which is -10800000 ms, so the check
    // returns true; at 13:00:01 it returns false.
    const long long diferencaMs = std::llround((servidor - local) * 86400000.0);
    return std::llabs(diferencaMs) <= tresHorasMs;
}

void DefineRelogioLocal(std::function<rt::DateTime()> relogio)
{
    g_relogioLocal = std::move(relogio);
}

void ExibeTela(ui::Form *form, bool modal)
{
    // A guarded reference, so a form that is freed while it is shown is not freed a second time
    // here.
    rt::ComponentRef<ui::Form> ref(form);
    // Both clocks are read in either mode, so a failing server query stops a non-modal show too.
    const rt::DateTime servidor = DataHoraServidor();
    const rt::DateTime local = g_relogioLocal ? g_relogioLocal() : rt::DateTime::now();
    if (!modal) {
        form->Show();
        return;
    }
    try {
        // On a mismatch only the warning appears, and the form is still freed below.
        if (!RelogiosConferem(servidor, local))
            ui::MessageDlg(QStringLiteral("Data/hora do servidor é muito diferente do computador local."),
                           ui::MsgDlgType::Warning, ui::mbOK);
        else
            form->ShowModal();
    } catch (...) {
        // On an exception the form is freed and the exception is thrown again.
        if (ref) ref->Free();
        throw;
    }
    if (ref) ref->Free();
}

// --- exports ------------------------------------------------------------------------------------------

NE_EXPORT void DBSync(void *, PGconn *hostConnection, void *)
{
    garanteInicializado();
    ui::Application &app = ui::App();
    // F_Erro was created as framework::TF_Erro in InicializaModulo, which makes the cast hold; its
    // Translate handles the application's exceptions.
    app.OnException.bind(static_cast<framework::TF_Erro *>(F_Erro.get()), &framework::TF_Erro::Translate);
    db::Database &db1 = *DataModule_Library->Database1;
    // Queries still open on the previous connection are closed before that connection is dropped.
    fechaDataSets(app, db1);
    db1.detach();
    // Attached first so that CarregaParametrosSessao can query the host's session rows.
    db1.attach(hostConnection);
    const QString parametros = CarregaParametrosSessao();
    // the parameter list can only be replaced while no connection is held
    db1.detach();
    rt::StringList lista;
    lista.setText(parametros);
    db1.setParams(lista);
    // Reattached so the new parameters apply to the host's connection.
    db1.attach(hostConnection);
    int idioma = 1;
    // A LANGUAGE entry that is missing or not a number gives 1; " 2 " is trimmed and gives 2.
    if (!rt::tryStrToInt(lista.value(QStringLiteral("LANGUAGE")).trimmed(), idioma)) idioma = 1;
    DataModule_Library->siLangDispatcher_Main->setActiveLanguage(idioma);
    // If the dispatcher does not take the number, it falls back to language 1.
    if (DataModule_Library->siLangDispatcher_Main->activeLanguage() != idioma)
        DataModule_Library->siLangDispatcher_Main->setActiveLanguage(1);
}

NE_EXPORT void LibExit()
{
    // Does nothing when the module was never started or has already been torn down.
    if (!g_inicializado) return;
    ui::Application &app = ui::App();
    // the handler points into this library: it goes before the library does
    app.OnException.clear();
    libera(F_PesquisaGlobal);
    libera(F_PesquisaGlobal2);
    libera(F_PesquisaGlobal5);
    libera(F_Erro);
    libera(DataModule_Library);
    libera(F_PesquisaGlobal5Report);
    libera(F_Nota_Entrada);
    libera(F_Nota_Entrada_Novo);
    // every other component the module left with the application object (forms of its classes included)
    app.Shutdown();
    // Cleared so that the next export call runs the start-up again.
    g_inicializado = false;
}

NE_EXPORT void executa_nota_entrada(void *, bool modal)
{
    garanteInicializado();
    // Each call creates a new form and overwrites the global. After a modal show ExibeTela frees
    // the form, and the guarded global then reads null.
    F_Nota_Entrada = ui::Form::Create<TF_Nota_Entrada>(&ui::App());
    ExibeTela(F_Nota_Entrada, modal);
}

NE_EXPORT void Ex_F_Nota_Entrada_Novo(void *, bool modal)
{
    garanteInicializado();
    F_Nota_Entrada_Novo = ui::Form::Create<TF_Nota_Entrada_Novo>(&ui::App());
    ExibeTela(F_Nota_Entrada_Novo, modal);
}

// Each body forwards its arguments unchanged to the layout function named without "ex_".
#define NE_PRINT_EXPORT_BODY(name)                                                                                               \
    NE_EXPORT void ex_##name(rt::Component *owner, rt::Component *printer, double key)                                           \
    {                                                                                                                            \
        name(owner, printer, key);                                                                                               \
    }
NE_PRINT_EXPORT_BODY(ImpressaoNotaEntradaVelmora)
NE_PRINT_EXPORT_BODY(imprime_nota_entrada_nobresa)
NE_PRINT_EXPORT_BODY(ImpressaoNotaEntradaQuetral)
NE_PRINT_EXPORT_BODY(imprime_nota_entrada_solvarra)
NE_PRINT_EXPORT_BODY(ImprimeNotaEntradaSolvarraNovo)
NE_PRINT_EXPORT_BODY(imprime_nota_entrada_ambriel)
NE_PRINT_EXPORT_BODY(imprime_nota_entrada_ambriel_continuo)
NE_PRINT_EXPORT_BODY(imprime_nota_entrada_ambriel_brimo)
NE_PRINT_EXPORT_BODY(imprime_nota_entrada_ambriel_lunda)
NE_PRINT_EXPORT_BODY(imprime_nota_entrada_ambriel_tasquel)
NE_PRINT_EXPORT_BODY(imprime_nota_entrada_ambriel_orvena)
NE_PRINT_EXPORT_BODY(imprime_nota_entrada_hostrel)
NE_PRINT_EXPORT_BODY(imprime_nota_entrada_delbrisa)
NE_PRINT_EXPORT_BODY(imprime_nota_entrada_varnoch)
NE_PRINT_EXPORT_BODY(ImprimeNotaEntradaPexil)
NE_PRINT_EXPORT_BODY(imprime_nota_entrada_lorvant)
NE_PRINT_EXPORT_BODY(imprime_nota_entrada_quimbe)
NE_PRINT_EXPORT_BODY(imprime_nota_entrada_tavessol)
#undef NE_PRINT_EXPORT_BODY

namespace {

// The module's own table of print exports by name: a configured name reaches only these routines.
#define NE_ENTRY(name)                                                                                                           \
    {                                                                                                                            \
        "ex_" #name, &ex_##name                                                                                                  \
    }
// Maps each exported name to its routine; the lookup finds only names listed here.
const struct {
    const char *nome;
    PrintFn rotina;
} kRotinasImpressao[] = {
    NE_ENTRY(ImpressaoNotaEntradaVelmora),
    NE_ENTRY(imprime_nota_entrada_nobresa),
    NE_ENTRY(ImpressaoNotaEntradaQuetral),
    NE_ENTRY(imprime_nota_entrada_solvarra),
    NE_ENTRY(ImprimeNotaEntradaSolvarraNovo),
    NE_ENTRY(imprime_nota_entrada_ambriel),
    NE_ENTRY(imprime_nota_entrada_ambriel_continuo),
    NE_ENTRY(imprime_nota_entrada_ambriel_brimo),
    NE_ENTRY(imprime_nota_entrada_ambriel_lunda),
    NE_ENTRY(imprime_nota_entrada_ambriel_tasquel),
    NE_ENTRY(imprime_nota_entrada_ambriel_orvena),
    NE_ENTRY(imprime_nota_entrada_hostrel),
    NE_ENTRY(imprime_nota_entrada_delbrisa),
    NE_ENTRY(imprime_nota_entrada_varnoch),
    NE_ENTRY(ImprimeNotaEntradaPexil),
    NE_ENTRY(imprime_nota_entrada_lorvant),
    NE_ENTRY(imprime_nota_entrada_quimbe),
    NE_ENTRY(imprime_nota_entrada_tavessol),
};
#undef NE_ENTRY

} // namespace

PrintFn RotinaImpressaoPorNome(const QString &nomeExport)
{
    // Trimmed and compared case-insensitively, so " EX_IMPRIME_NOTA_ENTRADA_QUIMBE " matches,
    // while a name without the "ex_" prefix matches nothing.
    const QString nome = nomeExport.trimmed();
    for (const auto &r : kRotinasImpressao)
        if (nome.compare(QLatin1String(r.nome), Qt::CaseInsensitive) == 0) return r.rotina;
    return nullptr;
}

QStringList NomesRotinasImpressao()
{
    QStringList nomes;
    // Names come out in table order, with their exact case.
    for (const auto &r : kRotinasImpressao)
        nomes << QString::fromLatin1(r.nome);
    return nomes;
}

void ImprimeNotaEntrada(rt::Component *owner, rt::Component *printer, double sequencialNotaEntrada)
{
    const QString nome = ParametroSistema(QStringLiteral("imprime_nota_entrada")).toString().trimmed();
    PrintFn rotina = RotinaImpressaoPorNome(nome);
    // An empty or unknown configured name throws, and the message shows the trimmed name.
    if (!rotina) throw rt::Exception(QStringLiteral("Rotina de impressão não encontrada: %1").arg(nome));
    rotina(owner, printer, sequencialNotaEntrada);
}
