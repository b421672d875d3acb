// The module as a host drives it: loaded with dlopen, exports found by name, the session handed over,
// screens opened through their exports with the clock check, print exports and the tear-down.
#include "DbFixture.h"

#include "core/Exception.h"
#include "module/U_Modulo.h"
#include "printing/U_Impressao_Nota_Entrada_StandIn.h"
#include "services/U_DataModule_Library.h"
#include "invoice/classic/U_Nota_Entrada_StandIn.h"
#include "invoice/unified/U_Nota_Entrada_Novo.h"
#include "ui/DBCtrls.h"
#include "db/Query.h"
#include "db/Session.h"
#include "ui/Application.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QRegularExpression>
#include "ui/StdCtrls.h"
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <dlfcn.h>
#include <ctime>
#include <memory>

using namespace testsupport;

namespace {

// Path of the built shared library; it is used both by dlopen and by the nm run that inspects its
// symbol table.
const QString kModulo = QStringLiteral(NE_BINARY_DIR "/bin/libnota_entrada.so");

// The host's side: the library opened by path, the entry points found by name.
struct Host {
    void *handle = nullptr;
    DBSyncFn dbSync = nullptr;
    LibExitFn libExit = nullptr;
    ScreenFn classic = nullptr, unified = nullptr;
    // Opens the library with RTLD_NOW, so any unresolved symbol fails the load itself, and with
    // RTLD_LOCAL, which keeps the module's symbols out of the global namespace. If dlopen fails,
    // the handle and every function pointer stay null, and SetUp reports dlerror().
    Host()
    {
        handle = dlopen(kModulo.toUtf8().constData(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) return;
        dbSync = reinterpret_cast<DBSyncFn>(dlsym(handle, "DBSync"));
        libExit = reinterpret_cast<LibExitFn>(dlsym(handle, "LibExit"));
        classic = reinterpret_cast<ScreenFn>(dlsym(handle, "executa_nota_entrada"));
        unified = reinterpret_cast<ScreenFn>(dlsym(handle, "Ex_F_Nota_Entrada_Novo"));
    }
    // Closes the library only when it was opened; each fixture instance owns one Host.
    ~Host()
    {
        if (handle) dlclose(handle);
    }
};

// Inserts one morvo.morvo_session row per tuple on the given connection: name, text value and
// numeric value. The strings are spliced into the SQL text as they are, so test values must hold
// no single quotes. The number is the order DBSync reads the rows in.
void escreveSessao(PGconn *c, const QList<std::tuple<QString, QString, int>> &linhas)
{
    for (const auto &[nome, valor, ordem] : linhas)
        execOk(c, QStringLiteral("INSERT INTO morvo.morvo_session (name, c_value, n_value) VALUES ('%1', '%2', %3)")
                      .arg(nome, valor)
                      .arg(ordem));
}

// Lists 22 names: DBSync, LibExit, the two screen entries and 18 print exports, matching the size
// checked for NomesRotinasImpressao().
const QStringList kExports = {"DBSync",
                              "LibExit",
                              "executa_nota_entrada",
                              "Ex_F_Nota_Entrada_Novo",
                              "ex_ImpressaoNotaEntradaVelmora",
                              "ex_imprime_nota_entrada_nobresa",
                              "ex_ImpressaoNotaEntradaQuetral",
                              "ex_imprime_nota_entrada_solvarra",
                              "ex_ImprimeNotaEntradaSolvarraNovo",
                              "ex_imprime_nota_entrada_ambriel",
                              "ex_imprime_nota_entrada_ambriel_continuo",
                              "ex_imprime_nota_entrada_ambriel_brimo",
                              "ex_imprime_nota_entrada_ambriel_lunda",
                              "ex_imprime_nota_entrada_ambriel_tasquel",
                              "ex_imprime_nota_entrada_ambriel_orvena",
                              "ex_imprime_nota_entrada_hostrel",
                              "ex_imprime_nota_entrada_delbrisa",
                              "ex_imprime_nota_entrada_varnoch",
                              "ex_ImprimeNotaEntradaPexil",
                              "ex_imprime_nota_entrada_lorvant",
                              "ex_imprime_nota_entrada_quimbe",
                              "ex_imprime_nota_entrada_tavessol"};

} // namespace

class ModuleShell : public DbTest {
  protected:
    // Sets TZ to the installation's zone and calls tzset, so the C library's local-time
    // conversions use it; the clock-check test depends on this.
    static void SetUpTestSuite()
    {
        DbTest::SetUpTestSuite();
        // the workstation runs in the installation's time zone, as the host program sets it
        qputenv("TZ", db::installationTimeZone().toUtf8());
        tzset();
    }
    // Switches the application to scripted dialogs, and any dialog without a scripted answer fails
    // the test through the handler. Each test opens its own connection, separate from the
    // fixture's conn().
    void SetUp() override
    {
        ui::Application &app = ui::App();
        app.ResetScript();
        app.SetScripted(true);
        app.SetUnexpectedHandler([](const QString &t) { ADD_FAILURE() << "unexpected dialog: " << t.toStdString(); });
        m_conn = connect(databaseName());
        ASSERT_NE(m_host.handle, nullptr) << dlerror();
    }
    // LibExit runs first, so the module frees its forms and data module while the connection they
    // used is still open; only then are the clock override and the script reset and the connection
    // closed.
    void TearDown() override
    {
        if (m_host.libExit) m_host.libExit();
        DefineRelogioLocal({});
        ui::App().ResetScript();
        ui::App().SetUnexpectedHandler({});
        PQfinish(m_conn);
    }
    PGconn *m_conn = nullptr;
    Host m_host;
};

TEST_F(ModuleShell, EveryExportIsInTheDynamicSymbolTable)
{
    QProcess nm;
    // Lists only defined dynamic symbols.
    nm.start(QStringLiteral("nm"), {QStringLiteral("-D"), QStringLiteral("--defined-only"), kModulo});
    ASSERT_TRUE(nm.waitForFinished(30000));
    const QString tabela = QString::fromUtf8(nm.readAllStandardOutput());
    for (const QString &nome : kExports)
        EXPECT_TRUE(tabela.contains(QRegularExpression(QStringLiteral("\\sT %1\\n").arg(nome)))) << nome.toStdString();
    // Also resolves each name through the loaded handle, which is the path a host really uses.
    for (const QString &nome : kExports)
        EXPECT_NE(dlsym(m_host.handle, nome.toUtf8().constData()), nullptr) << nome.toStdString();
    EXPECT_EQ(NomesRotinasImpressao().size(), 18);
}

TEST_F(ModuleShell, DBSyncReadsAndDeletesOnlyThisSessionsRowsInOrder)
{
    // another workstation's rows stay invisible and untouched
    PGconn *outra = connect(databaseName());
    escreveSessao(outra, {{"*BDE*USER NAME", "OUTRO", 1}});
    escreveSessao(m_conn, {{"*BDE*LANGUAGE", "3", 5},
                           {"*BDE*USER NAME", "MORVO", 1},
                           {"*BDE*DEFAULT COMPANY", "1", 3},
                           {"*BDE*SERVER NAME", "local/db", 2},
                           {"CONFIG", "x", 4}});
    // Hands over the host's PGconn; the module adopts it as Database1's handle, as checked below.
    m_host.dbSync(nullptr, m_conn, nullptr);

    ASSERT_TRUE(DataModule_Library);
    // Rows are read by their numeric value: USER NAME (1), SERVER NAME (2), DEFAULT COMPANY (3),
    // LANGUAGE (5). The *BDE* prefix is dropped. CONFIG (4) has no prefix, so it is skipped.
    EXPECT_EQ(DataModule_Library->Database1->params().lines(),
              QStringList({"USER NAME=MORVO", "SERVER NAME=local/db", "DEFAULT COMPANY=1", "LANGUAGE=3"}));
    EXPECT_EQ(DataModule_Library->siLangDispatcher_Main->activeLanguage(), 3);
    EXPECT_EQ(DataModule_Library->Database1->handle(), m_conn);
    // Only the consumed rows were deleted; CONFIG is still there for this session.
    EXPECT_EQ(scalar(m_conn, "SELECT string_agg(name, ',') FROM morvo.morvo_session"), "CONFIG");
    EXPECT_EQ(scalar(outra, "SELECT string_agg(name || '=' || c_value, ',') FROM morvo.morvo_session"), "*BDE*USER NAME=OUTRO");
    EXPECT_TRUE(ui::App().OnException.assigned());

    // a second hand-over finds no rows: empty list, language 1; the open data sets were closed first
    m_host.unified(nullptr, false);
    ASSERT_TRUE(F_Nota_Entrada_Novo);
    EXPECT_TRUE(F_Nota_Entrada_Novo->Q_Nota_Entrada->active());
    m_host.dbSync(nullptr, m_conn, nullptr);
    EXPECT_FALSE(F_Nota_Entrada_Novo->Q_Nota_Entrada->active());
    EXPECT_TRUE(DataModule_Library->Database1->params().isEmpty());
    EXPECT_EQ(DataModule_Library->siLangDispatcher_Main->activeLanguage(), 1);
    PQfinish(outra);
}

TEST_F(ModuleShell, LanguageFallsBackToPortuguese)
{
    // Each value makes DBSync fall back to language 1. Every pass inserts one row and DBSync
    // consumes it, so rows do not pile up between passes.
    for (const char *valor : {"x", "9", ""}) {
        escreveSessao(m_conn, {{"*BDE*LANGUAGE", valor, 1}});
        m_host.dbSync(nullptr, m_conn, nullptr);
        EXPECT_EQ(DataModule_Library->siLangDispatcher_Main->activeLanguage(), 1) << valor;
    }
}

TEST_F(ModuleShell, LibExitFreesEverythingAndLeavesTheHostConnectionUsable)
{
    m_host.dbSync(nullptr, m_conn, nullptr);
    // The host opens its own transaction and temp table before LibExit. The assertions after it
    // show the module neither committed, rolled back nor closed that transaction.
    execOk(m_conn, "BEGIN");
    execOk(m_conn, "CREATE TEMP TABLE pendente (x int)");
    m_host.unified(nullptr, false); // a non-modal screen left open
    ASSERT_TRUE(F_Nota_Entrada_Novo);
    m_host.libExit();
    EXPECT_FALSE(DataModule_Library);
    EXPECT_FALSE(F_Erro);
    EXPECT_FALSE(F_PesquisaGlobal);
    EXPECT_FALSE(F_PesquisaGlobal5Report);
    EXPECT_FALSE(F_Nota_Entrada_Novo);
    EXPECT_FALSE(ui::App().OnException.assigned());
    // No component remains owned by the application, so every form the module created was freed.
    EXPECT_EQ(ui::App().componentCount(), 0);
    EXPECT_EQ(PQstatus(m_conn), CONNECTION_OK);
    EXPECT_EQ(PQtransactionStatus(m_conn), PQTRANS_INTRANS); // the host's own transaction untouched
    execOk(m_conn, "INSERT INTO pendente VALUES (1)");
    execOk(m_conn, "COMMIT");
    EXPECT_EQ(scalar(m_conn, "SELECT 1 FROM dual"), "1");
    // A second LibExit must be a no-op.
    m_host.libExit(); // a second call finds nothing to free
}

TEST_F(ModuleShell, ClockCheckAtExactlyThreeHours)
{
    m_host.dbSync(nullptr, m_conn, nullptr);
    // the server's clock, fixed for this session
    execOk(m_conn, "CREATE OR REPLACE FUNCTION ora.sysdate() RETURNS timestamp LANGUAGE sql AS "
                   "$$ SELECT timestamp '2026-03-10 12:00:00' $$");
    const rt::DateTime servidor = rt::DateTime::encodeDateTime(2026, 3, 10, 12, 0, 0);
    // Fractions of a day: one hour is 1/24 and one millisecond is 1/86400000.
    const double hora = 1.0 / 24, ms = 1.0 / 86400000;
    struct Caso {
        const char *nome;
        rt::DateTime local;
        bool abre;
    };
    // Exactly three hours apart in either direction still opens the screen; one millisecond more
    // does not. Example: server 12:00:00.000 against local 08:59:59.999 is 3 h 0.001 s apart, so
    // the warning is shown and no form opens.
    const Caso casos[] = {
        {"local three hours behind", rt::DateTime::encodeDateTime(2026, 3, 10, 9, 0, 0), true},
        {"local three hours ahead", rt::DateTime::encodeDateTime(2026, 3, 10, 15, 0, 0), true},
        {"local 3h + 1ms behind", rt::DateTime::encodeDateTime(2026, 3, 10, 8, 59, 59, 999), false},
        {"local 3h + 1ms ahead", rt::DateTime::encodeDateTime(2026, 3, 10, 15, 0, 0, 1), false},
        {"same time", servidor, true},
    };
    for (const Caso &c : casos) {
        // For each case the script is reset and the local clock is fixed. The modal handler
        // records that the form opened and closes it with mrOk. Refused cases queue an answer for
        // the warning, so zero pending answers afterwards proves the warning was shown.
        ui::App().ResetScript();
        DefineRelogioLocal([&]() { return c.local; });
        bool abriu = false;
        ui::App().OnModal(QStringLiteral("TF_Nota_Entrada_Novo"), [&](ui::Form &f) {
            abriu = true;
            f.SetModalResult(ui::mrOk);
        });
        if (!c.abre) ui::App().Answer(ui::mrOk, QStringLiteral("Data/hora do servidor é muito diferente do computador local."));
        m_host.unified(nullptr, true);
        EXPECT_EQ(abriu, c.abre) << c.nome;
        EXPECT_FALSE(F_Nota_Entrada_Novo) << c.nome << ": the form is freed after a modal run";
        EXPECT_EQ(ui::App().PendingAnswers(), 0u) << c.nome;
    }
    // Checks the comparison function directly at the boundary, to the millisecond.
    EXPECT_TRUE(RelogiosConferem(servidor, servidor - 3 * hora));
    EXPECT_FALSE(RelogiosConferem(servidor, servidor - 3 * hora - ms));

    // non-modal: no check, the screen opens with clocks ten hours apart and frees itself when closed
    DefineRelogioLocal([&]() { return servidor - 10 * hora; });
    m_host.unified(nullptr, false);
    ASSERT_TRUE(F_Nota_Entrada_Novo);
    EXPECT_TRUE(F_Nota_Entrada_Novo->Visible());
    F_Nota_Entrada_Novo->Close();
    // The form's deletion is posted, so messages and deferred-delete events must be delivered
    // before the global reference reads empty.
    ui::App().ProcessMessages();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(F_Nota_Entrada_Novo);
    execOk(m_conn, "DROP FUNCTION ora.sysdate()");
}

TEST_F(ModuleShell, ScreensKeepTheirContracts)
{
    // Company 1 goes into the session so the unified screen's company combo has a selection.
    escreveSessao(m_conn, {{"*BDE*DEFAULT COMPANY", "1", 1}});
    m_host.dbSync(nullptr, m_conn, nullptr);
    QStringList campos;
    // The classic screen must be the global F_Nota_Entrada, owned by the application, with a query
    // of exactly three fields.
    ui::App().OnModal(QStringLiteral("TF_Nota_Entrada"), [&](ui::Form &f) {
        auto &lista = dynamic_cast<TF_Nota_Entrada &>(f);
        EXPECT_EQ(&lista, F_Nota_Entrada.get());
        EXPECT_EQ(lista.owner(), &ui::App());
        campos = lista.Q_Nota_Entrada->fieldNames();
        f.SetModalResult(ui::mrOk);
    });
    m_host.classic(nullptr, true);
    EXPECT_EQ(campos, QStringList({"SEQUENCIAL_NOTA_ENTRADA", "CGC_FORNECEDOR", "CODIGO_EMPRESA"}));

    QString empresa;
    ui::App().OnModal(QStringLiteral("TF_Nota_Entrada_Novo"), [&](ui::Form &f) {
        // The combo text puts the company code, zero-padded to two digits, in parentheses before
        // the name.
        empresa = dynamic_cast<TF_Nota_Entrada_Novo &>(f).Combo_Empresa->Text();
        f.SetModalResult(ui::mrOk);
    });
    m_host.unified(nullptr, true);
    EXPECT_EQ(empresa, QStringLiteral("( 01) Frigorífico Demonstração Ltda"));
}

TEST_F(ModuleShell, PrintExportsPassTheirArgumentsUnchanged)
{
    m_host.dbSync(nullptr, m_conn, nullptr);
    rt::Component owner, printer;
    ImpressoesRegistradas().clear();
    double chave = 1000.5;
    // Each print export gets a distinct key: 1000.5, 1001.5, and so on. The recorded call must
    // show the export's name without "ex_", the same owner and printer pointers, and the key with
    // its fractional part intact.
    for (const QString &nome : NomesRotinasImpressao()) {
        auto fn = reinterpret_cast<PrintFn>(dlsym(m_host.handle, nome.toUtf8().constData()));
        ASSERT_NE(fn, nullptr) << nome.toStdString();
        fn(&owner, &printer, chave);
        ASSERT_FALSE(ImpressoesRegistradas().empty());
        const ImpressaoRegistrada &r = ImpressoesRegistradas().back();
        EXPECT_EQ(QStringLiteral("ex_") + r.layout, nome);
        EXPECT_EQ(r.owner, &owner);
        EXPECT_EQ(r.printer, &printer);
        EXPECT_EQ(r.sequencial, chave);
        chave += 1;
    }
    // Each of the 18 calls left one query owned by the owner.
    EXPECT_EQ(owner.componentCount(), 18) << "each layout's query belongs to the owner";
    // failures rise to the caller
    EXPECT_THROW(reinterpret_cast<PrintFn>(dlsym(m_host.handle, "ex_imprime_nota_entrada_quimbe"))(&owner, nullptr, 1),
                 rt::Exception);
}

TEST_F(ModuleShell, ConfiguredPrintRoutineIsFoundInTheModulesOwnTable)
{
    m_host.dbSync(nullptr, m_conn, nullptr);
    rt::Component owner, printer;
    struct Caso {
        const char *configurado;
        const char *layout; // nullptr: refused
    };
    // The configured name is matched without case and after trimming spaces. Names outside the
    // module's print table are refused with an exception and no print: a system function, another
    // export and the empty string.
    const Caso casos[] = {{"ex_imprime_nota_entrada_quimbe", "imprime_nota_entrada_quimbe"},
                          {" EX_IMPRESSAONOTAENTRADAVELMORA ", "ImpressaoNotaEntradaVelmora"},
                          {"dlopen", nullptr},
                          {"LibExit", nullptr},
                          {"", nullptr}};
    for (const Caso &c : casos) {
        execOk(m_conn, QStringLiteral("UPDATE morvo.config_morvo SET imprime_nota_entrada = '%1'").arg(c.configurado));
        ImpressoesRegistradas().clear();
        if (c.layout) {
            ImprimeNotaEntrada(&owner, &printer, 42);
            ASSERT_EQ(ImpressoesRegistradas().size(), 1u) << c.configurado;
            EXPECT_EQ(ImpressoesRegistradas()[0].layout, QString::fromLatin1(c.layout));
        } else {
            EXPECT_THROW(ImprimeNotaEntrada(&owner, &printer, 42), rt::Exception) << c.configurado;
            EXPECT_TRUE(ImpressoesRegistradas().empty());
        }
    }
}

TEST_F(ModuleShell, OwnConnectionRunsTheAfterConnectSteps)
{
    m_host.dbSync(nullptr, m_conn, nullptr);
    // The password comes from NE_DEMO_PASSWORD or defaults to "usuario". It travels through
    // PGPASSWORD because the parameter list carries none.
    const QByteArray senha = qgetenv("NE_DEMO_PASSWORD").isEmpty() ? QByteArray("usuario") : qgetenv("NE_DEMO_PASSWORD");
    qputenv("PGPASSWORD", senha); // libpq's usual source; the list holds no password
    struct Caso {
        const char *empresa; // nullptr: no DEFAULT COMPANY line
        const char *esperada;
    };
    // With no DEFAULT COMPANY line the company is 1, with a non-numeric value it is also 1, and
    // with "7" it is 7.
    for (const Caso &c : {Caso{nullptr, "1"}, Caso{"abc", "1"}, Caso{"7", "7"}}) {
        db::Database propria;
        propria.setDatabaseName(QStringLiteral("Propria"));
        // SERVER NAME joins the socket directory and the database name with a slash.
        rt::StringList params{QStringLiteral("SERVER NAME=") + socketDir() + QStringLiteral("/") + databaseName(),
                              QStringLiteral("USER NAME=NE_USUARIO")};
        if (c.empresa) params.add(QStringLiteral("DEFAULT COMPANY=") + QString::fromLatin1(c.empresa));
        propria.setParams(params);
        // Binds the data module's after-connect step, so a connection the module opens itself gets
        // the same setup as Database1.
        propria.afterConnect.bind(DataModule_Library.get(), &TDataModule_Library::Database1AfterConnect);
        propria.open();
        db::Result r =
            propria.execute("SELECT morvo.\"pkg_morvo$get_empresa\"()::text, current_user::text, current_setting('datestyle')");
        EXPECT_EQ(r.text(0, 0), QString::fromLatin1(c.esperada));
        EXPECT_EQ(r.text(0, 1), QStringLiteral("NE_USUARIO")) << "no SET ROLE: the user stays the session user";
        EXPECT_EQ(r.text(0, 2), QStringLiteral("ISO, DMY"));
    }
    qunsetenv("PGPASSWORD");

    // a user without the application role: refused after connecting, the connection stays open
    const QString papel = QStringLiteral("NE_SEM_PAPEL_%1").arg(QCoreApplication::applicationPid());
    execOk(conn(), QStringLiteral("CREATE ROLE \"%1\" LOGIN PASSWORD 'sem-papel'").arg(papel));
    qputenv("PGPASSWORD", "sem-papel");
    {
        db::Database propria;
        propria.setDatabaseName(QStringLiteral("Propria"));
        propria.setParams(rt::StringList{QStringLiteral("SERVER NAME=") + socketDir() + QStringLiteral("/") + databaseName(),
                                         QStringLiteral("USER NAME=") + papel});
        propria.afterConnect.bind(DataModule_Library.get(), &TDataModule_Library::Database1AfterConnect);
        // open() must throw a DatabaseError with a fixed message, leave the password out of the
        // technical text, and leave the connection connected.
        try {
            propria.open();
            ADD_FAILURE() << "a user outside the role was accepted";
        } catch (const rt::DatabaseError &e) {
            EXPECT_EQ(e.message(), QStringLiteral("O usuário não tem o papel MORVO_USER."));
            EXPECT_FALSE(e.technicalText().contains(QStringLiteral("sem-papel")));
            EXPECT_TRUE(propria.connected());
        }
    }
    qunsetenv("PGPASSWORD");
    execOk(conn(), QStringLiteral("DROP ROLE \"%1\"").arg(papel));
}

TEST_F(ModuleShell, GridLocalizerBesideTheProgram)
{
    QTemporaryDir dir;
    auto dm = std::make_unique<TDataModule_Library>(nullptr);
    // No localizer file in the directory, so the localizer stays inactive and Text returns the
    // default text it is given.
    dm->DataModuleCreate(dir.path()); // no file: built-in texts
    EXPECT_FALSE(dm->cxLocalizer->Active());
    EXPECT_EQ(dm->cxLocalizer->Text(QStringLiteral("Filtrar"), QStringLiteral("Filter")), QStringLiteral("Filter"));

    // Writes two sections. After the file is reread the localizer is active with index 1, the
    // second section counted from zero, and it returns that section's text.
    QFile f(TDataModule_Library::LocalizerFileName(dir.path()));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[English]\nFiltrar=Filter\n[Portuguese]\nFiltrar=Filtrar linhas\n");
    f.close();
    dm->DataModuleCreate(dir.path());
    EXPECT_TRUE(dm->cxLocalizer->Active());
    EXPECT_EQ(dm->cxLocalizer->LanguageIndex(), 1);
    EXPECT_EQ(dm->cxLocalizer->Text(QStringLiteral("Filtrar"), QStringLiteral("Filter")), QStringLiteral("Filtrar linhas"));

    // a file that cannot be read: its error is shown, no translation
    QTemporaryDir dir2;
    // A directory under the localizer's file name makes the read fail.
    QDir(dir2.path()).mkdir(QStringLiteral("traducaodevexpress.ini"));
    dm.reset();
    TDataModule_Library dm2(nullptr);
    // The exception handler is cleared and one answer is queued for a message containing the file
    // name; zero pending answers afterwards shows that dialog appeared.
    ui::App().OnException.clear();
    ui::App().Answer(ui::mrOk, QStringLiteral("traducaodevexpress.ini"));
    dm2.DataModuleCreate(dir2.path());
    EXPECT_FALSE(dm2.cxLocalizer->Active());
    EXPECT_EQ(ui::App().PendingAnswers(), 0u);
}
