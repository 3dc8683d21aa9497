#pragma once
// The one object that says how the main frame works (single direction, bidirectional, template),
// in which variant (advanced, automatic) and what the user looks at (the view state of the data
// view's current page). It turns these into the data view's pages and the graph's markers.

class CDataView;
class CGraphWnd;
class CModeFrame;

class CModeManager {
public:
    enum ApplicationMode { kNormal = 1, kBidirectional = 2, kTemplate = 3 };
    enum Variant { kAdvanced = 1, kAutomatic = 2 };

    virtual ~CModeManager() = default;

    void SetCurrentMode(int state);
    virtual void UpdateViewState(int state);
    void SetApplicationMode(int mode);
    void SetVariant(int variant) { m_nVariant = variant; }
    void LayoutPages();
    // The normal mode's side bar: its labels and the buttons it starts with disabled or hidden.
    void UpdateSideBar();

    int GetApplicationMode() const { return m_nApplicationMode; }
    int GetVariant() const { return m_nVariant; }
    int GetViewState() const { return m_nViewState; }
    // The initial-mode steps of the frames write these directly, without an arrangement.
    void SetApplicationModeValue(int mode) { m_nApplicationMode = mode; }
    void SetViewStateValue(int state) { m_nViewState = state; }

    void SetFrame(CModeFrame* frame) { m_pFrame = frame; }
    CModeFrame* GetFrame() const { return m_pFrame; }
    void SetGraphWnd(CGraphWnd* graph) { m_pGraph = graph; }
    CGraphWnd* GetGraphWnd() const { return m_pGraph; }
    void SetDataView(CDataView* view) { m_pDataView = view; }
    CDataView* GetDataView() const { return m_pDataView; }

    bool IsInstrumentAvailable() const;

protected:
    // How the graph shows and lets the user pick markers and event ticks in a view state.
    enum class Arrangement { Event, Span, Attenuation, Reflectance, Loss, Hidden, TableAB, TableBA, CombinedTable,
        HiddenBidirectional };
    void Arrange(Arrangement arrangement);
    void SetViewCopy(int state);

private:
    int m_nApplicationMode = 0;
    int m_nVariant = 0;
    int m_nViewState = 0;
    CModeFrame* m_pFrame = nullptr;
    CGraphWnd* m_pGraph = nullptr;
    CDataView* m_pDataView = nullptr;
};

// The bidirectional application's manager: every view state rebuilds the display first.
class CModeManagerBidir : public CModeManager {
public:
    void UpdateViewState(int state) override;
};

// The application that owns the mode manager; the data view finds it through the application.
class CModeManagerOwner {
public:
    virtual ~CModeManagerOwner() = default;
    virtual CModeManager* GetModeManager() = 0;
};
