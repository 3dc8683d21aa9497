#pragma once
// Identifiers of the dialogs the measurement road and the result page open while measuring:
// the retest choice, the close of several files and the timed notice.

// Retest choice.
#define IDD_RETEST_CHANNELS 398
#define IDC_RETEST_BY_STATUS 2890
#define IDC_RETEST_PASS 2861
#define IDC_RETEST_WARNING 2862
#define IDC_RETEST_FAIL 2863
#define IDC_RETEST_HIGHLIGHTED 2365
#define IDC_RETEST_NOTE_LABEL 2894
#define IDC_RETEST_NOTE 2891
#define IDC_RETEST_START 2892

// Close of several files.
#define IDD_CLOSE_FILES 394
#define IDC_CLOSE_FILES_SELECT_ALL 2871
#define IDC_CLOSE_FILES_DESELECT_ALL 2872
#define IDC_CLOSE_FILES_LIST 2873
#define IDC_CLOSE_FILES_TEXT 2874

// Timed notice.
#define IDD_CANCEL_ANALYSE 187
#define IDC_NOTICE_FIRST_LINE 1826
#define IDC_NOTICE_SECOND_LINE 2729

// Texts.
// The setup's texts hold another text under the list heading's own number.
#define IDS_CLOSE_FILES_FILENAME 63100
#define IDS_INFORMATION_CAPTION 61807
#define IDS_NOTHING_TO_RETEST_TEXT 61835
