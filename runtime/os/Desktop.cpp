/*
 * Hands files and addresses to the desktop's default handler after refusing anything runnable, and
 * prints through the lp command. openUrl routes file addresses through openFile, and openFile
 * refuses whatever isExecutableFile accepts.
 */
#include "os/Desktop.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>

namespace os {

bool isExecutableFile(const QString &path)
{
    const QFileInfo info(path);
    if (info.isDir()) return false;
    // The execute permission alone is enough, whatever the content.
    if (info.isExecutable()) return true;
    static const char *const runnable[] = {
        "application/x-executable",        "application/x-sharedlib",       "application/x-pie-executable",
        "application/x-shellscript",       "application/x-desktop",         "application/x-ms-dos-executable",
        "application/x-msdownload",        "application/x-msi",             "application/x-ms-shortcut",
        "application/vnd.microsoft.portable-executable", "application/x-bat", "application/x-java-archive",
        "application/x-perl",              "text/x-python",                 "text/x-python3",
        "application/x-executable-script", "application/x-csh",             "application/x-powershell",
        "text/vbscript",                   "application/x-desktop-entry",   "application/x-appimage",
        "application/vnd.appimage",        "application/x-deb",             "application/x-rpm",
    };
    QMimeDatabase db;
    // Both content sniffing and the extension are checked; either one matching counts. inherits
    // also accepts subtypes of the listed types.
    for (const QMimeType &type : {db.mimeTypeForFile(info, QMimeDatabase::MatchContent),
                                  db.mimeTypeForFile(info, QMimeDatabase::MatchExtension)})
        for (const char *kind : runnable)
            if (type.inherits(QString::fromLatin1(kind))) return true;
    return false;
}

bool openFile(const QString &path)
{
    const QFileInfo info(path);
    // Missing files are refused before the desktop sees them.
    if (!info.exists() || isExecutableFile(path)) return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath()));
}

bool openUrl(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    // A file: address is checked as a local path through openFile.
    if (scheme == u"file") return openFile(url.toLocalFile());
    // Any other scheme, such as ftp, returns false without reaching the desktop.
    if (scheme != u"http" && scheme != u"https" && scheme != u"mailto") return false;
    return QDesktopServices::openUrl(url);
}

bool printFile(const QString &path, const QString &printer)
{
    const QFileInfo info(path);
    if (!info.isFile()) return false;
    // No lp on PATH means printing is reported as failed.
    const QString lp = QStandardPaths::findExecutable(QStringLiteral("lp"));
    if (lp.isEmpty()) return false;
    QStringList args;
    if (!printer.isEmpty()) args << QStringLiteral("-d") << printer;
    args << info.absoluteFilePath(); // absolute: never read as an option
    QProcess p;
    p.start(lp, args);
    // Waits at most 60000 ms; a timeout, a crash or a nonzero exit code all give false.
    return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

} // namespace os
