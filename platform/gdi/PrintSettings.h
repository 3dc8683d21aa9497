#pragma once
// The user's printing settings in the registry: the default printer, kept where Windows keeps it
// (the "Device" value, "name,driver,port", that the "windows" profile section maps to), and the
// folder the PDF printer writes its files to.

#include <QString>

#include <string>

namespace PrintSettings {

// The default printer's name as set, or empty.
std::u16string defaultPrinter();
bool setDefaultPrinter(const std::u16string& name, const std::u16string& driver, const std::u16string& port);

// The PDF folder set, else the user's documents folder.
QString pdfFolder();
bool setPdfFolder(const QString& folder);

} // namespace PrintSettings
