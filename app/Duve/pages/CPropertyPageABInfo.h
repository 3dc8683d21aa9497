#pragma once
// The trace information of one direction of the current bidirectional pair: a settings change
// has the pair analysed again, with a warning when both directions no longer share their fibre
// settings.

#include "app/Duve/pages/CPropertyPageTraceInfo.h"

#include <string>

class CBidirDataManager;

class CPropertyPageABInfo : public CPropertyPageTraceInfo {
public:
    explicit CPropertyPageABInfo(CWnd* parent) : CPropertyPageABInfo(0, parent) { }

    void SetBidirDataManager(CBidirDataManager* manager);
    const std::string& GetDocumentName() const { return m_documentName; }

    int OnActivatePage() override;
    void NotifySettingsChanged() override;

protected:
    CPropertyPageABInfo(BYTE direction, CWnd* parent) : CPropertyPageTraceInfo(parent), m_bDirection(direction) { }

private:
    CBidirDataManager* m_pDataManager = nullptr;
    std::string m_documentName;
    BYTE m_bDirection = 0;
};

class CPropertyPageBAInfo : public CPropertyPageABInfo {
public:
    explicit CPropertyPageBAInfo(CWnd* parent) : CPropertyPageABInfo(1, parent) { }
};
