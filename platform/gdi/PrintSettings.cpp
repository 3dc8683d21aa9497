/*
 * Reads and writes two per-user registry values, converting between UTF-8 there and the UTF-16 or
 * QString used here. Nothing is cached, so a change shows at the next call.
 */
#include "platform/gdi/PrintSettings.h"

#include "platform/com/Bstr.h"
#include "platform/registry/RegistryHelpers.h"

#include <QDir>
#include <QStandardPaths>

namespace {

constexpr std::string_view kWindowsKey = "Software\\Microsoft\\Windows NT\\CurrentVersion\\Windows";
constexpr std::string_view kDeviceValue = "Device";
constexpr std::string_view kPrintingKey = "Software\\DUVE\\Printing";
constexpr std::string_view kPdfFolderValue = "PdfFolder";

} // namespace

namespace PrintSettings {

std::u16string defaultPrinter()
{
    auto device = registry::readString(HKEY_CURRENT_USER, kWindowsKey, kDeviceValue);
    if (!device)
        return {};
    auto text = utf8ToUtf16(*device);
    // "Print to PDF,winspool,PDF:" gives "Print to PDF"; without a comma find returns npos and the
    // whole text is the name.
    return text.substr(0, text.find(u','));
}

bool setDefaultPrinter(const std::u16string& name, const std::u16string& driver, const std::u16string& port)
{
    auto device = utf16ToUtf8(name + u"," + driver + u"," + port);
    return registry::writeString(HKEY_CURRENT_USER, kWindowsKey, kDeviceValue, device) == ERROR_SUCCESS;
}

QString pdfFolder()
{
    auto folder = registry::readString(HKEY_CURRENT_USER, kPrintingKey, kPdfFolderValue);
    // An empty value counts as not set.
    if (folder && !folder->empty())
        return QString::fromStdString(*folder);
    auto documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Qt answers an empty path when it cannot determine the location, so the current directory is
    // the last resort.
    return documents.isEmpty() ? QDir::currentPath() : documents;
}

bool setPdfFolder(const QString& folder)
{
    return registry::writeString(HKEY_CURRENT_USER, kPrintingKey, kPdfFolderValue, folder.toStdString()) ==
           ERROR_SUCCESS;
}

} // namespace PrintSettings
