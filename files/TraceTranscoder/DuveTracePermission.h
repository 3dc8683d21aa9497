#pragma once

#include "files/TraceTranscoder/TraceTranscoder.h"
#include "files/TraceTranscoder/TranscoderModule.h"
#include "platform/com/MethodFrame.h"
#include "platform/com/ObjectRoot.h"
#include "platform/dispatch/DispatchImpl.h"

// Which operations a client may offer on a trace, a fibre or a document, given the format the
// data came from. Re-analysis and backscatter changes need a module model name; SOR data
// without one allows the rest only when its events carry real cursors.
class CDuveTracePermission : public ObjectRoot,
                             public DispatchImpl<IDuveTracePermission>,
                             public SupportsErrorInfo<IDuveTracePermission>,
                             public ReportsErrors<CDuveTracePermission>,
                             public TranscoderModule {
public:
    using Interfaces = InterfaceList<IDuveTracePermission, Entry<IDispatch, IDuveTracePermission>, ISupportErrorInfo>;

    static const ErrorSource& errorSource();

    HRESULT CheckPermission(IDispatch* newVal, ESaveFormat format, EDuveTracePermission* pVal) override;
};
