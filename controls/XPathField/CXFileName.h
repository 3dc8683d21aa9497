#pragma once
// The file-name field: a text box filling the control that refuses characters no file name holds,
// adds the default extension when it is left, and checks a name for its host. Most properties are
// the box's own.

#include "controls/XPathField/XPathField.h"
#include "controls/common/StockProperties.h"
#include "platform/activex/COleControl.h"
#include "platform/activex/OleColor.h"
#include "platform/com/ServerModule.h"
#include "platform/framework/CEdit.h"
#include "platform/activex/StoredProperty.h"

#include <string>

namespace xpathfield {

class CXFileName;

// The inner box: typed characters pass through the field's filter, and the field hears of the
// box's focus loss and mouse.
class FileNameBox : public CEdit {
public:
    explicit FileNameBox(CXFileName& field) : m_field(field) { }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    CXFileName& m_field;
};

class CXFileName : public StockProperties<COleControl<CXFileName, _XFileName, __XFileName>> {
public:
    static constexpr const CLSID& kClassId = CLSID_XFileName;
    static ServerModule& serverModule();

    CXFileName();
    ~CXFileName();

    HRESULT get_MaxLength(LONG* pVal) override;
    HRESULT put_MaxLength(LONG newVal) override;
    DUVE_STORED_PROPERTY(_XFileName, BorderStyle, m_borderStyle, applyStyle(), PropertyChanged("BorderStyle"))
    HRESULT ValidateFileName(VARIANT_BOOL* pVal) override;
    DUVE_STORED_PROPERTY(_XFileName, Alignment, m_alignment, applyStyle(), PropertyChanged("Alignment"))
    HRESULT get_Locked(VARIANT_BOOL* pVal) override;
    HRESULT put_Locked(VARIANT_BOOL newVal) override;
    HRESULT get_FileName(BSTR* pVal) override;
    HRESULT put_FileName(BSTR newVal) override;
    DUVE_STORED_PROPERTY(_XFileName, AllowFullPath, m_allowFullPath, PropertyChanged("AllowFullPath"))
    DUVE_STORED_PROPERTY(_XFileName, DefaultExtension, m_defaultExtension, PropertyChanged("DefaultExtension"))
    HRESULT AboutBox() override;

    void DoPropExchange(CPropExchange* px) override;
    void OnDraw(CDC* dc, const CRect& bounds) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void OnCreateControlWindow() override;

private:
    friend class FileNameBox;

    // The stock properties are the box's: its window alone is disabled.
    bool EnabledGoesToWindow() const override { return false; }
    HRESULT StockPropertyChanged(StockProperty property) override;
    // False for a character the box refuses (with the system's beep).
    bool acceptCharacter(char16_t character);
    void onBoxLostFocus();
    void onBoxMouse(UINT message, WPARAM wParam, LPARAM lParam);
    std::u16string text() const;
    void setText(std::u16string_view text);
    void selectAll();
    void applyStyle();
    void applyFont();
    void applyBackground(OLE_COLOR colour);

    FileNameBox m_box;
    HFONT m_boxFont = nullptr;
    HBRUSH m_brush = nullptr;
    std::u16string m_text;
    std::u16string m_defaultExtension = u"QMX";
    // The background the box shows while enabled.
    OLE_COLOR m_enabledBackColor = 0x80000005;
    LONG m_maxLength = 0;
    SHORT m_borderStyle = 1;
    SHORT m_alignment = 0;
    bool m_locked = false;
    bool m_allowFullPath = true;
};

} // namespace xpathfield
