/*
 * Keeps same-sized pictures in a vector and draws them by index, each stored either as an icon or
 * as a bitmap with an optional transparent colour. The ImageList_* functions turn a handle into a
 * list through ImageList::from, which looks it up in a set of live lists, and then call the method
 * that does the work. ImageList_Create enters a list in that set and ImageList_Destroy takes it
 * out before deleting it. The list owns its stored bitmaps and icons and frees them in release.
 */
#include "platform/controls/ImageList.h"

#include "platform/controls/ControlsApi.h"

#include <mutex>
#include <set>

namespace {

// Guards the set of live lists, not the images inside a list.
std::mutex g_imageListMutex;
std::set<const ImageList*>& liveLists()
{
    // A local static is built at the first call, so the set exists whatever the start-up order of
    // other static objects.
    static std::set<const ImageList*> lists;
    return lists;
}

HBITMAP makeBitmap(int width, int height)
{
    BITMAPINFO info{};
    info.bmiHeader.biWidth = width;
    // The negative height makes the rows run from the top down.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    return CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
}

} // namespace

ImageList::~ImageList()
{
    for (auto& image : m_images)
        release(image);
}

void ImageList::release(Image& image)
{
    if (image.bitmap)
        DeleteObject(image.bitmap);
    if (image.ownsIcon)
        DestroyIcon(image.icon);
    // The slot is emptied, so a second release of it would free nothing.
    image = Image{};
}

HBITMAP ImageList::cut(HDC source, HDC target, int x, HBITMAP piece, int width, int height)
{
    auto old = SelectObject(target, piece);
    BitBlt(target, 0, 0, width, height, source, x, 0, SRCCOPY);
    // The piece has to leave the device context before it goes into an icon or is selected into
    // another context.
    SelectObject(target, old);
    return piece;
}

ImageList* ImageList::from(HIMAGELIST handle)
{
    // The pointer is only compared with the set and not followed, so a stray or destroyed handle
    // gives null. The lock ends with this call: callers must not destroy a list that another
    // thread is using.
    auto* list = reinterpret_cast<ImageList*>(handle);
    std::lock_guard lock(g_imageListMutex);
    return liveLists().count(list) ? list : nullptr;
}

int ImageList::addStrip(HBITMAP strip, COLORREF transparent, HBITMAP maskStrip)
{
    BITMAP info{};
    if (!strip || !GetObjectW(strip, sizeof info, &info) || info.bmWidth < m_width)
        return -1;
    BITMAP maskInfo{};
    bool masked = (m_flags & ILC_MASK) && maskStrip && GetObjectW(maskStrip, sizeof maskInfo, &maskInfo);
    auto first = count();
    auto source = CreateCompatibleDC(nullptr);
    auto maskSource = CreateCompatibleDC(nullptr);
    auto target = CreateCompatibleDC(nullptr);
    auto oldSource = SelectObject(source, strip);
    auto oldMask = masked ? SelectObject(maskSource, maskStrip) : nullptr;
    // Only whole images are cut: a strip 70 pixels wide in a list of width 16 gives four, at x 0,
    // 16, 32 and 48, and the last 6 pixels are dropped.
    for (int x = 0; x + m_width <= info.bmWidth; x += m_width) {
        Image image;
        auto colour = cut(source, target, x, makeBitmap(m_width, m_height), m_width, m_height);
        // Where the mask strip is shorter than the image strip, the images past its end are stored
        // as plain bitmaps.
        if (masked && x + m_width <= maskInfo.bmWidth) {
            auto mask = cut(maskSource, target, x, CreateBitmap(m_width, m_height, 1, 1, nullptr), m_width, m_height);
            ICONINFO parts{TRUE, 0, 0, mask, colour};
            image.icon = CreateIconIndirect(&parts);
            image.ownsIcon = true;
            // CreateIconIndirect copies both bitmaps, so the pieces are deleted here.
            DeleteObject(mask);
            DeleteObject(colour);
        } else {
            image.bitmap = colour;
            image.transparent = transparent;
        }
        m_images.push_back(image);
    }
    // The caller's strips are taken out of the contexts before these are deleted, and stay the
    // caller's.
    if (masked)
        SelectObject(maskSource, oldMask);
    SelectObject(source, oldSource);
    DeleteDC(target);
    DeleteDC(maskSource);
    DeleteDC(source);
    return first;
}

