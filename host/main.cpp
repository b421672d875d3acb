// nota-entrada: the host program. It stands in for the product's host application: it opens the
// PostgreSQL connection, leaves the session rows for the module, loads libnota_entrada.so, hands the
// connection over with DBSync, opens the screen that was asked for and calls LibExit before unloading.
#include "HostSettings.h"
#include "db/Session.h"
#include "core/Exception.h"
#include "module/Exports.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QWidget>

#include <dlfcn.h>
#include <cstdio>
#include <ctime>
#include <unistd.h>

namespace {

// Prints one prefixed line on stderr and returns the code, so a caller can write return fail(...).
// main uses 2 for argument and password-file errors, 3 for database setup, 4 for loading the
// module and 5 when the module throws.
int fail(int code, const QString &line)
{
    std::fprintf(stderr, "nota-entrada: %s\n", line.toUtf8().constData());
    return code;
}

// Returns an empty string and sets error when the file cannot be opened; the caller checks error,
// not the result, so an empty file still counts as success.
QString readPasswordFile(const QString &path, QString &error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("não foi possível ler o arquivo de senha %1").arg(path);
        return {};
    }
    QByteArray data = f.readAll();
    while (data.endsWith('\n') || data.endsWith('\r')) data.chop(1);
    return QString::fromUtf8(data);
}

// Sends every value as a text parameter (no types, lengths or formats). Both command and row
// results count as success, and the result is always freed.
bool exec(PGconn *conn, const char *sql, const std::vector<QByteArray> &values, QString &error)
{
    std::vector<const char *> params;
    for (const QByteArray &v : values) params.push_back(v.constData());
    PGresult *r = PQexecParams(conn, sql, int(params.size()), nullptr, params.data(), nullptr, nullptr, 0);
    bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
    if (!ok) error = QString::fromUtf8(PQresultErrorMessage(r)).trimmed();
    PQclear(r);
    return ok;
}

// The rows the module reads and deletes in DBSync, in order. The view morvo.morvo_session shows each
// database session its own rows only. No password row: the module's own connections take the password
// from libpq's usual sources, so the secret never lands in a table.
bool writeSessionRows(PGconn *conn, const HostSettings &s, QString &error)
{
    // Clears the earlier rows first, so a rerun on the same session does not leave duplicates.
    if (!exec(conn, "DELETE FROM morvo.morvo_session", {}, error)) return false;
    // Without --host, the server name falls back to the host libpq actually connected to.
    const QString server = s.host.isEmpty() ? QString::fromUtf8(PQhost(conn)) : s.host;
    const std::pair<const char *, QString> rows[] = {
        {"USER NAME", QString::fromUtf8(PQuser(conn)).toUpper()},
        {"SERVER NAME", server + QLatin1Char(':') + QString::fromUtf8(PQport(conn)) + QLatin1Char('/') + QString::fromUtf8(PQdb(conn))},
        {"DEFAULT COMPANY", s.company},
        {"LANGUAGE", s.language},
    };
    // The position is stored in n_value (1 to 4), and each name gets the "*BDE*" prefix.
    int order = 1;
    for (const auto &[name, value] : rows) {
        if (!exec(conn, "INSERT INTO morvo.morvo_session (name, c_value, n_value) VALUES ($1, $2, $3)",
                  {QByteArray("*BDE*") + name, value.toUtf8(), QByteArray::number(order++)}, error))
            return false;
    }
    return true;
}

void armScreenshot(const QString &path, int delayMs)
{
    // After the delay, grabs the active window, or else the last visible top-level widget. Whether
    // or not the save works, it closes and hides every window and ends the event loop with code 0.
    QTimer::singleShot(delayMs, [path]() {
        QWidget *w = QApplication::activeWindow();
        if (!w) {
            for (QWidget *t : QApplication::topLevelWidgets())
                if (t->isVisible()) w = t;
        }
        if (w && w->grab().save(path)) std::printf("nota-entrada: imagem gravada em %s\n", path.toUtf8().constData());
        else std::fprintf(stderr, "nota-entrada: nenhuma janela visível para a imagem\n");
        QApplication::closeAllWindows();
        for (QWidget *t : QApplication::topLevelWidgets()) t->hide();
        QApplication::exit(0);
    });
}

} // namespace

