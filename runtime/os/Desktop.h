#pragma once
// The desktop's programs: open a file or an address with the program the user chose for it, print a
// file through CUPS. Opening never runs a program: executables, scripts, launchers and libraries are
// refused, and only web, mail and file addresses are handed to the desktop.
#include <QString>
#include <QUrl>

namespace os {

// False when the file does not exist or may run code (see isExecutableFile), or the desktop refuses it.
bool openFile(const QString &path);
// http, https and mailto go to the desktop; file addresses go through openFile; anything else is refused.
bool openUrl(const QUrl &url);
// Sends the file to `lp` (the default printer, or `printer`); false when the file does not exist or
// lp fails. lp is looked up on PATH.
bool printFile(const QString &path, const QString &printer = {});

// Whether the desktop could run the file rather than show it: the execute permission, or a program,
// script, launcher or library by its content or name.
bool isExecutableFile(const QString &path);

} // namespace os
