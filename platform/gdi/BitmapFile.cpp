/*
 * Loads a picture file through Qt's image readers and turns the result into a bitmap handle.
 */
#include "platform/gdi/BitmapFile.h"

#include "platform/gdi/QtImages.h"

#include <QImage>
#include <QString>

HBITMAP LoadBitmapFile(std::u16string_view path)
{
    const QImage image(QString::fromUtf16(path.data(), static_cast<qsizetype>(path.size())));
    return bitmapFromImage(image, false);
}
