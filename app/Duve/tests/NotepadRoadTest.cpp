// The measured trace documented as a user does it: the result tab, a trace row, its
// "Report/Documentation...", a comment typed on the notepad's comments page, OK, and Save on the
// side bar: the saved file holds the comment.

#include "EditRoadSupport.h"

#include "platform/com/Bstr.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace edit_road;
using road_taps::control;
using road_taps::typedOnKeyboard;

const std::string kResultTab = "click:187,19";
// The result list's first trace row (1310 nm), under its document's row.
const QPoint kFirstTraceRow(300, 107);
// The notepad dialog's "Comments" tab, the dialog centred on the screen.
const QPoint kCommentsTab(325, 138);
constexpr int kCommentEdit = 1019;
constexpr int kReportButton = 2857;
constexpr int kDialogOk = 1;

TEST(NotepadRoad, ACommentTypedInTheReportIsInTheSavedFile)
{
    RegisterServers();
    const std::string input = kResultTab + " wait " + At("click", kFirstTraceRow) + " wait " + control(kReportButton)
        + At("click", kCommentsTab) + " wait " + control(kCommentEdit) + typedOnKeyboard("splice") + control(kDialogOk)
        + At("click", kSave) + " wait " + kYes + " wait";
    std::vector<std::string> comments;
    RunMeasured("notepad", input, [&](const std::filesystem::path& data) {
        for (const ComPtr<ITrace>& trace : SavedTraces(data / SavedFileName())) {
            Bstr comment;
            if (trace)
                trace->get_Comment(comment.put());
            comments.push_back(comment.utf8());
        }
    });
    EXPECT_EQ(comments, (std::vector<std::string>{"splice", ""})) << "the 1310 nm trace's row was tapped";
}

} // namespace
