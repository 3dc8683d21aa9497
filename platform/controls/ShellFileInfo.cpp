/*
 * Describes a path as a file browser shows it: an icon drawn on the spot, a display name and a
 * type name. Both entry points go through fill, which checks the structure, has describe gather
 * the answers in UTF-16, and copies them out. The two structures differ in their text type, and
 * that picks the copyText overload, so the wide and UTF-8 forms share the rest of the logic. No
 * state is kept between calls.
 */
#include "platform/controls/ShellFileInfo.h"

#include "platform/com/Bstr.h"
#include "platform/drives/DriveTable.h"
#include "platform/gdi/QtImages.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <filesystem>
#include <string>

namespace {

enum class IconKind { Folder, OpenFolder, Sheet, Trace };

bool isSeparator(char16_t c) { return c == u'\\' || c == u'/'; }

// Trailing separators are dropped first, so "C:\Data\" gives "Data". A colon also ends the search,
// so "C:\" gives an empty name, for which describe shows the whole path.
std::u16string lastComponent(std::u16string_view path)
{
    while (!path.empty() && isSeparator(path.back()))
        path.remove_suffix(1);
    size_t start = path.size();
    while (start > 0 && !isSeparator(path[start - 1]) && path[start - 1] != u':')
        --start;
    return std::u16string(path.substr(start));
}

// Takes what follows the last point: "a.tar.gz" gives "gz", ".profile" gives "profile", and a name
// ending in a point gives nothing.
std::u16string extensionOf(const std::u16string& name)
{
    const size_t point = name.rfind(u'.');
    return point == std::u16string::npos ? std::u16string() : name.substr(point + 1);
}

// Changes only a to z; accented and other letters stay as they are.
std::u16string upper(std::u16string text)
{
    for (char16_t& c : text) {
        if (c >= u'a' && c <= u'z')
            c = static_cast<char16_t>(c - 32);
    }
    return text;
}

IconKind kindOf(bool folder, const std::u16string& extension, UINT flags)
{
    if (folder)
        return flags & SHGFI_OPENICON ? IconKind::OpenFolder : IconKind::Folder;
    static const std::u16string_view kTraces[] = {u"TRC", u"SOR", u"QVT250", u"QVT270", u"BDR"};
    // The table is in capitals, so the extension is raised first and "sor" matches too.
    const std::u16string wanted = upper(extension);
    return std::find(std::begin(kTraces), std::end(kTraces), wanted) != std::end(kTraces) ? IconKind::Trace : IconKind::Sheet;
}

// Drawn on a 32-unit grid and scaled to the side.
QImage iconImage(IconKind kind, int side)
{
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // A 16-pixel icon halves all coordinates, pen widths included.
    painter.scale(side / 32.0, side / 32.0);
    painter.setPen(QPen(QColor(64, 64, 64), 1));
    if (kind == IconKind::Folder || kind == IconKind::OpenFolder) {
        painter.setBrush(QColor(214, 168, 64));
        painter.drawRect(QRectF(3, 7, 12, 4));
        painter.setBrush(QColor(240, 200, 90));
        if (kind == IconKind::OpenFolder)
            painter.drawPolygon(QPolygonF({QPointF(3, 27), QPointF(8, 13), QPointF(30, 13), QPointF(25, 27)}));
        else
            painter.drawRect(QRectF(3, 10, 26, 17));
        return image;
    }
    QPainterPath sheet;
    sheet.moveTo(7, 3);
    sheet.lineTo(20, 3);
    sheet.lineTo(26, 9);
    sheet.lineTo(26, 29);
    sheet.lineTo(7, 29);
    sheet.closeSubpath();
    painter.setBrush(Qt::white);
    painter.drawPath(sheet);
    painter.drawPolyline(QPolygonF({QPointF(20, 3), QPointF(20, 9), QPointF(26, 9)}));
    if (kind == IconKind::Trace) {
        painter.setPen(QPen(QColor(0, 90, 200), 1.5));
        painter.drawPolyline(QPolygonF({QPointF(9, 12), QPointF(12, 14), QPointF(15, 16), QPointF(16, 13),
            QPointF(17, 19), QPointF(20, 21), QPointF(22, 22), QPointF(24, 26)}));
        return image;
    }
    painter.setPen(QPen(QColor(150, 150, 150), 1));
    for (int y = 13; y <= 25; y += 4)
        painter.drawLine(QPointF(10, y), QPointF(23, y));
    return image;
}

template <size_t N>
void copyText(std::u16string_view text, char16_t (&out)[N])
{
    const size_t count = std::min(text.size(), N - 1);
    // Longer text is cut to leave room for the closing null: at most 259 units in a field of 260.
    std::copy_n(text.data(), count, out);
    out[count] = 0;
}

template <size_t N>
void copyText(std::u16string_view text, char (&out)[N])
{
    // Converted before measuring, because the limit is in bytes: 200 two-byte characters make 400
    // bytes and don't fit a field of 260.
    std::string narrow = utf16ToUtf8(text);
    const size_t count = utf8CutLength(narrow, N - 1);
    std::copy_n(narrow.data(), count, out);
    out[count] = 0;
}

struct Described {
    HICON icon = nullptr;
    DWORD attributes = 0;
    std::u16string displayName;
    std::u16string typeName;
};

// Returns false for a path that does not exist, before an icon is made, so a failure leaves the
// caller nothing to destroy.
bool describe(std::u16string_view path, DWORD fileAttributes, UINT flags, Described& out)
{
    bool folder = fileAttributes & FILE_ATTRIBUTE_DIRECTORY;
    // With SHGFI_USEFILEATTRIBUTES the disk is not touched and the caller's attributes decide
    // whether it is a folder; otherwise the file system's answer replaces them.
    if (!(flags & SHGFI_USEFILEATTRIBUTES)) {
        const auto native = drives::NativePath(path);
        std::error_code error;
        // The error_code form reports trouble without throwing. status follows links, so a link to
        // a folder counts as a folder.
        const auto status = native && !native->empty() ? std::filesystem::status(*native, error)
                                                       : std::filesystem::file_status(std::filesystem::file_type::not_found);
        if (!std::filesystem::exists(status))
            return false;
        folder = std::filesystem::is_directory(status);
    }
    const std::u16string name = lastComponent(path);
    // A folder's name has no extension, so "Data.sor" as a folder is still a "File folder".
    const std::u16string extension = folder ? std::u16string() : extensionOf(name);
    out.displayName = name.empty() ? std::u16string(path) : name;
    out.typeName = folder ? u"File folder" : (extension.empty() ? u"File" : upper(extension) + u" File");
    out.attributes = folder ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
    if (flags & SHGFI_ICON)
        out.icon = iconFromImage(iconImage(kindOf(folder, extension, flags), flags & SHGFI_SMALLICON ? 16 : 32));
    return true;
}

template <class Info>
DWORD_PTR fill(std::u16string_view path, DWORD fileAttributes, Info* info, UINT infoSize, UINT flags)
{
    // The size must match exactly. On this and the other failure below the caller's structure is
    // left untouched.
    if (!info || infoSize != sizeof(Info))
        return 0;
    Described described;
    if (!describe(path, fileAttributes, flags, described))
        return 0;
    info->hIcon = described.icon;
    info->iIcon = 0;
    info->dwAttributes = described.attributes;
    // Texts that were not asked for are written as empty strings, so nothing from an earlier call
    // stays in the structure.
    copyText(flags & SHGFI_DISPLAYNAME ? described.displayName : std::u16string_view(), info->szDisplayName);
    copyText(flags & SHGFI_TYPENAME ? described.typeName : std::u16string_view(), info->szTypeName);
    return 1;
}

} // namespace

DWORD_PTR SHGetFileInfoW(LPCWSTR path, DWORD fileAttributes, SHFILEINFOW* info, UINT infoSize, UINT flags)
{
    // A null path is treated as empty. With SHGFI_USEFILEATTRIBUTES that still succeeds, with an
    // empty display name.
    return fill(path ? std::u16string_view(path) : std::u16string_view(), fileAttributes, info, infoSize, flags);
}

DWORD_PTR SHGetFileInfoA(LPCSTR path, DWORD fileAttributes, SHFILEINFOA* info, UINT infoSize, UINT flags)
{
    return fill(utf8ToUtf16(path ? path : ""), fileAttributes, info, infoSize, flags);
}
