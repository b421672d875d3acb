// Operating-system services: safe file names, desktop opener, lp, folders, host, libraries, settings.
#include "os/Desktop.h"
#include "os/Files.h"
#include "os/Settings.h"
#include "os/System.h"
#include "core/Exception.h"

#include <QDesktopServices>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Records what the desktop was asked to open.
class OpenRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    // Registered below as the handler for file and https URLs, so QDesktopServices hands the URL
    // here instead of to another program.
    void open(const QUrl &url) { opened << url; }
};

// Writes content to a file in dir, optionally adds the owner execute bit, and returns the full
// path.
QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &content, bool executable = false)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(content);
    f.close();
    if (executable) f.setPermissions(f.permissions() | QFile::ExeOwner);
    return path;
}

} // namespace

TEST(OsFiles, NamesFromOutsideStayInsideTheirFolder)
{
    struct Case {
        QString name;
        bool accepted;
    };
    // Only single plain names are accepted; "..pdf" passes because it is one ordinary name.
    // Refused: parent steps, "." and "..", empty, either slash, absolute paths, a drive-letter
    // prefix and a newline.
    const Case cases[] = {
        {QStringLiteral("boleto 2024-05.pdf"), true},
        {QStringLiteral("..pdf"), true},
        {QStringLiteral("../boleto.pdf"), false},
        {QStringLiteral(".."), false},
        {QStringLiteral("."), false},
        {QString(), false},
        {QStringLiteral("a/b.pdf"), false},
        {QStringLiteral("a\\..\\b.pdf"), false},
        {QStringLiteral("/etc/passwd"), false},
        {QStringLiteral("C:boleto.pdf"), false},
        {QStringLiteral("boleto\n.pdf"), false},
    };
    for (const Case &c : cases) {
        if (c.accepted) {
            // An accepted name is joined to the folder with one slash.
            EXPECT_EQ(os::pathInside(QStringLiteral("/tmp/x"), c.name), QStringLiteral("/tmp/x/") + c.name);
        } else {
            try {
                os::pathInside(QStringLiteral("/tmp/x"), c.name);
                ADD_FAILURE() << "accepted " << c.name.toStdString();
            } catch (const rt::Exception &e) {
                EXPECT_EQ(e.message(), QStringLiteral("Nome de arquivo inválido: ") + c.name);
            }
        }
    }
}

TEST(OsFiles, FoldersExistAndCopyKeepsWhatIsThere)
{
    EXPECT_TRUE(QFileInfo(os::tempFolder()).isDir());
    EXPECT_TRUE(QFileInfo(os::appDataFolder()).isDir());
    EXPECT_TRUE(os::appDataFolder().endsWith(QStringLiteral("/Korvelin")));
    EXPECT_TRUE(QFileInfo(os::commonDataFolder()).isDir());
    // The data folders are the matching specialFolder results with the application subfolder
    // appended. A code with no mapping gives an empty string.
    EXPECT_EQ(os::specialFolder(0x1A) + QStringLiteral("/Korvelin"), os::appDataFolder());
    EXPECT_EQ(os::specialFolder(0x23) + QStringLiteral("/Korvelin"), os::commonDataFolder());
    EXPECT_FALSE(os::specialFolder(0x05).isEmpty());
    EXPECT_EQ(os::specialFolder(0x25), QString()) << "the system folder has no counterpart";
    QTemporaryDir dir;
    const QString a = writeFile(dir, QStringLiteral("a.txt"), "novo");
    const QString b = writeFile(dir, QStringLiteral("b.txt"), "antigo");
    // copyFile reports true onto an existing target but leaves its content ("antigo") untouched;
    // onto a new name it creates the file.
    EXPECT_TRUE(os::copyFile(a, b));
    QFile f(b);
    f.open(QIODevice::ReadOnly);
    EXPECT_EQ(f.readAll(), QByteArray("antigo"));
    EXPECT_TRUE(os::copyFile(a, dir.filePath(QStringLiteral("c.txt"))));
    EXPECT_TRUE(os::fileExists(dir.filePath(QStringLiteral("c.txt"))));
    // fileExists is false for a directory.
    EXPECT_FALSE(os::fileExists(dir.path()));
}

