#pragma once
// The library's message box: its button texts come from Ruro's string table (and so from its
// language library), its font and size follow the screen, and its buttons are chosen by the
// system message box's style bits.

#include "platform/framework/CAnimateCtrl.h"
#include "platform/framework/CBitmap.h"
#include "platform/framework/CButton.h"
#include "platform/framework/CDialog.h"
#include "platform/framework/CFont.h"
#include "platform/framework/CStatic.h"

#include <array>
#include <memory>

// The picture at the left: an animation clip (option 4) or a bitmap (option 8).
struct RuroPictureDescription {
    CString name;
    int width = 0;
    int height = 0;
    DWORD style = 0;
};

class CMultlangMessageBox : public CDialog {
public:
    static constexpr UINT kTemplateId = 30000;
    static constexpr int kTextId = 1000;
    static constexpr int kFirstButtonId = 1001;
    static constexpr int kAnimationId = 1004;
    // Options.
    static constexpr UINT kNoButtons = 1;
    static constexpr UINT kIgnoreEnterAndEscape = 2;
    static constexpr UINT kAnimation = 4;
    static constexpr UINT kPicture = 8;
    static constexpr UINT kAskHookMessage = WM_APP + 0x3FE0;

    CMultlangMessageBox(LPCSTR text, LPCSTR caption, UINT style, UINT options, CFont* font,
        const RuroPictureDescription* picture);
    ~CMultlangMessageBox() override;

    int DoModal(CWnd* parent);
    void ReInit(LPCSTR text, LPCSTR caption, UINT style, UINT options);

    // The system's result for a pressed code (1 to 3 the buttons, 4 and 5 Enter on button 1 or 2,
    // 6 anything else).
    static int resultOf(UINT buttonSet, int pressed);
    UINT buttonSet() const { return m_style & 0x7; }
    // The control id of the button that gives `answer` (IDYES...), or of its counterpart (OK and
    // Yes, Cancel and No) when none does; 0 when the box has neither.
    int ButtonIdFor(int answer) const;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    int OnCreate(LPCREATESTRUCT create);
    void OnSize(UINT type, int width, int height);
    void OnButton1() { press(1); }
    void OnButton2() { press(2); }
    void OnButton3() { press(3); }
    void ResizeDialog();
    // Unattended runs and tests answer this box as they answer the platform's.
    LRESULT OnAskHook(WPARAM, LPARAM);

protected:
    // A button's word ("OK", ...) from the string table; the twin box takes its table's.
    virtual CString buttonText(UINT stringId, LPCSTR control, LPCSTR english);
    virtual CString defaultCaption();
    virtual CFont* createFont();
    // The height the box adds to its text lines.
    virtual int heightAllowance(bool noButtons) const { return noButtons ? 70 : 115; }
    bool hasIconBit() const { return (m_style & 0x70) != 0; }
    int buttonCount() const;
    CButton* button(int index) { return m_buttons[static_cast<std::size_t>(index)].get(); }
    void press(int code);
    // The buttons, and the animation or the picture; what exists already is kept.
    void createControls();
    int pictureWidth() const { return m_picture && (m_options & (kAnimation | kPicture)) ? m_picture->width : 0; }

    CString m_text;
    CString m_caption;
    CFont* m_font = nullptr;
    bool m_ownsFont = false;
    bool m_defaultCaption = false;
    UINT m_style = 0;
    UINT m_options = 0;
    std::unique_ptr<RuroPictureDescription> m_picture;
    int m_pressed = 0;
    CWnd* m_layoutParent = nullptr;
    std::array<std::unique_ptr<CButton>, 3> m_buttons;
    std::unique_ptr<CAnimateCtrl> m_animation;
    CBitmap m_pictureBitmap;

    DECLARE_MESSAGE_MAP()
};
