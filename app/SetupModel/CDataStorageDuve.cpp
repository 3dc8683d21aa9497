/*
 * Keeps the user's folders, texts and saving choices in a versioned settings file. A single table
 * of fields describes the file, and a flag drops its last entry while an older file is being read.
 * Reload has to come before any storing call, because it sets the path that later saves write to.
 * The folder and way setters change their member and save at once.
 */
#include "app/SetupModel/CDataStorageDuve.h"

#include "app/SetupModel/RecordVisitors.h"

CDataStorageDuve::CDataStorageDuve(const CString& defaultFolder)
    : SettingsFile("File Header DataStorage Rera", kMajorVersion), m_defaultFolder(defaultFolder),
      m_dataFolder(defaultFolder), m_saveFolder(defaultFolder), m_thirdFolder(defaultFolder), m_abFolder(defaultFolder),
      m_baFolder(defaultFolder), m_bidirFolder(defaultFolder)
{
    Reset();
}

void CDataStorageDuve::VisitFields(FieldVisitor& fields)
{
    fields.text("dataFolder", m_dataFolder, "");
    fields.text("saveFolder", m_saveFolder, "");
    fields.text("thirdFolder", m_thirdFolder, "");
    fields.text("abFolder", m_abFolder, "");
    fields.text("baFolder", m_baFolder, "");
    fields.text("bidirectionalFolder", m_bidirFolder, "");
    fields.int16("rememberedWay", m_rememberedWay, 0);
    fields.text("text1", m_text1, "");
    fields.text("text2", m_text2, "");
    fields.text("text3", m_text3, "");
    fields.int32("previewSwitch", m_previewSwitch, 0);
    fields.int32("fileTypeChoice", m_fileTypeChoice, 0);
    fields.int32("saveFormat", m_saveFormat, 5);
    fields.int32("confirmOnSave", m_confirmOnSave, 1);
    if (m_fileHasPrompt)
        fields.int32("promptBeforeDiscarding", m_promptBeforeDiscarding, 1);
}

void CDataStorageDuve::ReadFields(RecordReader& in)
{
    // A version 10 file has no prompt flag, so the table must leave that field out while such a
    // file is read. Both ways out set the flag back to true; otherwise a later save would omit the
    // field.
    m_fileHasPrompt = GetLoadedMajorVersion() == kMajorVersion;
    try {
        SettingsFile::ReadFields(in);
    } catch (...) {
        m_fileHasPrompt = true;
        throw;
    }
    m_fileHasPrompt = true;
}

BOOL CDataStorageDuve::Reload(const CString& path, const CString& defaultText1, const CString& defaultText3)
{
    m_path = path;
    // Stored before the load, because Reset takes its texts from these members when the load
    // fails.
    m_defaultText1 = defaultText1;
    m_defaultText3 = defaultText3;
    if (!LoadFileOrSetAside(m_path))
        Reset();
    return TRUE;
}

void CDataStorageDuve::Reset()
{
    // The folders, the remembered way and the preview switch are not touched here.
    m_text1 = m_defaultText1;
    m_text2 = m_defaultText2;
    m_text3 = m_defaultText3;
    m_fileTypeChoice = 0;
    m_saveFormat = 5;
    m_confirmOnSave = 1;
    m_promptBeforeDiscarding = 1;
}

void CDataStorageDuve::storeFolder(CString& member, const CString& folder)
{
    member = folder;
    SaveFile();
}

void CDataStorageDuve::SetRememberedWay(SHORT way)
{
    m_rememberedWay = way;
    SaveFile();
}

bool CDataStorageDuve::CopySecondText(CString& text) const
{
    text = m_text2;
    return true;
}
