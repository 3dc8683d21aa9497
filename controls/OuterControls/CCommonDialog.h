#pragma once
// The common dialog control, for its open-file dialog only: ShowOpen asks for a file with the
// platform's open dialog under DialogTitle with the filter's patterns and leaves the choice in
// FileName; cancelling leaves FileName as it was and fails with cdlCancel when CancelError is set.
// The step that asks the user can be replaced, so that a test answers in place of a person.

#include "controls/OuterControls/OuterControls.h"
#include "controls/OuterControls/OuterModule.h"
#include "platform/com/ObjectRoot.h"
#include "platform/dispatch/DispatchImpl.h"
#include "platform/win/WinTypes.h"
#include "platform/activex/StoredProperty.h"

#include <functional>
#include <optional>
#include <string>

class CCommonDialog : public ObjectRoot, public DispatchImpl<_CommonDialog>, public OuterObject {
public:
    using Interfaces = InterfaceList<_CommonDialog, Entry<IDispatch, _CommonDialog>>;

    // "Cancel was selected.", error 32755.
    static constexpr HRESULT kCancel = hresultOf(0x800A7FF3);

    struct OpenRequest {
        HWND owner = nullptr;
        std::u16string title;
        // "Description|*.a;*.b|..." as the Filter property holds it.
        std::u16string filter;
        std::u16string fileName;
    };
    // The file chosen, or none when the user cancelled.
    using OpenStep = std::function<std::optional<std::u16string>(const OpenRequest&)>;
    // Replaces the step of every dialog of the process (an empty one restores the modal dialog)
    // and hands back the one it replaced.
    static OpenStep SetOpenStep(OpenStep step);

    DUVE_STORED_PROPERTY(_CommonDialog, DialogTitle, m_title)
    DUVE_STORED_PROPERTY(_CommonDialog, Filter, m_filter)
    DUVE_STORED_PROPERTY(_CommonDialog, CancelError, m_cancelError)
    DUVE_STORED_PROPERTY(_CommonDialog, FileName, m_fileName)
    HRESULT ShowOpen() override;

private:
    std::u16string m_title;
    std::u16string m_filter;
    std::u16string m_fileName;
    bool m_cancelError = false;
};
