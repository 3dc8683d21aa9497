#pragma once
// The relay between the panel status bar and its panels: a panel announces what a change of its
// own needs (a redraw, a new size, a visibility or bounding change) and the bar acts on it; the
// bar and the panels announce a new auto-fit panel and new scale ratios, which every panel takes.
// Each Fire call returns when every listener has run.

#include <memory>
#include <string>
#include <vector>

namespace xinfostrip {

class CEvents {
public:
    class BarListener {
    public:
        virtual void OnPanelDirty(const std::u16string& key, const std::u16string& propertyName) = 0;
        virtual void OnPanelSetSize(const std::u16string& key) = 0;
        virtual void OnPanelSetBound(const std::u16string& key, bool boundValue) = 0;
        virtual void OnVisible(const std::u16string& key, bool visible) = 0;

    protected:
        ~BarListener() = default;
    };

    class PanelListener {
    public:
        virtual void OnPanelSetAutoFit(const std::u16string& key, bool autoFitValue) = 0;
        virtual void OnSetScaleMode(float scaleRatioX, float scaleRatioY) = 0;

    protected:
        ~PanelListener() = default;
    };

    // The bar listens for as long as it lives; null when it goes.
    void SetBar(BarListener* bar) { m_bar = bar; }
    void Attach(PanelListener* panel);
    void Detach(PanelListener* panel);

    void FirePanelDirty(const std::u16string& key, const std::u16string& propertyName);
    void FirePanelSetSize(const std::u16string& key);
    void FirePanelSetBound(const std::u16string& key, bool boundValue);
    void FirePanelSetAutoFit(const std::u16string& key, bool autoFitValue);
    void FireSetScaleMode(float scaleRatioX, float scaleRatioY);
    void FireVisible(const std::u16string& key, bool visible);

private:
    BarListener* m_bar = nullptr;
    std::vector<PanelListener*> m_panels;
};

using EventsRef = std::shared_ptr<CEvents>;

} // namespace xinfostrip