TEST(OsDesktop, OpensDocumentsButNeverRunsPrograms)
{
    OpenRecorder recorder;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &recorder, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &recorder, "open");
    QTemporaryDir dir;
    QFile elf(QStringLiteral("/bin/true"));
    elf.open(QIODevice::ReadOnly);
    const QByteArray program = elf.readAll();

    struct Case {
        QString path;
        bool opens;
    };
    // Only the two documents open. Content is checked as well as the name: a shebang in a .txt
    // file and ELF bytes in a file with no execute bit are refused. Missing files, the execute
    // bit, .desktop entries and .exe names are refused too.
    const Case cases[] = {
        {writeFile(dir, QStringLiteral("nota.pdf"), "%PDF-1.4\n%%EOF\n"), true},
        {writeFile(dir, QStringLiteral("planilha.xlsx"), "PK\x03\x04"), true},
        {dir.filePath(QStringLiteral("nao-existe.pdf")), false},
        {writeFile(dir, QStringLiteral("nota2.pdf"), "%PDF-1.4\n", true), false},           // execute bit
        {writeFile(dir, QStringLiteral("leia.txt"), "#!/bin/sh\nrm -rf ~\n"), false},       // a script by content
        {writeFile(dir, QStringLiteral("atalho.desktop"), "[Desktop Entry]\nExec=x\n"), false},
        {writeFile(dir, QStringLiteral("fatura.pdf.exe"), "MZ\x90\x00"), false},
        {writeFile(dir, QStringLiteral("programa"), program), false},                        // ELF without the bit
    };
    for (const Case &c : cases) {
        recorder.opened.clear();
        // openFile returns whether it handed the file on, and refused paths never reach the
        // handler.
        EXPECT_EQ(os::openFile(c.path), c.opens) << c.path.toStdString();
        EXPECT_EQ(recorder.opened.size(), c.opens ? 1 : 0) << c.path.toStdString();
        if (c.opens) {
            EXPECT_EQ(recorder.opened.at(0), QUrl::fromLocalFile(c.path));
        }
    }

    recorder.opened.clear();
    // https and a file URL to an openable document pass. Other schemes, and a file that openFile
    // would refuse, are rejected; only the two accepted URLs reached the handler.
    EXPECT_TRUE(os::openUrl(QUrl(QStringLiteral("https://example.com/danfe?chave=1"))));
    EXPECT_FALSE(os::openUrl(QUrl(QStringLiteral("javascript:alert(1)"))));
    EXPECT_FALSE(os::openUrl(QUrl(QStringLiteral("smb://servidor/x.exe"))));
    EXPECT_FALSE(os::openUrl(QUrl::fromLocalFile(dir.filePath(QStringLiteral("leia.txt")))));
    EXPECT_TRUE(os::openUrl(QUrl::fromLocalFile(dir.filePath(QStringLiteral("nota.pdf")))));
    EXPECT_EQ(recorder.opened.size(), 2);
    // Removes the handlers so later tests get the default behaviour.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
}

TEST(OsDesktop, PrintsAFileThroughLp)
{
    QTemporaryDir bin;
    const QString log = bin.filePath(QStringLiteral("lp.log"));
    // A stand-in lp: records its arguments, fails for the printer "quebrada".
    writeFile(bin, QStringLiteral("lp"),
              QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do echo \"$a\" >> '%1'; done\n"
                             "[ \"$2\" = quebrada ] && exit 1\nexit 0\n").arg(log).toUtf8(),
              true);
    const QByteArray oldPath = qgetenv("PATH");
    // Putting the folder first in PATH makes printFile run this lp; PATH is restored once printing
    // is done.
    qputenv("PATH", bin.path().toLocal8Bit() + ':' + oldPath);
    QTemporaryDir dir;
    const QString doc = writeFile(dir, QStringLiteral("-boleto.pdf"), "%PDF-1.4\n");

    // A missing file fails before lp runs, so the log is never created.
    EXPECT_FALSE(os::printFile(dir.filePath(QStringLiteral("nao-existe.pdf"))));
    EXPECT_FALSE(QFile::exists(log)) << "lp is not called for a missing file";
    EXPECT_TRUE(os::printFile(doc, QStringLiteral("HP_Financeiro")));
    // A nonzero exit from lp makes printFile return false.
    EXPECT_FALSE(os::printFile(doc, QStringLiteral("quebrada")));
    qputenv("PATH", oldPath);

    QFile f(log);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList args = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_GE(args.size(), 3);
    // Only the first call's three lines are checked: -d, the printer and the file's full path. The
    // later call appends after them.
    EXPECT_EQ(args.mid(0, 3), (QStringList{QStringLiteral("-d"), QStringLiteral("HP_Financeiro"), doc}));
}

