#pragma once
// What the advanced-options dialog reads from and applies to the main window.

#include "platform/com/ComError.h"
#include "platform/com/Unknown.h"

class CAdvancedOptionsHost {
public:
    virtual ~CAdvancedOptionsHost() = default;
    virtual bool CopyAdvancedOptions() = 0;
    virtual bool IsDataViewerVisible() = 0;
    virtual void SaveAdvancedOptions(bool saveAllData) = 0;
    virtual void ShowDataViewer(bool show) = 0;
    virtual ComPtr<IUnknown> GetInstrument() = 0;
    virtual void ShowComError(const ComError& error) = 0;
};
