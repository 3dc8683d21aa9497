#pragma once
// A dialog sized as a fraction of a reference window (or of a 640 x 480 design screen), centred
// in it, whose children keep their proportional places when it is resized.

#include "ruro/Ruro/CBasicDialog.h"
#include "ruro/Ruro/CResizeChild.h"

#include "platform/framework/MessageMap.h"

class CResizeableDialog : public CBasicDialog {
public:
    CResizeableDialog() = default;
    explicit CResizeableDialog(UINT templateId, CWnd* parent = nullptr) : CBasicDialog(templateId, parent) { }
    explicit CResizeableDialog(LPCTSTR templateName, CWnd* parent = nullptr) : CBasicDialog(templateName, parent) { }

    using CBasicDialog::DoModal;
    INT_PTR DoModal(float widthFactor, float heightFactor, CWnd* reference);
    void SetRectToUse(float widthFactor, float heightFactor, CWnd* reference);
    void SetAutoResizeFlag(BOOL on) { m_bAutoResize = on; }
    BOOL Create(UINT templateId, CWnd* parent) override { return CBasicDialog::Create(templateId, parent); }

    BOOL OnInitDialog() override;
    void OnSize(UINT type, int width, int height);

    // The factors of a design at 640 x 480 on a screen of that resolution: 96 / dpi each way.
    static void designFactors(int width, int height, int dpiX, int dpiY, float& widthFactor, float& heightFactor);

    CResizeChild m_resize;
    float m_fWidthFactor = 0.0F;
    float m_fHeightFactor = 0.0F;
    CWnd* m_pRefWnd = nullptr;
    BOOL m_bAutoResize = FALSE;

    DECLARE_MESSAGE_MAP()
};
