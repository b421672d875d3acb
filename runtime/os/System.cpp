/*
 * Small queries about the host and the running program: host name, environment variables, whether
 * a library loads, and which loaded module contains a given address (through dladdr).
 */
#include "os/System.h"

#include <QFileInfo>
#include <QLibrary>
#include <QSysInfo>

#include <dlfcn.h>

namespace os {

QString hostName() { return QSysInfo::machineHostName(); }

QString environment(const QString &name) { return qEnvironmentVariable(name.toLocal8Bit().constData()); }

bool libraryAvailable(const QString &name)
{
    QLibrary lib(name);
    const bool ok = lib.load();
    // The probe unloads only what it loaded, so the library stays as it was before the call.
    if (ok) lib.unload();
    return ok;
}

QString moduleFile(const void *address)
{
    Dl_info info{};
    // A null address, a dladdr failure or a missing file name all give an empty string.
    if (!address || dladdr(address, &info) == 0 || !info.dli_fname) return QString();
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absoluteFilePath();
}

} // namespace os
