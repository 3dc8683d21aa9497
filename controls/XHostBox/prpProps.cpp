#include "controls/XHostBox/prpProps.h"

#include "platform/activex/LateBound.h"
#include "platform/activex/PageFields.h"
#include "platform/controls/ControlConstants.h"

using namespace page_fields;

prpProps::prpProps() : COlePropertyPage(u"PropertyPage1", SIZE{5625, 1515}) { }

void prpProps::OnCreatePage()
{
    HWND page = PageWindow().m_hWnd;
    AddPushButton(page, kAbout, u"About this OCX", {60, 60, 1545, 390});
    AddLabel(page, u"There is nothing configurable for this OCX.", {405, 720, 4680, 315}, SS_CENTER);
}

bool prpProps::OnPageMessage(UINT message, WPARAM wParam, LPARAM, LRESULT& result)
{
    if (message != WM_COMMAND || LOWORD(wParam) != kAbout || HIWORD(wParam) != BN_CLICKED)
        return false;
    if (!SelectedControls().empty())
        late_bound::Call(SelectedControls().front().get(), u"ShowAbout");
    result = 0;
    return true;
}
