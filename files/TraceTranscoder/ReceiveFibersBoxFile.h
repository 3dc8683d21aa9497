#pragma once

#include "files/TraceTranscoder/TraceTranscoder.h"
#include "files/TraceTranscoder/TranscoderModule.h"
#include "platform/com/MethodFrame.h"
#include "platform/com/ObjectRoot.h"
#include "platform/dispatch/DispatchImpl.h"

// Keeps one receive-fibres-box description in a tree file of its own, built as a native trace
// file is, under its own key and property. Unlike the trace converter, a file that is not a tree
// file is an error here.
class CReceiveFibersBoxFile : public ObjectRoot,
                              public DispatchImpl<IReceiveFibersBoxFile>,
                              public SupportsErrorInfo<IReceiveFibersBoxFile>,
                              public ReportsErrors<CReceiveFibersBoxFile>,
                              public TranscoderModule {
public:
    using Interfaces = InterfaceList<IReceiveFibersBoxFile, Entry<IDispatch, IReceiveFibersBoxFile>, ISupportErrorInfo>;

    static const ErrorSource& errorSource();

    HRESULT LoadFromFile(BSTR FileName, IReceiveFibersBoxData** pVal) override;
    HRESULT SaveToFile(IReceiveFibersBoxData* Obj, BSTR FileName, LONG Overwrite) override;
};
