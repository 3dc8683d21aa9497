#pragma once
// The "Report Setup" dialog of the DUVE print setup page: print mode Normal, Compressed or
// Multi-Trace, and for Multi-Trace a cover page, the traces on a sheet and the section that goes
// with them, with a picture of the layout chosen. OK writes the choices into the DUVE record.

#include "print/qvtpr16/CPrintData.h"
#include "print/qvtpr16/CQvtResizableDialog.h"

#include "platform/framework/CBitmap.h"
#include "platform/framework/CFont.h"

class CMultLang;

namespace qvtp {

// Where the sample pictures go in the dialog: the layout's in the first sample frame, the cover
// page's in the second, each of `picture`'s size at the drawing scale, shrunk to fit inside its
// frame and centred there.
struct SamplePlacement {
    RECT m_layout;
    // Empty without the cover page.
    RECT m_cover;
};
SamplePlacement PlaceSamples(const RECT& layoutFrame, const RECT& coverFrame, SIZE picture, double scale, bool cover);

class CReportSetupDlg : public CQvtResizableDialog {
public:
    CReportSetupDlg(CWnd* parent, CPrintData* options, int wizardMode, CFont* font, int screenWidth);

    // Build 14's texts, not owned.
    void SetMultLang(CMultLang* texts) { m_multLang = texts; }

    int CoverPage() const { return m_coverPage; }
    int PrintMode() const { return m_currentMode; }
    int Section() const { return m_section; }
    // The picture's scale: the screen width given over 640, whole; else the base's.
    double DrawingScale() const;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void OnMode(int mode);
    void OnTraces(int choice);
    void EnableMultiTrace(bool on);
    void ShowSamples();
    RECT FrameRect(int id) const;
    void Paint();
    void EnableOk();
    bool Checked(int id) const;

    int m_coverPage = 0;
    int m_modeChoice = 0;
    int m_tracesChoice = 0;
    UINT m_sample = 151;
    bool m_withCover = false;
    int m_section = 0;
    int m_currentMode = 0;
    CPrintData* m_options;
    CFont* m_font;
    int m_wizardMode;
    int m_nScreenWidth;
    CMultLang* m_multLang = nullptr;
};

} // namespace qvtp