// Icons stay the caller's, as the list draws them where it is asked to.
// The list keeps a copy, as on Windows: the caller may destroy its icon at once.
int ImageList::addIcon(HICON icon)
{
    auto copy = icon ? CopyIcon(icon) : nullptr;
    if (!copy)
        return -1;
    Image image;
    image.icon = copy;
    image.ownsIcon = true;
    m_images.push_back(image);
    return count() - 1;
}

int ImageList::replaceIcon(int index, HICON icon)
{
    if (index < 0)
        return addIcon(icon);
    // The copy is made before the old image is released, so a failure leaves the slot as it was,
    // and the slot's own icon may be passed in.
    auto copy = index < count() && icon ? CopyIcon(icon) : nullptr;
    if (!copy)
        return -1;
    auto& image = m_images[static_cast<std::size_t>(index)];
    release(image);
    image.icon = copy;
    image.ownsIcon = true;
    return index;
}

bool ImageList::remove(int index)
{
    if (index == -1) {
        for (auto& image : m_images)
            release(image);
        m_images.clear();
        return true;
    }
    if (index < 0 || index >= count())
        return false;
    release(m_images[static_cast<std::size_t>(index)]);
    // Later images move down by one: after removing 1, the former image 2 is drawn by index 1.
    m_images.erase(m_images.begin() + index);
    return true;
}

bool ImageList::draw(int index, HDC dc, int x, int y) const
{
    if (index < 0 || index >= count())
        return false;
    const auto& image = m_images[static_cast<std::size_t>(index)];
    if (image.icon)
        return DrawIconEx(dc, x, y, image.icon, m_width, m_height, 0, nullptr, DI_NORMAL);
    auto source = CreateCompatibleDC(dc);
    auto old = SelectObject(source, image.bitmap);
    // Images that came through ImageList_Add carry CLR_NONE and are copied whole; those from
    // ImageList_AddMasked leave out the pixels of their colour.
    bool masked = (m_flags & ILC_MASK) && image.transparent != CLR_NONE;
    if (masked)
        TransparentBlt(dc, x, y, m_width, m_height, source, 0, 0, m_width, m_height, image.transparent);
    else
        BitBlt(dc, x, y, m_width, m_height, source, 0, 0, SRCCOPY);
    SelectObject(source, old);
    DeleteDC(source);
    return true;
}

HIMAGELIST ImageList_Create(int width, int height, UINT flags, int, int)
{
    if (width <= 0 || height <= 0)
        return nullptr;
    auto* list = new ImageList(width, height, flags);
    std::lock_guard lock(g_imageListMutex);
    liveLists().insert(list);
    return list->handle();
}

BOOL ImageList_Destroy(HIMAGELIST handle)
{
    auto* list = ImageList::from(handle);
    if (!list)
        return FALSE;
    {
        // ImageList::from takes the same mutex, which is not recursive, so the lookup has to be
        // over before this lock.
        std::lock_guard lock(g_imageListMutex);
        liveLists().erase(list);
    }
    delete list;
    return TRUE;
}

int ImageList_GetImageCount(HIMAGELIST handle)
{
    auto* list = ImageList::from(handle);
    return list ? list->count() : 0;
}

BOOL ImageList_GetIconSize(HIMAGELIST handle, int* width, int* height)
{
    auto* list = ImageList::from(handle);
    if (!list || !width || !height)
        return FALSE;
    *width = list->width();
    *height = list->height();
    return TRUE;
}

int ImageList_Add(HIMAGELIST handle, HBITMAP image, HBITMAP mask)
{
    auto* list = ImageList::from(handle);
    return list ? list->addStrip(image, CLR_NONE, mask) : -1;
}

int ImageList_AddMasked(HIMAGELIST handle, HBITMAP image, COLORREF mask)
{
    auto* list = ImageList::from(handle);
    return list ? list->addStrip(image, mask) : -1;
}

int ImageList_ReplaceIcon(HIMAGELIST handle, int index, HICON icon)
{
    auto* list = ImageList::from(handle);
    return list ? list->replaceIcon(index, icon) : -1;
}

BOOL ImageList_Remove(HIMAGELIST handle, int index)
{
    auto* list = ImageList::from(handle);
    return list && list->remove(index) ? TRUE : FALSE;
}

BOOL ImageList_Draw(HIMAGELIST handle, int index, HDC dc, int x, int y, UINT)
{
    auto* list = ImageList::from(handle);
    return list && list->draw(index, dc, x, y) ? TRUE : FALSE;
}
