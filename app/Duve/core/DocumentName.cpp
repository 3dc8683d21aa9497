#include "app/Duve/core/DocumentName.h"

#include "app/Duve/core/CTraceStoreInfo.h"
#include "app/Duve/core/FileNames.h"
#include "app/SetupModel/CFiberAutoIncrement.h"
#include "app/SetupModel/CSerializableMultipleSetupCable.h"

CString SavedExtension(const CString& extension, ESaveFormat format)
{
    return format == Bellcore || format == Bellcore100 ? CString(".sor") : extension;
}

CString SavedFileName(const CString& name, ESaveFormat format)
{
    const std::string whole = name.str();
    const std::string stem = file_names::StripExtension(whole);
    return CString(stem) + SavedExtension(CString(whole.substr(stem.size())), format);
}

CString AutomaticFileName(CSerializableSetupCable& cable, ESaveFormat format)
{
    return SavedFileName(CFiberAutoIncrement(cable).BuildFileName(true), format);
}

CString DocumentName(const CTraceStoreInfo& document, CSerializableMultipleSetupCable* cables, ESaveFormat format)
{
    CString path = document.m_strPath;
    if (path.IsEmpty() && cables)
        path = AutomaticFileName(cables->GetCurrentCable(), format);
    return CString(file_names::FileName(path.str()));
}
