#pragma once
// The base of the records that are lists of texts; its list operations do nothing.

#include "app/SetupModel/COTDRSerialize.h"

class CSerializableSetup : public COTDRSerialize {
public:
    using COTDRSerialize::COTDRSerialize;

    virtual void AddEntry(const CString&) { }
    virtual CString GetEntry(LONG) const { return {}; }
    virtual void RemoveEntry(LONG) { }
    virtual void Clear() { }
    virtual LONG GetCount() const { return 0; }
};
