#include "os/PdfMerge.h"

#include "core/Exception.h"
#include "os/Files.h"

#define POINTERHOLDER_TRANSITION 4 // no use of the old pointer type
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <memory>
#include <vector>

namespace os {

namespace {

void mergeFiles(const QStringList &inputs, const QString &outputPath)
{
    if (inputs.isEmpty()) throw rt::Exception(QStringLiteral("Nenhum arquivo PDF para juntar"));
    QString current;
    try {
        QPDF out;
        out.emptyPDF();
        QPDFPageDocumentHelper outPages(out);
        std::vector<std::unique_ptr<QPDF>> sources; // pages are copied when the output is written
        for (const QString &input : inputs) {
            current = input;
            auto pdf = std::make_unique<QPDF>();
            pdf->processFile(input.toLocal8Bit().constData());
            for (QPDFPageObjectHelper &page : QPDFPageDocumentHelper(*pdf).getAllPages()) outPages.addPage(page, false);
            sources.push_back(std::move(pdf));
        }
        current = outputPath;
        QPDFWriter writer(out, outputPath.toLocal8Bit().constData());
        writer.write();
    } catch (const std::exception &e) {
        throw rt::Exception(QStringLiteral("Erro ao juntar PDFs (%1): %2").arg(current, QString::fromLocal8Bit(e.what())));
    }
}

} // namespace

void mergePdfs(const QString &joinedNames, const QString &outputPath)
{
    mergeFiles(joinedNames.split(u'|', Qt::SkipEmptyParts), outputPath);
}

QString joinPdfs(const QStringList &inputs, const QString &outputName)
{
    const QString output = pathInside(tempFolder(), outputName);
    // The list goes through as it is: a "|" inside a file name would split it when joined.
    mergeFiles(inputs, output);
    return output;
}

} // namespace os
