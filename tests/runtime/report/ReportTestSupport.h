#pragma once
// Helpers of the report tests: run a poppler tool on a PDF, a temporary folder, a sample listing.
#include "report/Report.h"

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

namespace reporttest {

// Output of a command (stdout), empty when it could not run.
inline QString run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

inline int pdfPages(const QString &pdf)
{
    const QString info = run(QStringLiteral("pdfinfo"), {pdf});
    for (const QString &line : info.split(u'\n'))
        if (line.startsWith(QLatin1String("Pages:"))) return line.mid(6).trimmed().toInt();
    return -1;
}

inline QString pdfText(const QString &pdf, int page = 0)
{
    QStringList args{QStringLiteral("-layout")};
    if (page > 0) args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    args << pdf << QStringLiteral("-");
    return run(QStringLiteral("pdftotext"), args);
}

// Rows of a sales listing: region, customer, amount; `perRegion` rows in each of the regions.
inline std::unique_ptr<report::TableRows> salesRows(const QStringList &regions, int perRegion)
{
    auto rows = std::make_unique<report::TableRows>();
    rows->addColumn(QStringLiteral("REGIAO"), report::FieldKind::Text, QStringLiteral("Região"));
    rows->addColumn(QStringLiteral("CLIENTE"), report::FieldKind::Text, QStringLiteral("Cliente"));
    rows->addColumn(QStringLiteral("VALOR"), report::FieldKind::Float, QStringLiteral("Valor"));
    int n = 0;
    for (const QString &region : regions)
        for (int i = 1; i <= perRegion; ++i, ++n)
            rows->addRow({region, QStringLiteral("Cliente %1").arg(n + 1, 3, 10, QChar(u'0')), 1000.25 + i});
    return rows;
}

} // namespace reporttest
