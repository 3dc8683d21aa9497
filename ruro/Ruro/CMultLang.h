#pragma once
// Translated dialog texts and messages from the language cache files, looked up by alias, dialog
// and control identifiers; every lookup carries the caller's English text as its default.

#include "platform/framework/CString.h"

#include <array>
#include <string>
#include <vector>

class CMultLang {
public:
    static constexpr int kSlots = 10;

    CMultLang();
    virtual ~CMultLang() = default;

    // 0 only when the no-translation switch is on.
    int Initialize(LPCSTR alias, LPCSTR language, LPCSTR version, int enable, int type, LPCSTR variant);
    void SetCachePath(const CString& folder) { m_cacheFolder = folder; }
    int SetCurrentAlias(LPCSTR alias);
    // 1 the application alias, 2 the common alias.
    int SetCurrentAlias(int which);
    CString GetApplicationAlias() const { return m_applicationAlias; }
    CString GetCommonAlias() const { return m_commonAlias; }

    BOOL GetDlgTexts(LPCSTR dialog);
    CString GetCtlText(LPCSTR control1, LPCSTR control2, LPCSTR defaultText, int lengthHint);
    CString GetCtlText(LPCSTR dialog, LPCSTR control1, LPCSTR control2, LPCSTR defaultText, int lengthHint);
    CString GetMessageByID(LPCSTR messageId, LPCSTR defaultText, int lengthHint);
    // The record's three texts joined by blanks; empty when there is none.
    CString GetLocales(LPCSTR name, int index);
    // The face name of the key's record; "ARIAL" when the file or the key is missing.
    CString GetFont(LPCSTR name, LPCSTR key, int unused);

    void SetNoMultLangSwitch(BOOL on) { m_noTranslation = on; }
    // TRUE puts the table into text collection for the rest of its life.
    void SetAddNewTextSwitch(BOOL on);

    virtual int AddDynamicText(LPCSTR dialog, LPCSTR control1, LPCSTR control2, LPCSTR text, int lengthHint);
    virtual int AddDynamicMessage(LPCSTR messageId, LPCSTR text, LPCSTR shortText, int lengthHint);
    virtual int GetAllTexts() { return 1; }
    virtual int GetAllMessages() { return 1; }
    virtual int ShutDown() { return 1; }

protected:
    struct TextEntry {
        std::string dialog;
        std::string control1;
        std::string control2;
        std::string text;
    };
    struct MessageEntry {
        std::string id;
        std::string text;
    };
    // Rows waiting to be written to a cache: four texts for a text, identifier and text in
    // columns 0 and 2 for a message.
    using PendingRow = std::array<std::u16string, 4>;
    struct AliasSlot {
        std::string alias;
        std::vector<TextEntry> texts;
        std::vector<MessageEntry> messages;
        std::vector<PendingRow> pendingTexts;
        std::vector<PendingRow> pendingMessages;
    };

    static BOOL StrCmpWC(LPCSTR narrow, const char16_t* wide);
    BOOL LoadTextsFromCache(LPCSTR alias, LPCSTR language, int slot, LPCSTR variant);
    BOOL LoadMessagesFromCache(LPCSTR alias, LPCSTR language, int slot, LPCSTR variant);
    BOOL SaveTextsToCache(LPCSTR baseName, LPCSTR source, int slot, LPCSTR unused);
    BOOL SaveMessagesToCache(LPCSTR baseName, LPCSTR source, int slot, LPCSTR unused);
    void CommonConstruct();
    AliasSlot& slot(int index) { return m_slots.at(static_cast<std::size_t>(index)); }
    int findSlot(const std::string& alias) const;

private:
    std::string cacheFile(const std::string& name, const char* extension) const;

    bool m_loaded = false;
    bool m_lookupsEnabled = false;
    bool m_textCollectionOff = true;
    std::array<AliasSlot, kSlots> m_slots;
    int m_currentTextIndex = -1;
    int m_currentSlot = 0;
    std::string m_currentDialog;
    std::string m_currentAlias;
    std::string m_applicationAlias;
    std::string m_commonAlias;
    CString m_cacheFolder = "C:";
    BOOL m_noTranslation = FALSE;
    BOOL m_addNewText = FALSE;
};
