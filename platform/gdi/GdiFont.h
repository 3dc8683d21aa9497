#pragma once
// A logical font and the Qt font it is realised as at a given device height. The faces the
// software names are mapped to metric-compatible Liberation faces, so that layouts computed from
// text metrics come out as on Windows.

#include "platform/gdi/GdiObject.h"

#include <QFont>

class GdiFont : public GdiObject {
public:
    explicit GdiFont(const LOGFONTW& logFont);

    const LOGFONTW& logFont() const { return m_logFont; }
    // The Qt font for a device whose vertical scale (device units per logical unit) is given.
    QFont realise(double scaleY) const;

    static QString familyFor(const LOGFONTW& logFont);

private:
    LOGFONTW m_logFont;
};
