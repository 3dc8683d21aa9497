/*
 * Changes the save format in the storage settings of DuveSto.cfg and writes them back.
 */
#include "app/Duve/tests/RememberedSaveFormat.h"

#include "app/SetupModel/CDataStorageDuve.h"

void RememberSaveFormat(const std::filesystem::path& configurationFolder, long format)
{
    std::filesystem::create_directories(configurationFolder);
    const auto file = (configurationFolder / "DuveSto.cfg").string();
    CDataStorageDuve storage("");
    storage.Reload(file.c_str(), "TRACE", "TRC");
    // Set after the reload, which could otherwise overwrite it.
    storage.m_saveFormat = format;
    storage.SaveFile();
}
