#pragma once
// Folders and file names of the workstation.
// pathInside() is the one way to turn a name that came from the database, a document or a peer into a
// path: the name must be a plain file name, so nothing is ever written outside the folder meant for it.
#include <QString>

namespace os {

// `folder` joined with `name` when `name` is a plain file name (no folder part, not "." or "..", no
// control characters, not empty); otherwise raises rt::Exception "Nome de arquivo inválido: <name>".
QString pathInside(const QString &folder, const QString &name);
bool isPlainFileName(const QString &name);

// The user's temporary folder (TMPDIR, else /tmp).
QString tempFolder();
// The user's application-data folder of the product (created when missing).
QString appDataFolder();
// The application-data folder shared by every user of the workstation, the per-user one when the
// shared one cannot be created.
QString commonDataFolder();

// A special folder by the shell's folder number (0 desktop, 5 documents, 0x10 desktop folder, 0x1A and
// 0x1C application data, 0x23 shared application data, 0x27 pictures); empty for any other number.
QString specialFolder(int id);

bool fileExists(const QString &path);
// Copies a file; `overwrite` false keeps a file already there (and returns true).
bool copyFile(const QString &from, const QString &to, bool overwrite = false);

} // namespace os
