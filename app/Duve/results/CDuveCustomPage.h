#pragma once
// The base of the pages a data view shows under the trace graph: a modeless child dialog that
// knows the graph window and answers the four calls by which the data view drives its current
// page. Enter and Escape never close a page.

#include "platform/framework/CDialog.h"

class CGraphWnd;

class CDuveCustomPage : public CDialog {
public:
    CDuveCustomPage(UINT templateId, CWnd* parent) : CDialog(templateId, parent) { }

    void SetGraphWnd(CGraphWnd* graph) { m_pGraphWnd = graph; }
    CGraphWnd* GetGraphWnd() const { return m_pGraphWnd; }

    // Right after the page became current and was shown.
    virtual int OnActivatePage() { return 1; }
    virtual int OnDeactivatePage() { return 1; }
    // The graph follows the page's selection.
    virtual void ZoomOnSelection() { }
    // Whether the zoom navigator's follow button may be enabled while this page is current.
    virtual int CanZoomOnSelection() { return 0; }

protected:
    void OnOK() override { }
    void OnCancel() override { }

private:
    CGraphWnd* m_pGraphWnd = nullptr;
};