int main(int argc, char **argv)
{
    QStringList args;
    for (int i = 0; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
    QString error;
    auto settings = parseHostSettings(args, error);
    // Exit code 2 for any argument error.
    if (!settings) return fail(2, error);
    if (settings->help) {
        std::fputs(hostUsage().toUtf8().constData(), stdout);
        return 0;
    }
    // Falls back to the offscreen platform only when no display and no platform is set; this must
    // happen before QApplication is built, since that is when the platform is chosen.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        std::fprintf(stderr, "nota-entrada: sem display; a janela roda fora da tela (use ./run, que abre em Xvfb, ou --screenshot)\n");
    }

    // the workstation clock reads in the installation's zone, as the server's SYSDATE does (the screens
    // compare the two)
    if (!qEnvironmentVariableIsSet("TZ")) {
        // tzset makes the C library's local-time functions pick up the new TZ, and this is done
        // before QApplication exists.
        qputenv("TZ", db::installationTimeZone().toUtf8());
        tzset();
    }
    QApplication app(argc, argv);

    QString password;
    if (!settings->passwordFile.isEmpty()) {
        password = readPasswordFile(settings->passwordFile, error);
        // Checks error rather than the password, since an empty password file is valid.
        if (!error.isEmpty()) return fail(2, error);
    }
    QByteArray host = settings->host.toUtf8(), port = settings->port.toUtf8(), dbname = settings->dbname.toUtf8(),
               user = settings->user.toUtf8(), pass = password.toUtf8();
    std::vector<const char *> keys, values;
    // Empty values are left out, so libpq falls back to its usual environment variables and
    // defaults. The pointers refer to the QByteArrays above, which must outlive PQconnectdbParams.
    auto addParam = [&](const char *k, const QByteArray &v) { if (!v.isEmpty()) { keys.push_back(k); values.push_back(v.constData()); } };
    addParam("host", host);
    addParam("port", port);
    addParam("dbname", dbname);
    addParam("user", user);
    addParam("password", pass);
    keys.push_back("application_name");
    values.push_back("nota-entrada");
    // libpq reads the key and value arrays up to these null terminators.
    keys.push_back(nullptr);
    values.push_back(nullptr);
    PGconn *conn = PQconnectdbParams(keys.data(), values.data(), 0);
    // Overwrites both copies of the password once the connection attempt is done.
    pass.fill('\0');
    password.fill(QLatin1Char('\0'));
    if (PQstatus(conn) != CONNECTION_OK) {
        // Keeps only the first line of libpq's error message.
        QString msg = QString::fromUtf8(PQerrorMessage(conn)).trimmed().split(QLatin1Char('\n')).first();
        PQfinish(conn);
        return fail(3, QStringLiteral("não foi possível conectar ao banco: %1").arg(msg));
    }
    try {
        // A session setting the server refuses surfaces as an rt::Exception; the connection is
        // closed before exit code 3.
        db::configureConnection(conn);
    } catch (const rt::Exception &e) {
        PQfinish(conn);
        return fail(3, QStringLiteral("a conexão recusou as configurações de sessão: %1").arg(e.message()));
    }
    if (!writeSessionRows(conn, *settings, error)) {
        PQfinish(conn);
        return fail(3, QStringLiteral("não foi possível gravar as linhas de sessão: %1").arg(error));
    }

    QString modulePath = qEnvironmentVariable("NE_MODULE");
    if (modulePath.isEmpty())
        modulePath = QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absolutePath() + QStringLiteral("/libnota_entrada.so");
    // RTLD_NOW resolves every symbol at load time, so an unresolved dependency fails here and not
    // later in a call.
    void *module = dlopen(modulePath.toUtf8().constData(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        PQfinish(conn);
        return fail(4, QStringLiteral("não foi possível carregar o módulo %1: %2").arg(modulePath, QString::fromUtf8(dlerror())));
    }
    auto dbSync = reinterpret_cast<DBSyncFn>(dlsym(module, "DBSync"));
    auto libExit = reinterpret_cast<LibExitFn>(dlsym(module, "LibExit"));
    // parseHostSettings allows only "unified" or "classic", so any value other than "classic"
    // picks the unified export.
    const char *screenExport = settings->screen == QLatin1String("classic") ? "executa_nota_entrada" : "Ex_F_Nota_Entrada_Novo";
    auto screen = reinterpret_cast<ScreenFn>(dlsym(module, screenExport));
    // A missing screen export is not fatal here: DBSync still runs and LibExit is still called
    // further down, ending with code 4.
    if (!dbSync || !libExit) {
        dlclose(module);
        PQfinish(conn);
        return fail(4, QStringLiteral("o módulo %1 não exporta DBSync e LibExit").arg(modulePath));
    }

    int rc = 0;
    try {
        // Hands over the connection after writeSessionRows has stored the session rows.
        dbSync(nullptr, conn, nullptr);
        if (!screen) {
            rc = 4;
            std::fprintf(stderr, "nota-entrada: o módulo não exporta a tela %s (%s)\n", settings->screen.toUtf8().constData(),
                         screenExport);
        } else {
            // The timer is armed before the screen opens; it fires only while an event loop is
            // running.
            if (!settings->screenshot.isEmpty()) armScreenshot(settings->screenshot, settings->screenshotDelayMs);
            screen(nullptr, true);
        }
    } catch (const rt::Exception &e) {
        // Only the first line of the message is reported, with exit code 5.
        rc = fail(5, QStringLiteral("o módulo falhou: %1").arg(e.message().split(QLatin1Char('\n')).first()));
    } catch (const std::exception &e) {
        rc = fail(5, QStringLiteral("o módulo falhou: %1").arg(QString::fromUtf8(e.what()).split(QLatin1Char('\n')).first()));
    }
    // the module frees everything of its own before it is unloaded; the connection stays ours
    libExit();
    dlclose(module);
    PQfinish(conn);
    return rc;
}
