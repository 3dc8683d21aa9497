#include "controls/OuterControls/CCommonDialog.h"

#include "platform/activex/PropertyOut.h"
#include "platform/activex/RaiseError.h"
#include "platform/controls/FileDialogApi.h"
#include "platform/win/WinApi.h"

#include <algorithm>
#include <utility>

namespace {

// The platform's open dialog, with the filter's pairs ("Description|*.a;*.b|...") as its types.
std::optional<std::u16string> askForFile(const CCommonDialog::OpenRequest& request)
{
    std::u16string filter = request.filter;
    std::replace(filter.begin(), filter.end(), u'|', u'\0');
    filter.push_back(u'\0');
    std::u16string file(4096, u'\0');
    std::copy_n(request.fileName.begin(), std::min<std::size_t>(request.fileName.size(), file.size() - 1), file.begin());
    OPENFILENAMEW ofn;
    ofn.hwndOwner = request.owner;
    ofn.lpstrFilter = request.filter.empty() ? nullptr : filter.c_str();
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = file.data();
    ofn.nMaxFile = static_cast<DWORD>(file.size());
    ofn.lpstrTitle = request.title.empty() ? nullptr : request.title.c_str();
    ofn.Flags = OFN_EXPLORER | OFN_HIDEREADONLY;
    if (!::GetOpenFileNameW(&ofn))
        return std::nullopt;
    return std::u16string(file.c_str());
}

// Dialogs run on the thread of the window that shows them, as the step's callers do.
CCommonDialog::OpenStep g_step;

CCommonDialog::OpenStep currentStep() { return g_step ? g_step : CCommonDialog::OpenStep(&askForFile); }

} // namespace

CCommonDialog::OpenStep CCommonDialog::SetOpenStep(OpenStep step)
{
    std::swap(g_step, step);
    return step;
}

HRESULT CCommonDialog::ShowOpen()
{
    const OpenRequest request{::GetActiveWindow(), m_title, m_filter, m_fileName};
    const std::optional<std::u16string> chosen = currentStep()(request);
    if (chosen) {
        m_fileName = *chosen;
        return S_OK;
    }
    return m_cancelError ? RaiseError(kCancel, u"CommonDialog", u"Cancel was selected.") : S_OK;
}
