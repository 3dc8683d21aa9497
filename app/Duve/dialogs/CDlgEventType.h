#pragma once
// The event-type choice of the event dialogs: three picture buttons, each of which ends the dialog
// with its choice. Inserting offers positive, reflective and non-reflective; changing a reflective
// event offers reflective, echo and possible echo.

#include "platform/framework/CDialog.h"

class CDlgEventType : public CDialog {
public:
    CDlgEventType(CWnd* parent, bool reflectiveChoices);

    // After IDOK: the type (1 positive, 2 non-reflective, 3 reflective) and the sub-type (0 none,
    // 1 echo, 2 possible echo).
    int GetType() const { return m_nType; }
    int GetSubType() const { return m_nSubType; }

protected:
    BOOL OnInitDialog() override;
    void OnFirst() { Choose(0); }
    void OnSecond() { Choose(1); }
    void OnThird() { Choose(2); }

    DECLARE_MESSAGE_MAP()

private:
    void Choose(int button);

    int m_nType = 3;
    int m_nSubType = 0;
    bool m_bReflectiveChoices = false;
};
