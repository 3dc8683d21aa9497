// The span position question: the two positions the caller gave, answered "Yes" or "No" by a tap.

#include "ModalScript.h"

#include "app/Duve/dialogs/CDialUpdSpanPosSetup.h"
#include "app/Duve/dialogs/DialogsResource.h"

#include <gtest/gtest.h>

namespace {

using namespace dialogs_test;

TEST(SpanPositionDialog, ShowsBothPositionsAndAnswersByTheTappedButton)
{
    const std::pair<int, INT_PTR> cases[] = {{IDOK, IDOK}, {IDCANCEL, IDCANCEL}};
    for (const auto& [button, result] : cases) {
        SCOPED_TRACE(button);
        CDialUpdSpanPosSetup dialog(nullptr);
        dialog.m_strSpanStart = "0.0125 km";
        dialog.m_strSpanEnd = "24.9871 km";
        std::string start, end;
        EXPECT_EQ(runModal(dialog, {[&](HWND shown) {
            start = controlText(shown, IDC_SPAN_START_VALUE);
            end = controlText(shown, IDC_SPAN_END_VALUE);
        }, tapControl(button)}), result);
        EXPECT_EQ(start, "0.0125 km");
        EXPECT_EQ(end, "24.9871 km");
    }
}

} // namespace
