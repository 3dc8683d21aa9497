#pragma once
// A page whose painter writes each call down as a line of text in device pixels: the shape, its
// points, the pen, brush or font and colour it is drawn with, and the clip and transform when
// they change. Images are written as their size and a checksum of their pixels.

#include <QPaintDevice>
#include <QPaintEngine>

#include <memory>
#include <string>
#include <vector>

class RecordingPaintDevice : public QPaintDevice {
public:
    RecordingPaintDevice(QSize size, int dpi);
    ~RecordingPaintDevice() override;

    QPaintEngine* paintEngine() const override;
    const std::vector<std::string>& calls() const;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    QSize m_size;
    int m_dpi;
    std::unique_ptr<QPaintEngine> m_engine;
};
