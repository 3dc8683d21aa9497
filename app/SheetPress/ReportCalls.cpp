#include "app/SheetPress/ReportCalls.h"

#include <QDateTime>
#include <QLocale>

#include <cmath>

namespace shp {

std::string LocalDateText(double date, bool withTime)
{
    if (!std::isfinite(date) || date <= 0.0)
        return {};
    const qint64 seconds = std::llround((date - 25569.0) * 86400.0);
    const QDateTime local = QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC).toLocalTime();
    const QLocale locale;
    QString text = locale.toString(local.date(), QLocale::ShortFormat);
    if (withTime)
        text += " (" + locale.toString(local.time(), QLocale::ShortFormat) + ")";
    return text.toStdString();
}

} // namespace shp
