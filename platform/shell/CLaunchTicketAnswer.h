#pragma once
// The answer object of the end-of-session question: the program says yes or no through
// SetAnswer; no answer is a no.

#include "platform/com/ObjectRoot.h"
#include "platform/dispatch/DispatchImpl.h"
#include "platform/shell/CShellAppRegistry.h"
#include "platform/shell/LaunchTicket.h"

class CLaunchTicketAnswer : public ObjectRoot, public DispatchImpl<IScaleShifter> {
public:
    using Interfaces = InterfaceList<IScaleShifter, Entry<IDispatch, IScaleShifter>>;

    static ServerModule& serverModule() { return CShellAppRegistry::serverModule(); }

    HRESULT get_Answer(VARIANT_BOOL* pVal) override;
    HRESULT SetAnswer(VARIANT_BOOL Answer) override;

    bool agreed() const { return m_answer != VARIANT_FALSE; }

private:
    VARIANT_BOOL m_answer = VARIANT_FALSE;
};
