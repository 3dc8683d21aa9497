#pragma once
// The "File Autonaming" dialog of the cable page: which identifiers make up the automatic trace
// file name and which extension it gets, with a preview of the generated name. The cable's naming
// record is written on OK only; a colour part that the cable's missing colour code makes
// impossible is switched off at once.

#include "app/Duve/core/TouchTextFields.h"
#include "files/TraceTranscoder/TraceTranscoder.h"
#include "platform/framework/CDialog.h"

#include <functional>

class CSerializableSetupCable;

class CSetupFileAutoNaming : public CDialog {
public:
    static constexpr int kLongestExtension = 15;
    static constexpr int kLongestPrefix = 30;
    using Warning = std::function<void(const CString& text)>;

    // `option` non-zero forces the feature and the fibre part on. The texts are the cable page's.
    CSetupFileAutoNaming(CWnd* parent, CSerializableSetupCable& cable, int option, CString cableId, CString locationA,
        CString locationB);

    void SetWarning(Warning warning) { m_warning = std::move(warning); }
    // The default format of new files: a format of its own extension shows it, in the preview and
    // on the ".trc File" choice.
    void SetSaveFormat(ESaveFormat format) { m_format = format; }
    BOOL OnInitDialog() override;
    void OnOK() override;
    // The generated name after the custom prefix, extension included while it is chosen.
    CString BuildFileName() const;

protected:
    void OnUseClicked();
    void OnComponentClicked();
    void OnFiberClicked();
    void OnExtension(UINT id);
    void OnTextChanged();
    void OnPrefixLeft();
    void OnExtensionLeft();

    DECLARE_MESSAGE_MAP()

private:
    bool checked(int id) const;
    void check(int id, bool on);
    void enable(int id, bool on);
    CString text(int id) const;
    bool hasColourCode() const;
    // A component box and whether its part is possible at all.
    bool componentPossible(int id) const;
    int chosenExtension() const;
    // The chosen extension's text, without its point.
    CString extensionText(const CString& colour) const;
    void showExtension();
    void updateEnables();
    void updatePreview();
    void updateOk();
    bool validate(int id);

    CSerializableSetupCable& m_cable;
    int m_option;
    CString m_cableId;
    CString m_locationA;
    CString m_locationB;
    Warning m_warning;
    ESaveFormat m_format = TraceStoreFormat;
    TouchTextFields m_touchFields;
};
