/*
 * Workstation folders and file-name checks. isPlainFileName rejects any name that could leave its
 * folder, and pathInside builds a path only from such a name. appDataFolder and commonDataFolder
 * create the product folder under the generic data locations, and specialFolder maps shell folder
 * numbers onto these.
 */
#include "os/Files.h"

#include "core/Exception.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace os {

namespace {
// Subfolder of the product inside each data location.
const QString ProductFolder = QStringLiteral("Korvelin");
}

bool isPlainFileName(const QString &name)
{
    if (name.isEmpty() || name == u"." || name == u"..") return false;
    // Both separator kinds are rejected, as are control characters below 0x20 and DEL.
    for (QChar c : name)
        if (c == u'/' || c == u'\\' || c.unicode() < 0x20 || c.unicode() == 0x7f) return false;
    // "C:" would name a drive on the systems these names were written for.
    return !(name.size() >= 2 && name.at(1) == u':');
}

QString pathInside(const QString &folder, const QString &name)
{
    if (!isPlainFileName(name)) throw rt::Exception(QStringLiteral("Nome de arquivo inválido: %1").arg(name));
    return QDir(folder).filePath(name);
}

QString tempFolder() { return QDir::tempPath(); }

QString appDataFolder()
{
    // Falls back to ~/.local/share when Qt reports no writable location.
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty()) base = QDir::homePath() + QStringLiteral("/.local/share");
    const QString dir = QDir(base).filePath(ProductFolder);
    QDir().mkpath(dir);
    return dir;
}

QString commonDataFolder()
{
    const QStringList dirs = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
    // Index 0 is skipped because Qt lists the per-user writable location first. Without a usable
    // shared folder the per-user one is returned.
    for (int i = dirs.size() - 1; i >= 1; --i) { // the last ones are the shared system folders
        const QString dir = QDir(dirs.at(i)).filePath(ProductFolder);
        if (QDir().mkpath(dir) && QFileInfo(dir).isWritable()) return dir;
    }
    return appDataFolder();
}

QString specialFolder(int id)
{
    switch (id) {
    case 0x00:
    case 0x10: return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    case 0x05: return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    case 0x1A:
    // The parent of the product folder, that is, the data location itself.
    case 0x1C: return QFileInfo(appDataFolder()).path();
    case 0x23: return QFileInfo(commonDataFolder()).path();
    case 0x27: return QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    default: return QString();
    }
}

bool fileExists(const QString &path) { return QFileInfo(path).isFile(); }

bool copyFile(const QString &from, const QString &to, bool overwrite)
{
    if (QFileInfo::exists(to)) {
        // With overwrite false an existing target counts as success and is left untouched.
        if (!overwrite) return true;
        // Removed first because QFile::copy does not replace an existing file.
        QFile::remove(to);
    }
    return QFile::copy(from, to);
}

} // namespace os
