/*
 * Reads the cells of an exported XLSX file without a spreadsheet library. unzipEntry pipes one
 * archive entry through the external unzip tool, and readSheet parses the shared-string table and
 * the first worksheet with pugixml into a map from a reference such as "B2" to its text. If unzip
 * fails, is missing or runs past 30 seconds, the entries are empty and so is the map.
 */
#pragma once
// Reading back a written XLSX file through the unzip tool (an empty result when it is not installed).
#include <QByteArray>
#include <QProcess>
#include <QString>
#include <map>
#include <pugixml.hpp>
#include <vector>

inline QByteArray unzipEntry(const QString &zip, const QString &entry)
{
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), zip, entry});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return {};
    return p.readAllStandardOutput();
}

// Texts of the first sheet's cells by reference.
inline std::map<QString, QString> readSheet(const QString &xlsx)
{
    pugi::xml_document strings, sheet;
    const QByteArray ss = unzipEntry(xlsx, QStringLiteral("xl/sharedStrings.xml"));
    const QByteArray sh = unzipEntry(xlsx, QStringLiteral("xl/worksheets/sheet1.xml"));
    strings.load_buffer(ss.constData(), size_t(ss.size()));
    sheet.load_buffer(sh.constData(), size_t(sh.size()));
    std::vector<QString> shared;
    for (pugi::xml_node si : strings.child("sst").children("si"))
        shared.push_back(QString::fromUtf8(si.child("t").text().get()));
    std::map<QString, QString> cells;
    for (pugi::xml_node row : sheet.child("worksheet").child("sheetData").children("row"))
        for (pugi::xml_node c : row.children("c")) {
            QString v = QString::fromUtf8(c.child("v").text().get());
            // A cell typed "s" holds an index into the shared strings, so v "0" becomes the first
            // si text. Other cells keep their raw v text.
            if (QLatin1String(c.attribute("t").value()) == QLatin1String("s")) v = shared.at(size_t(v.toInt()));
            cells[QString::fromUtf8(c.attribute("r").value())] = v;
        }
    return cells;
}
