#pragma once
// PDF merge: the pages of several PDF files, in order, into one file.
#include <QString>
#include <QStringList>

namespace os {

// The merge operation itself: `joinedNames` are the input files joined by "|", in order; the result
// is written to `outputPath`. Raises rt::Exception naming the file that could not be read or written.
void mergePdfs(const QString &joinedNames, const QString &outputPath);
// Merges the files (in list order) into `outputName` inside the user's temporary folder and returns its path.
// `outputName` must be a plain file name (see pathInside).
QString joinPdfs(const QStringList &inputs, const QString &outputName);

} // namespace os
