// The host program as a user starts it: options, clear one-line failures, and the session hand-off.
#include "DbFixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QImage>
#include <QTemporaryDir>
#include <QTemporaryFile>

using namespace testsupport;

namespace {

struct HostRun {
    int code;
    QString out, err;
};

// Starts the built program with the given arguments and environment, then reads the exit code and
// both streams as UTF-8. The environment defaults to the caller's whole environment, so tests that
// must not inherit connection settings pass cleanEnv() explicitly.
HostRun runHost(const QStringList &args, const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment())
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(NE_BINARY_DIR "/bin/nota-entrada"), args);
    // Waits up to 60000 ms; the result of the wait is not checked, so the code and streams are
    // read either way.
    p.waitForFinished(60000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

// Builds an environment with no libpq connection variables, no NE_CONFIG or NE_PASSWORD_FILE and
// no DISPLAY. Each test then supplies connection details only through arguments or explicit
// inserts, and Qt runs on the offscreen platform.
QProcessEnvironment cleanEnv()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *v : {"PGHOST", "PGPORT", "PGDATABASE", "PGUSER", "PGPASSWORD", "NE_CONFIG", "NE_PASSWORD_FILE", "DISPLAY"})
        env.remove(QLatin1String(v));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Every run shares one runtime directory under the temp path; it is created if absent and
    // given owner-only permissions before being set as XDG_RUNTIME_DIR.
    QString runtimeDir = QDir::tempPath() + QStringLiteral("/ne-test-runtime");
    QDir().mkpath(runtimeDir);
    QFile::setPermissions(runtimeDir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir);
    return env;
}

} // namespace

// Inherits DbTest's database fixture, which supplies socketDir(), databaseName(), conn() and
// scalar().
class HostProgram : public DbTest {};

TEST_F(HostProgram, HelpAndBadArguments)
{
    HostRun help = runHost({"--help"}, cleanEnv());
    EXPECT_EQ(help.code, 0);
    EXPECT_TRUE(help.out.contains("--password-file"));

    // Each rejected argument must end the program with exit code 2, put its message on stderr, and
    // leave exactly one newline character in stderr.
    struct Case { QStringList args; const char *message; };
    const Case cases[] = {
        {{"--password", "x"}, "a senha não é aceita na linha de comando"},
        {{"--screen", "other"}, "tela desconhecida"},
        {{"--language", "7"}, "idioma inválido"},
        {{"--bogus"}, "opção desconhecida"},
    };
    for (const Case &c : cases) {
        HostRun r = runHost(c.args, cleanEnv());
        EXPECT_EQ(r.code, 2) << c.args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.message))) << r.err.toStdString();
        EXPECT_EQ(r.err.count('\n'), 1) << "one line: " << r.err.toStdString();
    }
}

TEST_F(HostProgram, WrongPasswordIsOneClearLine)
{
    // A wrong password goes in through a temporary file. The run must exit with code 3 and a fixed
    // prefix, and the password text must never appear in stderr.
    QTemporaryFile pw;
    ASSERT_TRUE(pw.open());
    pw.write("not-the-password\n");
    pw.flush();
    HostRun r = runHost({"--host", socketDir(), "--dbname", databaseName(), "--user", "NE_USUARIO", "--password-file", pw.fileName()}, cleanEnv());
    EXPECT_EQ(r.code, 3);
    EXPECT_TRUE(r.err.startsWith("nota-entrada: não foi possível conectar ao banco:")) << r.err.toStdString();
    EXPECT_FALSE(r.err.contains("not-the-password"));
}

TEST_F(HostProgram, HandsTheSessionOverToTheModule)
{
    QTemporaryFile pw;
    ASSERT_TRUE(pw.open());
    // Takes the password from NE_DEMO_PASSWORD when it is set, otherwise "usuario"; it is written
    // with no trailing newline.
    pw.write(qgetenv("NE_DEMO_PASSWORD").isEmpty() ? "usuario" : qgetenv("NE_DEMO_PASSWORD"));
    pw.flush();
    // Host and database reach the program through PGHOST and PGDATABASE rather than options; the
    // user and the password file still go as arguments.
    QProcessEnvironment env = cleanEnv();
    env.insert("PGHOST", socketDir());
    env.insert("PGDATABASE", databaseName());
    QTemporaryDir dir;
    // The screenshot path lies in a temporary directory. Success means exit code 0 and "imagem
    // gravada" on stdout.
    HostRun r = runHost({"--user", "NE_USUARIO", "--password-file", pw.fileName(), "--screen", "classic", "--screenshot",
                         dir.path() + QStringLiteral("/classica.png")}, env);
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("imagem gravada"))) << r.out.toStdString() << r.err.toStdString();
}

// The unified screen opens through its export on the demo rows: the picture is taken from the open
// window, the session rows are consumed and no password was ever written.
TEST_F(HostProgram, OpensTheUnifiedScreenOnTheDemoDatabase)
{
    QTemporaryFile pw;
    ASSERT_TRUE(pw.open());
    pw.write(qgetenv("NE_DEMO_PASSWORD").isEmpty() ? "usuario" : qgetenv("NE_DEMO_PASSWORD"));
    pw.flush();
    QTemporaryDir dir;
    const QString png = dir.path() + QStringLiteral("/tela.png");
    QProcessEnvironment env = cleanEnv();
    env.insert("PGHOST", socketDir());
    env.insert("PGDATABASE", databaseName());
    HostRun r = runHost({"--user", "NE_USUARIO", "--password-file", pw.fileName(), "--screen", "unified", "--screenshot", png}, env);
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("imagem gravada"))) << r.out.toStdString() << r.err.toStdString();
    // Reading the file back proves a real image was written, and a width of at least 700 pixels is
    // taken as the list's window.
    QImage img(png);
    ASSERT_FALSE(img.isNull());
    EXPECT_GE(img.width(), 700) << "the list's window";
    // After the run no rows remain in morvo_session_rows, so the module consumed the session
    // hand-off.
    EXPECT_EQ(scalar(conn(), "SELECT count(*) FROM morvo.morvo_session_rows"), "0");
}
