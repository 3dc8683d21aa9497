#pragma once
// Where and how the user opens and saves trace files, from one run to the next. Every storing
// operation writes the file at once.

#include "app/SetupModel/SettingsFile.h"

class CDataStorageDuve : public SettingsFile {
public:
    static constexpr WORD kMajorVersion = 11;
    static constexpr WORD kOldestRead = 10; // without the prompt-before-discarding flag

    explicit CDataStorageDuve(const CString& defaultFolder);

    const char* RecordName() const override { return "CDataStorageDuve"; }
    void VisitFields(FieldVisitor& fields) override;

    // Loads the file at the path; when that fails, the texts, choices and flags take their
    // defaults (the folders stay).
    BOOL Reload(const CString& path, const CString& defaultText1, const CString& defaultText3);
    BOOL Load() { return LoadFile(m_path); }
    BOOL SaveFile() { return Save(m_path); }
    void Reset();

    CString GetFirstFolder() const { return m_dataFolder; }
    // Where a document never saved is saved: the folder the program gave at construction (its
    // data folder, where the automatic save writes), whatever folder a browser visited last; the
    // save folder when none was given.
    CString GetNewFileFolder() const { return m_defaultFolder.IsEmpty() ? m_saveFolder : m_defaultFolder; }
    CString GetSecondFolder() const { return m_saveFolder; }
    void SetSecondFolder(const CString& folder) { storeFolder(m_saveFolder, folder); }
    CString GetThirdFolder() const { return m_abFolder; }
    void SetThirdFolder(const CString& folder) { storeFolder(m_abFolder, folder); }
    CString GetFourthFolder() const { return m_baFolder; }
    void SetFourthFolder(const CString& folder) { storeFolder(m_baFolder, folder); }
    CString GetFifthFolder() const { return m_bidirFolder; }
    void SetFifthFolder(const CString& folder) { storeFolder(m_bidirFolder, folder); }
    SHORT GetRememberedWay() const { return m_rememberedWay; }
    void SetRememberedWay(SHORT way);
    bool CopySecondText(CString& text) const;
    const CString& GetText1() const { return m_text1; }
    const CString& GetText3() const { return m_text3; }
    const CString& GetThirdStoredFolder() const { return m_thirdFolder; }

    // Read and written directly by their users, who then save.
    LONG m_previewSwitch = 0;
    LONG m_fileTypeChoice = 0;
    LONG m_saveFormat = 5; // the native format
    LONG m_confirmOnSave = 1;
    LONG m_promptBeforeDiscarding = 1;

protected:
    bool ReadsVersion(WORD loadedMajor) const override { return loadedMajor >= kOldestRead; }
    void ReadFields(RecordReader& in) override;

private:
    void storeFolder(CString& member, const CString& folder);

    CString m_path;
    CString m_defaultFolder;
    CString m_defaultText1;
    CString m_defaultText2;
    CString m_defaultText3;
    CString m_dataFolder;
    CString m_saveFolder;
    CString m_thirdFolder;
    CString m_abFolder;
    CString m_baFolder;
    CString m_bidirFolder;
    SHORT m_rememberedWay = 0;
    CString m_text1;
    CString m_text2;
    CString m_text3;
    bool m_fileHasPrompt = true;
};
