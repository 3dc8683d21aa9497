#pragma once
// A slider over a long scale that shows only a window of it: the slider's own range is a span
// around the position kept inside the limits, and holding a key or the mouse at an end of the
// window scrolls it through the scale.

#include "platform/framework/CSliderCtrl.h"
#include "platform/framework/MessageMap.h"

#include <array>

class CAdvSliderCtrl : public CSliderCtrl {
    DECLARE_DYNCREATE(CAdvSliderCtrl)

public:
    static constexpr UINT_PTR kScrollTimer = 112;
    static constexpr UINT kScrollPeriod = 250;

    CAdvSliderCtrl() = default;
    ~CAdvSliderCtrl() override;

    int GetLimitMin() const { return m_nLimitMin; }
    void SetLimitMin(int limit) { m_nLimitMin = limit; }
    int GetLimitMax() const { return m_nLimitMax; }
    void SetLimitMax(int limit) { m_nLimitMax = limit; }
    UINT GetRange() const { return m_nRange; }
    void SetRange(UINT nSpan);
    void SetRange(double dFraction);
    int GetPos() const;
    void SetPos(int nPos);
    void SetPosEx(int nPos);
    BOOL IsTimerRunning() const { return m_bTimer; }

    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point) { OnLButtonDown(flags, point); }
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    void OnKeyUp(UINT key, UINT repeat, UINT flags);
    void OnTimer(UINT_PTR id);
    void OnFocusChange();
    UINT OnGetDlgCode();

protected:
    void StartTimer();
    void StopTimer();
    BOOL SetArray(UINT index, int value);
    void RepositionMinMax();
    void GetNewMinMax(int pos, int& lo, int& hi) const;

private:
    static int heldIndexOf(UINT key);
    void notifyParent();
    void keepInsideLimits(int& lo, int& hi) const;

    int m_nLimitMin = 0;
    int m_nLimitMax = 1;
    UINT m_nRange = 1;
    BOOL m_bTimer = 0;
    // Keys Left, Right, Up, Down, Home, End, Page Up, Page Down, then the left mouse button.
    std::array<int, 9> m_arrHeld{};

    DECLARE_MESSAGE_MAP()
};
