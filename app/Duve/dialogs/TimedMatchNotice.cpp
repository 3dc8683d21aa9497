/*
 * Wraps the timed notice dialog in a callback that the template analysis can call with its three
 * texts.
 */
#include "app/Duve/dialogs/TimedMatchNotice.h"

#include "app/Duve/core/ProgramStrings.h"
#include "app/Duve/dialogs/CDlgCancelAnalyse.h"
#include "app/Duve/dialogs/DialogsResource.h"

namespace {

constexpr UINT kShownFor = 2000;

} // namespace

CTemplateAnalyse::MatchNotice TimedMatchNotice(CWnd* parent)
{
    // The window pointer is captured as it is, so the window must outlive the callback. DoModal
    // holds the caller until the notice closes.
    return [parent](const CString& caption, const CString& first, const CString& second) {
        CDlgCancelAnalyse notice(parent);
        notice.SetCaption(caption);
        notice.SetFirstLine(first);
        notice.SetSecondLine(second);
        notice.ShowButton(true);
        notice.SetButtonText(CString(ProgramString(IDS_TEMPLATE_OK, "OK")));
        notice.SetAutoCloseTime(kShownFor);
        notice.DoModal();
    };
}
