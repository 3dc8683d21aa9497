/*
 * Registers two callbacks with the file flows, one asking where to save and one which files to
 * open, each running a modal browser and turning its state into a plain result. Both keep the
 * parent pointer, so that window must outlive their use.
 */
#include "app/Duve/files/ProgramBrowsers.h"

#include "app/Duve/files/CBrowserOpenFilePreviewDuve.h"
#include "app/Duve/files/CBrowserSaveFileDuve.h"
#include "app/Duve/files/OpenFileTypes.h"
#include "app/Duve/files/TraceFileFlows.h"

void InstallProgramBrowsers(CWnd* parent)
{
    SetSaveBrowser([parent](const SaveBrowserRequest& request) -> std::optional<SaveBrowserChoice> {
        // The part choice is passed on only for a bidirectional request.
        CBrowserSaveFileDuve browser(parent, request.formatLocked, request.bidirectional && request.choosePart,
            request.format, false, request.bidirectional);
        browser.SetNameAndFilter(request.fileName, request.filter);
        browser.SetFolder(request.folder);
        browser.m_bShowAlwaysShowBox = request.offerAlwaysShow;
        browser.m_bAlwaysShow = request.alwaysShow;
        // Anything but OK gives no choice at all, so a changed "always show" setting is dropped
        // with it.
        if (browser.DoModal() != IDOK)
            return std::nullopt;
        return SaveBrowserChoice{browser.GetFullPath(), browser.GetFileName(), browser.GetFolder(), browser.m_nFormat,
            browser.m_nBidirPart, browser.m_bAlwaysShow};
    });
    SetOpenBrowser([parent](const CString& folder) {
        CBrowserOpenFilePreviewDuve browser(parent, open_file_types::kTraces | open_file_types::kAll, true, true);
        browser.SetFolder(folder);
        std::vector<CString> files;
        // Cancelling gives an empty list.
        if (browser.DoModal() == IDOK) {
            for (int i = 0; i < browser.GetSelectedCount(); ++i)
                files.push_back(browser.GetSelectedPath(i));
        }
        return files;
    });
}
