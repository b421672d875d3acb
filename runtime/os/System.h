#pragma once
// The workstation and the program: host name, environment, libraries.
#include <QString>

namespace os {

QString hostName();
// Value of an environment variable (empty when unset).
QString environment(const QString &name);
// Whether a shared library of this name can be loaded (it is unloaded again at once).
bool libraryAvailable(const QString &name);
// Full path of the shared library (or program) that holds `address`: a module passes the address of
// one of its own functions to learn its own file. Empty when unknown.
QString moduleFile(const void *address);

} // namespace os
