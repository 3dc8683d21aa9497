#include "platform/gdi/PdfPrinter.h"

#include "platform/gdi/PrintSettings.h"
#include "platform/win/WinApi.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSaveFile>

namespace {

constexpr int kPdfDpi = 600;
constexpr qsizetype kLongestName = 120;

// The last part of a document name that may be a path, without the characters file systems
// refuse or that would climb out of the folder.
QString safeName(const QString& document)
{
    auto name = document.section(QRegularExpression(QStringLiteral("[/\\\\]")), -1);
    QString safe;
    for (auto c : name)
        safe += (c.unicode() < 0x20 || QStringLiteral(":*?\"<>|").contains(c)) ? QChar(u'_') : c;
    while (safe.startsWith(u'.') || safe.startsWith(u' '))
        safe.remove(0, 1);
    safe = safe.left(kLongestName).trimmed();
    if (safe.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        safe.chop(4);
    return safe.isEmpty() ? QStringLiteral("Document") : safe;
}

class PdfBackend : public PrintBackend {
public:
    PdfBackend(const PageFormat& format, QString document, QString path)
        : m_format(format), m_document(std::move(document)), m_file(path)
    {
    }

    bool begin() override
    {
        QDir().mkpath(QFileInfo(m_file.fileName()).absolutePath());
        if (!m_file.open(QIODevice::WriteOnly)) {
            SetLastError(ERROR_PATH_NOT_FOUND);
            return false;
        }
        m_writer = std::make_unique<QPdfWriter>(&m_file);
        m_writer->setResolution(m_format.m_dpi);
        m_writer->setPageLayout(m_format.layout());
        m_writer->setTitle(m_document);
        m_writer->setCreator(QStringLiteral("DUVE"));
        return true;
    }

    QPainter* startPage() override
    {
        if (!m_painter.isActive())
            return m_painter.begin(m_writer.get()) ? &m_painter : nullptr;
        return m_writer->newPage() ? &m_painter : nullptr;
    }

    bool endPage() override { return true; }

    bool end() override
    {
        // A document without pages leaves no file.
        if (!m_painter.isActive()) {
            m_file.cancelWriting();
            return true;
        }
        m_painter.end();
        if (m_file.commit())
            return true;
        SetLastError(ERROR_WRITE_FAULT);
        return false;
    }

    void abort() override
    {
        if (m_painter.isActive())
            m_painter.end();
        m_file.cancelWriting();
    }

private:
    PageFormat m_format;
    QString m_document;
    QSaveFile m_file;
    std::unique_ptr<QPdfWriter> m_writer;
    QPainter m_painter;
};

} // namespace

PageFormat PdfPrinter::defaultFormat() const
{
    PageFormat format;
    format.m_dpi = kPdfDpi;
    return format;
}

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
    auto path = output.isEmpty() ? fileFor(PrintSettings::pdfFolder(), document) : output;
    return std::make_unique<PdfBackend>(format, document, path);
}
