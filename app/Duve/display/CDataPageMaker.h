#pragma once
// The data view's pages that live above the display, in the program: made once per kind when the
// layout first needs them, and told of the current trace whenever the view updates its pages.

#include "app/Duve/display/DataViewTabs.h"
#include "analysis/EventSolver/EventSolver.h"
#include "platform/framework/CWnd.h"

#include <memory>

class CTraceInfo;

class CDataPageMaker {
public:
    virtual ~CDataPageMaker() = default;

    // The page of the kind, created as a child of the view; none for a kind it does not make.
    virtual std::unique_ptr<CWnd> MakePage(DataPage kind, CWnd* view) = 0;
    virtual void UpdatePage(DataPage kind, CWnd& page, CTraceInfo* trace, ITraceMeasurements* measurements) = 0;
    // The acquisition page of a fibre group, automatic or advanced; the page is a CAcquisitionPage.
    virtual std::unique_ptr<CWnd> MakeAcquisitionPage(bool /*automatic*/, int /*group*/, CWnd* /*view*/)
    {
        return nullptr;
    }
};
