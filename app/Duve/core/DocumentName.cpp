#include "app/Duve/core/DocumentName.h"

#include "app/Duve/core/CTraceStoreInfo.h"
#include "app/Duve/core/FileNames.h"
#include "app/SetupModel/CFiberAutoIncrement.h"
#include "app/SetupModel/CSerializableMultipleSetupCable.h"

CString DocumentName(const CTraceStoreInfo& document, CSerializableMultipleSetupCable* cables)
{
    CString path = document.m_strPath;
    if (path.IsEmpty() && cables)
        path = CFiberAutoIncrement(cables->GetCurrentCable()).BuildFileName(true);
    return CString(file_names::FileName(path.str()));
}
