/*
 * Copies pixels between Qt images and objects in the GDI handle table. Images going in are
 * converted to one fixed format, wrapped in a bitmap or icon and registered for a handle; handles
 * coming back are looked up by kind, so a wrong or unknown one yields a null image.
 */
#include "platform/gdi/QtImages.h"

#include "platform/gdi/GdiBitmap.h"
#include "platform/gdi/GdiHandleTable.h"

#include <QPainter>

HBITMAP bitmapFromImage(const QImage& image, bool dibSection)
{
    if (image.isNull())
        return nullptr;
    std::shared_ptr<GdiBitmap> bitmap;
    // The negative height asks for top-down rows, the order QImage uses.
    if (dibSection)
        bitmap = GdiBitmap::dibSection(DibCodec::formatFor(image.width(), -image.height(), 32));
    else
        bitmap = std::make_shared<GdiBitmap>(image.width(), image.height(), false);
    auto& pixels = bitmap->image();
    {
        // Source mode replaces the pixels instead of blending them, and the block ends the painter
        // before the bitmap is told of the change.
        QPainter painter(&pixels);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(0, 0, image.convertToFormat(QImage::Format_RGB32));
    }
    bitmap->imageChanged();
    return handleCast<HBITMAP>(GdiHandleTable::instance().add(std::move(bitmap)));
}

namespace {

std::shared_ptr<GdiIcon> iconObject(const QImage& image)
{
    if (image.isNull())
        return nullptr;
    return std::make_shared<GdiIcon>(image.convertToFormat(QImage::Format_ARGB32));
}

} // namespace

HICON iconFromImage(const QImage& image)
{
    auto icon = iconObject(image);
    return icon ? handleCast<HICON>(GdiHandleTable::instance().add(std::move(icon))) : nullptr;
}

HICON sharedIconFromImage(const QImage& image)
{
    auto icon = iconObject(image);
    if (!icon)
        return nullptr;
    icon->m_stock = true;
    return handleCast<HICON>(GdiHandleTable::instance().add(std::move(icon)));
}

QImage imageOfIcon(HICON icon)
{
    auto found = GdiHandleTable::instance().findAs<GdiIcon>(icon, GdiKind::Icon);
    return found ? found->m_image : QImage();
}

QImage imageOfBitmap(HBITMAP bitmap)
{
    auto found = GdiHandleTable::instance().findAs<GdiBitmap>(bitmap, GdiKind::Bitmap);
    // A deep copy, so later drawing on the bitmap does not show in the returned image.
    return found ? found->image().copy() : QImage();
}
