// The "Job and Comments" dialog of the cable page, driven inside its own loop: the cable's texts
// shown, typed texts stored on OK, "Clear" then OK storing seven empty texts, Cancel storing none.

#include "app/Duve/setup/SetupResource.h"
#include "app/Duve/setup/tests/SetupTestSupport.h"

#include <gtest/gtest.h>

using setup_testing::CallerRecords;
using setup_testing::ModalStep;
using setup_testing::OpenedSheet;
using setup_testing::ScratchFolder;
using setup_testing::TapControl;
using setup_testing::TypeText;
using setup_testing::WindowText;

namespace {

using Job = CSerializableSetupCableJobComments;

// The constructor fills the seven job texts of the current cable before a sheet exists, run()
// opens the sheet on those records and plays the steps inside the dialog, and each test then reads
// job() again. run() closes the sheet with its OK every time, so a text that stays unchanged after
// a cancelled dialog was held back by the dialog and not by the sheet.
class JobCommentsDialog : public testing::Test {
protected:
    JobCommentsDialog() : m_records(m_folder.folder())
    {
        auto& job = this->job();
        job.m_jobId = "J-1";
        job.m_contractor = "Builders";
        job.m_customer = "Town";
        job.m_reason = "Acceptance";
        job.m_operatorA = "Ann";
        job.m_operatorB = "Bob";
        job.m_comments = "Splice tray 3\r\nre-made";
    }
    // Looked up at each call, so that a check after run() reads the cable that is current by then.
    Job& job() { return m_records.cables.GetCurrentCable().GetJobComments(); }
    // The dialog run from the page, then the setup dialog's OK.
    void run(std::vector<ModalStep> steps)
    {
        // Local to the call: the sheet is gone before a test looks at the records.
        OpenedSheet opened(m_records, m_folder.folder());
        opened.showPage("Cable");
        setup_testing::tapIntoModal(opened.pageControl(IDC_JOB_COMMENTS), std::move(steps));
        opened.tapDialogButton(IDOK);
    }

    // Declared before the records, because members are built in this order and the records take
    // the folder.
    ScratchFolder m_folder;
    CallerRecords m_records;
};

TEST_F(JobCommentsDialog, ShowsTheCablesTextsAndStoresWhatIsTyped)
{
    // The tap leaves the caret behind "Acceptance", so typing " test" with its leading space gives
    // "Acceptance test".
    run({ [](HWND dialog) {
             EXPECT_EQ(WindowText(::GetDlgItem(dialog, IDC_JOB_ID)), "J-1");
             EXPECT_EQ(WindowText(::GetDlgItem(dialog, IDC_JOB_OPERATOR_B)), "Bob");
             EXPECT_EQ(WindowText(::GetDlgItem(dialog, IDC_JOB_COMMENTS_TEXT)), "Splice tray 3\r\nre-made");
         },
        TapControl(IDC_JOB_REASON), TypeText(u" test"), TapControl(IDOK) });
    EXPECT_EQ(job().m_reason, "Acceptance test");
    EXPECT_EQ(job().m_jobId, "J-1");
}

TEST_F(JobCommentsDialog, ClearThenOkStoresSevenEmptyTexts)
{
    run({ TapControl(IDC_JOB_CLEAR), TapControl(IDOK) });
    for (const auto text : { &Job::m_jobId, &Job::m_contractor, &Job::m_customer, &Job::m_reason, &Job::m_operatorA,
             &Job::m_operatorB, &Job::m_comments })
        EXPECT_EQ(job().*text, "");
}

TEST_F(JobCommentsDialog, CancelStoresNothing)
{
    // Clear comes first so that Cancel has changes to discard.
    run({ TapControl(IDC_JOB_CLEAR), TapControl(IDCANCEL) });
    EXPECT_EQ(job().m_customer, "Town");
    EXPECT_EQ(job().m_comments, "Splice tray 3\r\nre-made");
}

} // namespace
