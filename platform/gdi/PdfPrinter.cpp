/*
 * Prints into a PDF file: PdfPrinter picks the path and makes a backend, which draws through a
 * PdfDocument into an AtomicFile. begin must succeed before pages are started, since it creates
 * the file and the document. end commits the file only after the PDF was written without error;
 * otherwise, and on abort, the file is discarded.
 */
#include "platform/gdi/PdfPrinter.h"

#include "platform/com/AtomicFile.h"
#include "platform/com/WindowsError.h"
#include "platform/gdi/PdfDocument.h"
#include "platform/gdi/PrintFailure.h"
#include "platform/gdi/PrintSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

constexpr int kPdfDpi = 600;
constexpr qsizetype kLongestName = 120;

// The last part of a document name that may be a path, without the characters file systems
// refuse or that would climb out of the folder.
QString safeName(const QString& document)
{
    // Both kinds of slash separate, so "C:\work\a:b.pdf" ends up as "a_b".
    auto name = document.section(QRegularExpression(QStringLiteral("[/\\\\]")), -1);
    QString safe;
    for (auto c : name)
        safe += (c.unicode() < 0x20 || QStringLiteral(":*?\"<>|").contains(c)) ? QChar(u'_') : c;
    // Leading dots go, so ".." becomes empty and takes the fallback name.
    while (safe.startsWith(u'.') || safe.startsWith(u' '))
        safe.remove(0, 1);
    safe = safe.left(kLongestName).trimmed();
    // fileFor adds the extension, which would otherwise appear twice.
    if (safe.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        safe.chop(4);
    return safe.isEmpty() ? QStringLiteral("Document") : safe;
}

class PdfBackend : public PrintBackend {
public:
    PdfBackend(const PageFormat& format, QString document, const QString& path)
        : m_format(format), m_document(std::move(document)), m_path(path), m_file(QFile::encodeName(path).toStdString())
    {
    }

    bool begin() override
    {
        QDir().mkpath(QFileInfo(m_path).absolutePath());
        if (const int error = m_file.create())
            return fail(error);
        // Needs the descriptor, so the file has to be created first.
        m_pdf = std::make_unique<PdfDocument>(m_format, m_document, m_file.descriptor());
        return true;
    }

    QPainter* startPage() override { return m_pdf->startPage(); }

    // Nothing to do: the next startPage or end closes the page.
    bool endPage() override { return true; }

    bool end() override
    {
        // A document without pages leaves no file.
        if (!m_pdf->hasPages()) {
            abort();
            return true;
        }
        int error = m_pdf->finish();
        // Committed only when every write succeeded, so a cut-off PDF is never put in place.
        if (!error)
            error = m_file.commit();
        if (!error)
            return true;
        m_file.discard();
        return fail(error);
    }

    void abort() override
    {
        m_pdf->abandon();
        m_file.discard();
    }

private:
    bool fail(int error) { return ReportPrintFailure({m_path.toStdU16String(), WindowsErrorOf(error), {}}); }

    PageFormat m_format;
    QString m_document;
    QString m_path;
    AtomicFile m_file;
    // Declared after m_file so that it is destroyed first: its destructor may still write to the
    // descriptor.
    std::unique_ptr<PdfDocument> m_pdf;
};

} // namespace

PageFormat PdfPrinter::defaultFormat() const
{
    PageFormat format;
    format.m_dpi = kPdfDpi;
    return format;
}

// Numbers the name until it is free: "Report.pdf", then "Report (2).pdf", "Report (3).pdf".
QString PdfPrinter::fileFor(const QString& folder, const QString& document)
{
    QDir dir(folder);
    auto base = safeName(document);
    auto path = dir.filePath(base + QStringLiteral(".pdf"));
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = dir.filePath(QStringLiteral("%1 (%2).pdf").arg(base).arg(n));
    return path;
}

std::unique_ptr<PrintBackend> PdfPrinter::backend(const PageFormat& format, const QString& document,
                                                  const QString& output)
{
    // An output path given by the caller is used as it stands, without the numbering, even if that
    // file exists.
    auto path = output.isEmpty() ? fileFor(PrintSettings::pdfFolder(), document) : output;
    return std::make_unique<PdfBackend>(format, document, path);
}
