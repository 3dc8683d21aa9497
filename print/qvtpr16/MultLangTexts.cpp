/*
 * Fetches texts in groups from the host's multilanguage object and falls back to the English
 * defaults when there is no object. LookupTexts and SetControlTexts both go through Lookup, which
 * selects a module and a section, reads the keys in order and then makes the host's own alias
 * current again. LibraryText turns a string-table id into such a lookup in build 14 by way of a
 * fixed table, and otherwise reads the string table. PrepareCommonTexts gives the object its
 * folder and initialises the module named by the cable colour rows. The calls Lookup makes can be
 * recorded in one log.
 */
#include "print/qvtpr16/MultLangTexts.h"

#include "print/qvtpr16/Build.h"
#include "print/qvtpr16/QvtPrintLanguage.h"

#include "platform/drives/DriveTable.h"
#include "platform/framework/CWnd.h"

#include "ruro/Ruro/CMultLang.h"
#include "ruro/Ruro/CRegistryAccess.h"

#include <QString>

#include <algorithm>
#include <atomic>
#include <iterator>

namespace qvtp {
namespace {

// Points at a vector owned by whoever called SetLookupLog, null while nothing is recorded. The
// atomic covers the pointer alone, not the contents of the vector, which has to stay alive until
// another pointer or null is set.
std::atomic<std::vector<std::string>*> lookupLog { nullptr };

// Appends one entry to the current log and does nothing without one, so Lookup can call it
// unconditionally.
void Log(const std::string& call)
{
    // The pointer is loaded once, so the test and the append use the same vector even if
    // SetLookupLog swaps it in between.
    if (auto* log = lookupLog.load())
        log->push_back(call);
}

// Where build 14 finds each text of the string table: module, section, key and English default.
struct KeyedText {
    // The string-table id LibraryText searches for; it is unique in the table, because the search
    // stops at the first match.
    UINT m_id;
    // The module made current before the section is loaded; the same key name can stand in several
    // sections, such as COL_0_TITLE in EDIT_THRESHOLD and in MULTITST_RESULTS, so module and
    // section belong to the identity of a text.
    const char* m_alias;
    const char* m_section;
    // The index inside it separates items that share a key: ids 384, 385 and 386 are all
    // CURRENT_PRINT_MODE, with "0", "1" and "2".
    TextKey m_key;
};
// The rows are not in id order (20 stands between 3 and 5), so they can be searched only from
// front to back. Two ids may name the same key and index and differ just in their default: 230 and
// 234 both ask for PRINT_EV_CUMUL "0", one with "Cumul." and the other with "Cum". A row added
// here takes its id away from the string table in build 14.
constexpr KeyedText kKeyedTexts[] = {
    { 1, "MLQVT", "PRINT_SECTIONS", { "JOB_INFO", "Job Info", "0", 130 } },
    { 2, "MLQVT", "PRINT_SECTIONS", { "COMMENTS", "Comments", "0", 130 } },
    { 3, "MLQVT", "PRINT_SECTIONS", { "GENERAL_JOB_INFO", "General/Job Info", "0", 130 } },
    { 20, "MLQVT", "PRINT_SECTIONS", { "TEST_INFOS", "Test Info", "0", 130 } },
    { 5, "MLQVT", "PRINT_SECTIONS", { "MEASUREMENTS", "Measurements", "0", 130 } },
    { 6, "MLQVT", "PRINT_SECTIONS", { "CHANNEL_LIST", "Channel List", "0", 130 } },
    { 7, "MLQVT", "PRINT_SECTIONS", { "RESULTS", "Results", "0", 130 } },
    { 8, "MLQVT", "PRINT_SECTIONS", { "FIBER_DUT_INFO", "Fiber/DUT Info", "0", 130 } },
    { 9, "MLQVT", "PRINT_SECTIONS", { "CABLE_INFO", "Cable Info", "0", 130 } },
    { 10, "MLQVT", "PRINT_SECTIONS", { "TEST_INFO", "Test & Cable Setup", "0", 130 } },
    { 14, "MLQVT", "PRINT_SECTIONS", { "EVENT_TABLE", "Events Table", "0", 130 } },
    { 19, "MLQVT", "PRINT_SECTIONS", { "EVENT_INFO", "Events Info", "0", 130 } },
    { 16, "MLQVT", "PRINT_SECTIONS", { "LINK_MEASUREMENTS", "Link Measurements", "0", 130 } },
    { 13, "MLQVT", "PRINT_SECTIONS", { "MARKER_INFO", "Marker Info", "0", 130 } },
    { 11, "MLQVT", "PRINT_SECTIONS", { "VOID", "Void", "0", 130 } },
    { 12, "MLQVT", "PRINT_SECTIONS", { "TRACE_INFO", "Trace", "0", 130 } },
    { 15, "MLQVT", "PRINT_SECTIONS", { "TEST_RESULT", "Test Results", "0", 130 } },
    { 18, "MLQVT", "PRINT_SECTIONS", { "GRAPH", "Graph", "0", 130 } },
    { 32, "MLQVT", "NOTEPAD_JOB", { "JOB_ID", "Job ID", "0", 0 } },
    { 33, "MLQVT", "NOTEPAD_JOB", { "CONTRACTOR", "Contractor", "0", 0 } },
    { 34, "MLQVT", "NOTEPAD_JOB", { "CUSTOMER", "Customer", "0", 0 } },
    { 35, "MLQVT", "NOTEPAD_JOB", { "TEST_DATE", "Test Date", "0", 0 } },
    { 36, "MLQVT", "NOTEPAD_JOB", { "REASON", "Reason", "0", 0 } },
    { 37, "MLQVT", "NOTEPAD_JOB", { "OPERATOR_A", "Operator A", "0", 0 } },
    { 38, "MLQVT", "NOTEPAD_JOB", { "OPERATOR_B", "Operator B", "0", 0 } },
    { 39, "MLQVT", "NOTEPAD_JOB", { "FILE", "File", "0", 0 } },
    { 510, "MLQVT", "NOTEPAD_JOB", { "TEST_TIME", "Test Time", "0", 0 } },
    { 512, "MLQVT", "NOTEPAD_JOB", { "MODEL_A", "Unit A", "0", 0 } },
    { 513, "MLQVT", "NOTEPAD_JOB", { "SERIAL_A", "Serial Number A", "0", 0 } },
    { 45, "MLQVT", "NOTEPAD_FIBER", { "LOCATION_A", "Location A", "0", 0 } },
    { 46, "MLQVT", "NOTEPAD_FIBER", { "LOCATION_B", "Location B", "0", 0 } },
    { 44, "MLQVT", "NOTEPAD_FIBER", { "CABLE_ID", "Cable ID", "0", 0 } },
    { 43, "MLQVT", "NOTEPAD_FIBER", { "FIBER_ID", "Fiber ID", "0", 0 } },
    { 60, "MLQVT", "NOTEPAD_FIBER", { "CABLE_MFG", "Cable Mfg.", "0", 0 } },
    { 61, "MLQVT", "NOTEPAD_FIBER", { "TYPE", "Type", "0", 0 } },
    { 62, "MLQVT", "NOTEPAD_FIBER", { "CABLE_LENGTH", "Length", "0", 0 } },
    { 63, "MLQVT", "NOTEPAD_FIBER", { "RIBBON_ID", "Ribbon ID", "0", 0 } },
    { 64, "MLQVT", "NOTEPAD_FIBER", { "COLOR_ID", "Color ID", "0", 0 } },
    { 145, "MLQVT", "PRINT_TITLE", { "PR_TITLE_DUVE", "DUVE Report", "0", 200 } },
    { 147, "MLQVT", "PRINT_TITLE", { "PR_TITLE_MULT", "MultiTest Report", "0", 200 } },
    { 146, "MLQVT", "PRINT_TITLE", { "PR_TITLE_OSA", "OSA Report", "0", 200 } },
    { 148, "MLQVT", "PRINT_TITLE", { "PR_TITLE_WLM", "WLM Report", "0", 200 } },
    { 149, "MLQVT", "PRINT_TITLE", { "PR_FOOTER_SIGN", "Signature", "0", 150 } },
    { 150, "MLQVT", "PRINT_TITLE", { "PR_FOOTER_DATE", "Date", "0", 150 } },
    { 151, "MLQVT", "PRINT_TITLE", { "PR_FOOTER_PAGE", "Page", "0", 150 } },
    { 152, "MLQVT", "PRINT_TITLE", { "PR_CONTINUED", "(Continued)", "0", 150 } },
    { 144, "MLQVT", "PRINT_TITLE", { "NOTHING", "Nothing", "0", 130 } },
    { 160, "MLQVT", "PRINT_TEST_SECTION", { "HARDWARE_A", "Hardware A", "0", 100 } },
    { 161, "MLQVT", "PRINT_TEST_SECTION", { "HARDWARE_B", "Hardware B", "0", 100 } },
    { 162, "MLQVT", "PRINT_TEST_SECTION", { "SOFTWARE", "Software", "0", 100 } },
    { 163, "MLQVT", "PRINT_TEST_SECTION", { "SERIAL_NUM", "S/N:", "0", 100 } },
    { 96, "MLQVT", "PRINT_SETUP", { "PAGE_BREAK", "Page Break", "0", 0 } },
    { 97, "MLQVT", "PRINT_SETUP", { "AVAILABLE_INFO", "Available Information", "0", 0 } },
    { 98, "MLQVT", "PRINT_SETUP", { "REPORT_FORMAT", "Print Sequence", "0", 0 } },
    { 384, "MLQVT", "IDD_PRINT_SETUP", { "CURRENT_PRINT_MODE", "Normal", "0", 0 } },
    { 385, "MLQVT", "IDD_PRINT_SETUP", { "CURRENT_PRINT_MODE", "Compressed", "1", 0 } },
    { 386, "MLQVT", "IDD_PRINT_SETUP", { "CURRENT_PRINT_MODE", "Multi-Trace", "2", 0 } },
    { 32002, "MLQVT", "IDD_REPORT_SETUP", { "COMBO_GRAPH_OPTION", "Link measurements", "0", 100 } },
    { 32003, "MLQVT", "IDD_REPORT_SETUP", { "COMBO_GRAPH_OPTION", "Marker Info", "1", 100 } },
    { 10064, "MLOTDR", "ABOUT_EVENT_INFO", { "POSITIVE_FAULT", "Positive Fault", "0", 200 } },
    { 10065, "MLOTDR", "ABOUT_EVENT_INFO", { "NON_REFL_FAULT", "Non-Reflective Fault", "0", 200 } },
    { 10066, "MLOTDR", "ABOUT_EVENT_INFO", { "FIBER_SECTION", "Fiber Section", "0", 200 } },
    { 10067, "MLOTDR", "ABOUT_EVENT_INFO", { "REFL_FAULT", "Reflective Fault", "0", 200 } },
    { 10069, "MLOTDR", "ABOUT_EVENT_INFO", { "END_ANALYSIS", "End of Analysis", "0", 200 } },
    { 10070, "MLOTDR", "ABOUT_EVENT_INFO", { "ECHO", "Echo", "0", 200 } },
    { 10071, "MLOTDR", "ABOUT_EVENT_INFO", { "LAUNCH_LEVEL", "Launch Level", "0", 200 } },
    { 10072, "MLOTDR", "ABOUT_EVENT_INFO", { "CONTINUOUS_FIBER", "Continuous Fiber", "0", 200 } },
    { 10073, "MLOTDR", "ABOUT_EVENT_INFO", { "REFL_FAULT_POS_ECHO", "Reflective Fault (Possible Echo)", "0", 200 } },
    { 224, "MLOTDR", "PRINT_EVENT", { "PRINT_EV_NO", "No.", "0", 65 } },
    { 225, "MLOTDR", "PRINT_EVENT", { "PRINT_EV_LOC", "Loc.", "0", 65 } },
    { 227, "MLOTDR", "PRINT_EVENT", { "PRINT_EV_LOSS", "Loss", "0", 65 } },
    { 228, "MLOTDR", "PRINT_EVENT", { "PRINT_EV_REFL", "Refl.", "0", 65 } },
    { 229, "MLOTDR", "PRINT_EVENT", { "PRINT_EV_ATT", "Atten.", "0", 65 } },
    { 230, "MLOTDR", "PRINT_EVENT", { "PRINT_EV_CUMUL", "Cumul.", "0", 65 } },
    { 234, "MLOTDR", "PRINT_EVENT", { "PRINT_EV_CUMUL", "Cum", "0", 65 } },
    { 226, "MLOTDR", "PRINT_EVENT", { "PRINT_EV_TYPE", "Event Type", "0", 120 } },
    { 232, "MLOTDR", "PRINT_EVENT", { "PRINT_EV_TYPE", "Event", "0", 120 } },
    { 235, "MLOTDR", "PRINT_EVENT_BIDDIR", { "PRINT_EVBI_ATT", "Avg", "0", 65 } },
    { 236, "MLOTDR", "PRINT_EVENT_BIDDIR", { "PRINT_EVBI_LOSS", "Avg", "0", 65 } },
    { 237, "MLOTDR", "PRINT_EVENT_BIDDIR", { "PRINT_EVBI_LOSSAB", "Los", "0", 65 } },
    { 288, "MLOTDR", "PRINT_TEST_CABLE", { "TEST_INFO_MAIN", "Test & Cable Setup Main File", "0", 130 } },
    { 289, "MLOTDR", "PRINT_TEST_CABLE", { "TEST_INFO_REF", "Test & Cable Setup Reference File", "0", 130 } },
    { 304, "MLOTDR", "PRINT_LINK_MEASURE", { "PRINT_LINK_LOSS", "Link Loss", "0", 115 } },
    { 305, "MLOTDR", "PRINT_LINK_MEASURE", { "PRINT_LINK_LENGTH", "Link Length", "0", 115 } },
    { 306, "MLOTDR", "PRINT_LINK_MEASURE", { "PRINT_LINK_AVLOSS", "Average Loss", "0", 115 } },
    { 307, "MLOTDR", "PRINT_LINK_MEASURE", { "PRINT_LINK_AVSPLOSS", "Avg. Splice Loss", "0", 115 } },
    { 309, "MLOTDR", "PRINT_LINK_MEASURE", { "PRINT_LINK_TORL", "Total ORL", "0", 115 } },
    { 336, "MLOTDR", "PRINT_MARKER_INFO", { "MARKER_NOT_AV", "N/A", "0", 115 } },
    { 337, "MLOTDR", "PRINT_MARKER_INFO", { "MARKER_AB_DIST", "A to B Dis.", "0", 115 } },
    { 338, "MLOTDR", "PRINT_MARKER_INFO", { "MARKER_AB_LOSS", "A to B Loss", "0", 115 } },
    { 339, "MLOTDR", "PRINT_MARKER_INFO", { "MARKER_AB_ATT", "A to B Att.", "0", 115 } },
    { 340, "MLOTDR", "PRINT_MARKER_INFO", { "MARKER_AB_ORL", "A to B ORL", "0", 115 } },
    { 341, "MLOTDR", "PRINT_MARKER_INFO", { "MARKER_REFLECTANCE", "Reflectance", "0", 115 } },
    { 342, "MLOTDR", "PRINT_MARKER_INFO", { "MARKER_LOSS_4PT", "Loss 4-pt", "0", 115 } },
    { 343, "MLOTDR", "PRINT_MARKER_INFO", { "MARKER_ATTEN_LSA", "Atten LSA", "0", 115 } },
    { 352, "MLOTDRCOMMON", "CABLECOLOR", { "LBL_BLUE", "Blue", "0", 100 } },
    { 353, "MLOTDRCOMMON", "CABLECOLOR", { "LBL_BLUE_ABREV", "Bu", "0", 100 } },
    { 354, "MLOTDRCOMMON", "CABLECOLOR", { "LBL_ORANGE", "Orange", "0", 100 } },
    { 355, "MLOTDRCOMMON", "CABLECOLOR", { "LBL_ORANGE_ABREV", "Or", "0", 100 } },
    { 356, "MLOTDRCOMMON", "CABLECOLOR", { "LBL_GREEN", "Green", "0", 100 } },
    { 357, "MLOTDRCOMMON", "CABLECOLOR", { "LBL_GREEN_ABREV", "Gr", "0", 100 } },
    { 358, "MLOTDRCOMMON", "CABLECOLOR", { "LBL_BROWN", "Brown", "0", 100 } },
    { 359, "MLOTDRCOMMON", "CABLECOLOR", { "LBL_BROWN_ABREV", "Br", "0", 100 } },
    { 360, "MLOTDRCOMMON", "CABLECOLOR", { "LBL_SLATE", "Slate", "0", 100 } },
    { 361, "MLOTDRCOMMON", "CABLECOLOR", { "LBL_SLATE_ABREV", "Sl", "0", 100 } },
    { 362, "MLOTDRCOMMON", "CABLECOLOR", { "LBL_WHITE", "White", "0", 100 } },
    { 363, "MLOTDRCOMMON", "CABLECOLOR", { "LBL_WHITE_ABREV", "Wh", "0", 100 } },
    { 364, "MLOTDRCOMMON", "CABLECOLOR", { "LBL_RED", "Red", "0", 100 } },
    { 365, "MLOTDRCOMMON", "CABLECOLOR", { "LBL_RED_ABREV", "Re", "0", 100 } },
    { 366, "MLOTDRCOMMON", "CABLECOLOR", { "LBL_BLACK", "Black", "0", 100 } },
    { 367, "MLOTDRCOMMON", "CABLECOLOR", { "LBL_BLACK_ABREV", "Ba", "0", 100 } },
    { 368, "MLOTDRCOMMON", "CABLECOLOR", { "LBL_YELLOW", "Yellow", "0", 100 } },
    { 369, "MLOTDRCOMMON", "CABLECOLOR", { "LBL_YELLOW_ABREV", "Ye", "0", 100 } },
    { 370, "MLOTDRCOMMON", "CABLECOLOR", { "LBL_VIOLET", "Violet", "0", 100 } },
    { 371, "MLOTDRCOMMON", "CABLECOLOR", { "LBL_VIOLET_ABREV", "Vi", "0", 100 } },
    { 372, "MLOTDRCOMMON", "CABLECOLOR", { "LBL_PINK", "Pink", "0", 100 } },
    { 373, "MLOTDRCOMMON", "CABLECOLOR", { "LBL_PINK_ABREV", "Pi", "0", 100 } },
    { 374, "MLOTDRCOMMON", "CABLECOLOR", { "LBL_AQUA", "Aqua", "0", 100 } },
    { 375, "MLOTDRCOMMON", "CABLECOLOR", { "LBL_AQUA_ABREV", "Aq", "0", 100 } },
    { 541, "MLWLM", "MEASUREMENT", { "LABEL WAVELENGTH", "Wavelength", "0", 100 } },
    { 542, "MLWLM", "MEASUREMENT", { "LABEL FREQUENCY", "Frequency", "0", 100 } },
    { 543, "MLWLM", "MEASUREMENT", { "LABEL DIFFERENTIAL", "Differential", "0", 100 } },
    { 544, "MLWLM", "MEASUREMENT", { "LABEL POWER", "Power", "0", 100 } },
    { 545, "MLWLM", "MEASUREMENT", { "LABEL INTEGRATED", "Integrated", "0", 100 } },
    { 546, "MLWLM", "MEASUREMENT", { "LABEL TIME", "Time", "0", 100 } },
    { 32001, "MLWLM", "GRAPH", { "DIVISION", "Div.", "0", 100 } },
    { 176, "MLMULTIT", "EDIT_THRESHOLD", { "COL_0_TITLE", "Wavelengths", "0", 100 } },
    { 177, "MLMULTIT", "EDIT_THRESHOLD", { "COL_1_KESTREL_TITLE", "Kestrel Threshold", "0", 190 } },
    { 178, "MLMULTIT", "EDIT_THRESHOLD", { "COL_2_KESTREL_TITLE", "ORL Threshold", "0", 190 } },
    { 179, "MLMULTIT", "EDIT_THRESHOLD", { "COL_1_DB_TITLE", "Power Meter (dB) Threshold", "0", 190 } },
    { 180, "MLMULTIT", "EDIT_THRESHOLD", { "COL_1_DBM_TITLE", "Power Meter (dBm) Threshold", "0", 190 } },
    { 181, "MLMULTIT", "EDIT_THRESHOLD", { "COL_1_WATT_TITLE", "Power Meter (Watt) Threshold", "0", 190 } },
    { 192, "MLMULTIT", "COMMON_PRINT", { "KESTREL_TITLE", "Kestrel Results Table", "0", 150 } },
    { 193, "MLMULTIT", "COMMON_PRINT", { "ORL_TITLE", "ORL Results Table", "0", 150 } },
    { 194, "MLMULTIT", "COMMON_PRINT", { "DB_TITLE", "Power (dB) Results Table", "0", 150 } },
    { 195, "MLMULTIT", "COMMON_PRINT", { "WATT_TITLE", "Power (Watt) Results Table", "0", 150 } },
    { 196, "MLMULTIT", "COMMON_PRINT", { "DBM_TITLE", "Power (dBm) Results Table", "0", 150 } },
    { 197, "MLMULTIT", "MULTITST_RESULTS", { "LOSS_TITLE", "Loss", "0", 0 } },
    { 198, "MLMULTIT", "MULTITST_RESULTS", { "ORL_TITLE", "ORL", "0", 0 } },
    { 199, "MLMULTIT", "MULTITST_RESULTS", { "COL_0_TITLE", "Fiber", "0", 0 } },
    { 203, "MLMULTIT", "MULTITST_RESULTS", { "REFERENCE_TITLE", "Reference", "0", 0 } },
    { 204, "MLMULTIT", "MULTITST_RESULTS", { "AVERAGE_TITLE", "Average", "0", 0 } },
    { 200, "MLMULTIT", "MULTITST_RESULTS", { "KESTREL_COL_TITLE", "A-->B", "0", 0 } },
    { 201, "MLMULTIT", "MULTITST_RESULTS", { "KESTREL_COL_TITLE", "B-->A", "1", 0 } },
    { 202, "MLMULTIT", "MULTITST_RESULTS", { "KESTREL_COL_TITLE", "Avg.", "2", 0 } },
    { 208, "MLMULTIT", "MULTITST_RESULTS", { "ORL_COL_TITLE", "Wavelength", "0", 0 } },
    { 205, "MLMULTIT", "MULTITST_RESULTS", { "ORL_COL_TITLE", "Measurement", "1", 0 } },
    { 206, "MLMULTIT", "MULTITST_RESULTS", { "ORL_COL_TITLE", "User Cal.", "2", 0 } },
    { 207, "MLMULTIT", "MULTITST_RESULTS", { "ORL_COL_TITLE", "Sensitivity", "3", 0 } },
};

} // namespace

// Replaces the log for later calls; entries already written stay in the earlier vector, and the
// new one is not cleared.
void SetLookupLog(std::vector<std::string>* log) { lookupLog = log; }

namespace {

// Returns exactly one text for each key, in the order of the keys, with or without an object.
// SetControlTexts pairs texts and controls by position and LibraryText takes the first one, so no
// key may be skipped here.
std::vector<std::string> Lookup(CMultLang* texts, const char* alias, const char* section, const std::vector<TextKey>& keys)
{
    std::vector<std::string> found;
    // Without an object the defaults are returned directly and nothing is logged, as no call is
    // made.
    if (!texts) {
        for (const auto& key : keys)
            found.push_back(key.m_default);
        return found;
    }
    // Each entry is written just before its call, so the log shows the calls in the order they are
    // made.
    Log(std::string("SetCurrentAlias ") + alias);
    // Module first, then section, then keys: GetCtlText is given neither the module nor the
    // section, so it depends on both having been selected beforehand.
    texts->SetCurrentAlias(alias);
    Log(std::string("GetDlgTexts ") + section);
    texts->GetDlgTexts(section);
    for (const auto& key : keys) {
        // For the job id row this gives "GetCtlText JOB_ID 0"; the default and the length are left
        // out of the entry.
        Log(std::string("GetCtlText ") + key.m_key + " " + key.m_index);
        // The default goes along with every key, so a single missing text does not affect the
        // others in the group. The result is copied into a std::string before the returned value
        // goes away.
        found.push_back(texts->GetCtlText(key.m_key, key.m_index, key.m_default, key.m_length).GetString());
    }
    // The host uses the same object, so its own alias has to be current again on return; otherwise
    // its next lookup would run against the module selected above.
    Log("GetApplicationAlias");
    // Kept in a named string because its characters are needed twice, for the log entry and for
    // the call that restores the alias.
    const CString own = texts->GetApplicationAlias();
    Log(std::string("SetCurrentAlias ") + own.GetString());
    texts->SetCurrentAlias(own.GetString());
    return found;
}

} // namespace

// Copies the keys into a vector so that this function and SetControlTexts share one lookup. A
// TextKey holds bare pointers, so the strings behind them must last until the call returns; the
// results are independent copies.
std::vector<std::string> LookupTexts(CMultLang* texts, const char* alias, const char* section, std::initializer_list<TextKey> keys)
{
    return Lookup(texts, alias, section, std::vector<TextKey>(keys));
}

// Runs over the controls twice, first to collect their keys and then to set their texts, with the
// single lookup in between. The alias is therefore switched and restored once per window and not
// once per control.
void SetControlTexts(CWnd& window, CMultLang* texts, const char* alias, const char* section, std::initializer_list<ControlText> controls)
{
    std::vector<TextKey> keys;
    for (const auto& control : controls)
        keys.push_back(control.m_key);
    const auto found = Lookup(texts, alias, section, keys);
    // Position in the results; the text at i belongs to the i-th control of the list, since Lookup
    // keeps the order of the keys.
    std::size_t i = 0;
    for (const auto& control : controls) {
        // The title has no control id, so 0 is reserved for it and cannot be used to address a
        // control.
        if (control.m_id == 0)
            window.SetWindowText(found[i].c_str());
        else
            window.SetDlgItemText(control.m_id, found[i].c_str());
        // Advanced for the title as well as for the controls; otherwise every control after a
        // title entry would receive its neighbour's text.
        ++i;
    }
}

// Reads the three registry values, builds the folder from the path and initialises the common
// module with the language and its index. It selects no alias and loads no section; that is left
// to the lookups that follow.
void PrepareCommonTexts(CMultLang& texts, HKEY root)
{
    CRegistryAccess access;
    const char* key = "SOFTWARE\\Rera\\Qvt";
    // Each read carries its own fallback as the third argument. With the fallback path "C:\QVT"
    // the folder becomes "C:\QVT\MultLang".
    const CString path = access.GetStringFromRegistry(key, "Path", "C:\\QVT", root);
    const CString language = access.GetStringFromRegistry(key, "Language", "00000409", root);
    const CString index = access.GetStringFromRegistry(key, "Language Index", "0", root);
    // The folder as the host wrote it, a drive path, on this file system.
    const CString folder = path + "\\MultLang";
    // NativePath takes UTF-16, so the UTF-8 bytes of the folder pass through QString first. The
    // result is empty when the path cannot be mapped.
    const auto native = drives::NativePath(QString::fromUtf8(folder.GetString()).toStdU16String());
    // An unmapped folder is handed over as the host wrote it. The folder is set ahead of
    // Initialize, so that the module is initialised with it already in place.
    texts.SetCachePath(native ? CString(native->c_str()) : folder);
    // The module name has to match the alias in the CABLECOLOR rows of the table, since
    // LibraryText selects that alias for the colour texts.
    texts.Initialize("MLOTDRCOMMON", language, "1.0", 1, 1, index);
}

// In build 14, id 352 finds the row MLOTDRCOMMON, CABLECOLOR, LBL_BLUE, and the answer is the
// object's text for it, or "Blue" when texts is null. In build 16 the same id goes straight to the
// string table and texts is not used.
std::string LibraryText(CMultLang* texts, UINT id)
{
    // The function is no template, so the branch not taken is still compiled and must stay valid
    // in both builds.
    if constexpr (kBuild14) {
        const auto* found = std::find_if(std::begin(kKeyedTexts), std::end(kKeyedTexts), [id](const KeyedText& t) { return t.m_id == id; });
        // One key is asked for, so the group holds exactly one text and front() is valid even
        // without an object. An id without a row falls through to the string table.
        if (found != std::end(kKeyedTexts))
            return LookupTexts(texts, found->m_alias, found->m_section, { found->m_key }).front();
    }
    // The std::string is built from the characters before the temporary CString ends with the
    // statement.
    return QvtpString(id).GetString();
}

} // namespace qvtp
