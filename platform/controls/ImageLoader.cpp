// LoadBitmap, LoadIcon and LoadImage over the resource layer and PictureDecoder.

#include "platform/controls/ImageApi.h"

#include "platform/controls/PictureDecoder.h"
#include "platform/controls/SystemIcons.h"
#include "platform/gdi/GdiApi.h"
#include "platform/gdi/QtImages.h"
#include "platform/resources/ResourceApi.h"

#include <QString>

#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <mutex>
#include <span>
#include <string>
#include <tuple>
#include <vector>

namespace {

// The span points into the module's resource and copies nothing; a resource that is not found
// gives an empty span.
std::span<const std::uint8_t> resourceBytes(HINSTANCE instance, LPCWSTR name, LPCWSTR type)
{
    auto found = FindResourceW(instance, name, type);
    if (!found)
        return {};
    auto* data = static_cast<const std::uint8_t*>(LockResource(LoadResource(instance, found)));
    return data ? std::span(data, SizeofResource(instance, found)) : std::span<const std::uint8_t>();
}

std::vector<std::uint8_t> fileBytes(LPCWSTR name)
{
    // An integer id is no path and must not be read as a string pointer.
    if (!name || IS_INTRESOURCE(name))
        return {};
    auto path = QString::fromUtf16(name).toStdString();
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return {};
    }
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

QSize iconSize(int cx, int cy, UINT flags, QSize natural)
{
    auto system = QSize(GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON));
    auto fallback = (flags & LR_DEFAULTSIZE) || natural.isEmpty() ? system : natural;
    // Each side is settled on its own. With cx 16, cy 0 and a natural size of 48 by 48 the answer
    // is 16 by 48, or 16 by the system's height under LR_DEFAULTSIZE.
    return QSize(cx > 0 ? cx : fallback.width(), cy > 0 ? cy : fallback.height());
}

QImage fitted(const QImage& image, QSize size)
{
    if (image.size() == size)
        return image;
    return image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// Shared pictures, made once per module, name, type and size.
using SharedKey = std::tuple<HINSTANCE, std::u16string, UINT, int, int>;

SharedKey sharedKey(HINSTANCE instance, LPCWSTR name, UINT type, QSize size)
{
    // An integer id becomes text, 32512 giving "#32512", so ids and names fit one key. A name is
    // copied, so the key does not depend on the caller's buffer.
    auto text = IS_INTRESOURCE(name) ? u"#" + QString::number(reinterpret_cast<ULONG_PTR>(name)).toStdU16String()
                                     : std::u16string(name);
    return {instance, text, type, size.width(), size.height()};
}

HANDLE sharedPicture(const SharedKey& key, const std::function<HANDLE()>& make)
{
    static std::mutex mutex;
    static std::map<SharedKey, HANDLE> pictures;
    std::lock_guard lock(mutex);
    if (auto it = pictures.find(key); it != pictures.end())
        return it->second;
    // Runs with the mutex held, so `make` must not ask for a shared picture itself. A failure is
    // not stored and the next call tries again; a stored handle stays in the map.
    auto picture = make();
    if (picture)
        pictures.emplace(key, picture);
    return picture;
}

HANDLE loadIcon(HINSTANCE instance, LPCWSTR name, int cx, int cy, UINT flags)
{
    QImage image;
    // A null instance with an integer id means a system icon, unless a file is asked for. It is
    // drawn square from the width, and fitted then gives it the wanted height.
    if (!instance && IS_INTRESOURCE(name) && !(flags & LR_LOADFROMFILE)) {
        auto size = iconSize(cx, cy, flags | LR_DEFAULTSIZE, {});
        image = SystemIcons::draw(static_cast<unsigned>(reinterpret_cast<ULONG_PTR>(name)), size.width());
        if (image.isNull()) {
            SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
            return nullptr;
        }
        image = fitted(image, size);
    } else {
        std::vector<std::uint8_t> file;
        std::span<const std::uint8_t> bytes;
        if (flags & LR_LOADFROMFILE) {
            file = fileBytes(name);
            // `bytes` only views `file`, which is declared outside this block so that it lives
            // until the decoding is done.
            bytes = file;
        } else {
            bytes = resourceBytes(instance, name, RT_GROUP_ICON);
        }
        if (bytes.empty())
            return nullptr;
        // The decoder always gets a definite size to aim for, the system's when the caller gave
        // none. The final size is worked out below with the caller's own flags, so without
        // LR_DEFAULTSIZE and with cx and cy 0 the decoded picture keeps its size.
        auto wanted = iconSize(cx, cy, flags | LR_DEFAULTSIZE, {});
        auto decoded = PictureDecoder::icon(bytes, wanted);
        if (decoded.isNull()) {
            SetLastError(ERROR_INVALID_DATA);
            return nullptr;
        }
        image = fitted(decoded, iconSize(cx, cy, flags, decoded.size()));
    }
    if (flags & LR_SHARED) {
        // The key holds the final size, so the picture is decoded before the lookup, even when the
        // shared handle exists already.
        auto key = sharedKey(instance, name, IMAGE_ICON, image.size());
        return sharedPicture(key, [&] { return static_cast<HANDLE>(sharedIconFromImage(image)); });
    }
    return iconFromImage(image);
}

HANDLE loadBitmap(HINSTANCE instance, LPCWSTR name, int cx, int cy, UINT flags)
{
    std::vector<std::uint8_t> file;
    std::span<const std::uint8_t> bytes;
    if (flags & LR_LOADFROMFILE) {
        file = fileBytes(name);
        bytes = file;
    } else {
        bytes = resourceBytes(instance, name, RT_BITMAP);
    }
    if (bytes.empty())
        return nullptr;
    auto image = PictureDecoder::bitmap(bytes);
    if (image.isNull()) {
        SetLastError(ERROR_INVALID_DATA);
        return nullptr;
    }
    // A side of 0 keeps the picture's own: a 100 by 50 picture with cx 200 and cy 0 becomes 200 by
    // 50, without regard to its proportions.
    auto size = QSize(cx > 0 ? cx : image.width(), cy > 0 ? cy : image.height());
    return bitmapFromImage(fitted(image, size), flags & LR_CREATEDIBSECTION);
}

} // namespace

HBITMAP LoadBitmapW(HINSTANCE instance, LPCWSTR name)
{
    return static_cast<HBITMAP>(loadBitmap(instance, name, 0, 0, 0));
}

HICON LoadIconW(HINSTANCE instance, LPCWSTR name)
{
    return static_cast<HICON>(loadIcon(instance, name, 0, 0, LR_DEFAULTSIZE | LR_SHARED));
}

HANDLE LoadImageW(HINSTANCE instance, LPCWSTR name, UINT type, int cx, int cy, UINT flags)
{
    // Null would pass IS_INTRESOURCE as the id 0, so it is refused before the loaders see it.
    if (!name) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    switch (type) {
    case IMAGE_BITMAP:
        return loadBitmap(instance, name, cx, cy, flags);
    case IMAGE_ICON:
        return loadIcon(instance, name, cx, cy, flags);
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
}