TEST(OsSystem, HostEnvironmentAndLibraries)
{
    EXPECT_FALSE(os::hostName().isEmpty());
    qputenv("NE_TESTE_AMBIENTE", "valor");
    EXPECT_EQ(os::environment(QStringLiteral("NE_TESTE_AMBIENTE")), QStringLiteral("valor"));
    // An unset variable gives an empty string.
    EXPECT_EQ(os::environment(QStringLiteral("NE_TESTE_AUSENTE")), QString());
    EXPECT_TRUE(os::libraryAvailable(QStringLiteral("libz.so.1")));
    EXPECT_FALSE(os::libraryAvailable(QStringLiteral("libPDFSplitMerge.so")));
    // moduleFile names the shared object that holds the given address, and gives empty for null.
    EXPECT_TRUE(os::moduleFile(reinterpret_cast<const void *>(&os::hostName)).endsWith(QStringLiteral("/libruntime.so")));
    EXPECT_EQ(os::moduleFile(nullptr), QString());
}

TEST(OsSettings, RegistryPathsWithoutCaseAcrossSessions)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("registro.ini"));
    const QString key = QStringLiteral("Software\\Korvelin\\preferencias\\NotaEntradaImportacaoXML");
    {
        // The first store closes when this scope ends; the second opens the same file as a new
        // session.
        os::SettingsStore s(file);
        EXPECT_FALSE(s.valueExists(key, QStringLiteral("caminho")));
        EXPECT_EQ(s.readString(key, QStringLiteral("caminho"), QStringLiteral("/padrao")), QStringLiteral("/padrao"));
        s.writeString(key, QStringLiteral("caminho"), QStringLiteral("/srv/xml/entrada"));
        // A value name containing "/" is kept as one name, separate from "caminho".
        s.writeString(key, QStringLiteral("caminho/backup"), QStringLiteral("/srv/xml/bkp"));
        s.writeInteger(QStringLiteral("Software\\Korvelin"), QStringLiteral("Idioma"), 2);
        s.writeBool(QStringLiteral("Software\\Korvelin"), QStringLiteral("Leitor"), true);
    }
    os::SettingsStore s(file);
    // Lookup ignores case in both key and value names and accepts a trailing backslash.
    EXPECT_EQ(s.readString(QStringLiteral("SOFTWARE\\korvelin\\Preferencias\\notaentradaimportacaoxml\\"), QStringLiteral("CAMINHO")),
              QStringLiteral("/srv/xml/entrada"));
    EXPECT_EQ(s.readString(key, QStringLiteral("caminho/backup")), QStringLiteral("/srv/xml/bkp"));
    // Forward slashes work as key separators too.
    EXPECT_EQ(s.readInteger(QStringLiteral("Software/Korvelin"), QStringLiteral("idioma")), 2);
    // A string that is not a number read as an integer gives the default, 7.
    EXPECT_EQ(s.readInteger(key, QStringLiteral("caminho"), 7), 7) << "not a number: the default";
    EXPECT_TRUE(s.readBool(QStringLiteral("Software\\Korvelin"), QStringLiteral("leitor")));
    // Deleting "caminho" removes only that value.
    s.deleteValue(key, QStringLiteral("caminho"));
    EXPECT_FALSE(s.valueExists(key, QStringLiteral("caminho")));
}

#include "OsTest.moc"
