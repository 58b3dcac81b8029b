#pragma once

#include <QByteArray>
#include <QPaintDevice>
#include <QString>

#include <memory>

class KZEmfPaintEngine;

// A paint device that records what is painted on it as an enhanced metafile. One device unit is
// 0.01 mm (a logical inch of 2540 units), so KZDC's MM_HIMETRIC maps one to one and readers
// show the picture at the frame's real size.
class KZEmfPaintDevice : public QPaintDevice
{
public:
    // The picture frame (0, 0)-(frameWidth, frameHeight) in 0.01 mm.
    KZEmfPaintDevice(int frameWidth, int frameHeight);
    ~KZEmfPaintDevice() override;
    KZEmfPaintDevice(const KZEmfPaintDevice &) = delete;
    KZEmfPaintDevice &operator=(const KZEmfPaintDevice &) = delete;

    QPaintEngine *paintEngine() const override;
    int metric(PaintDeviceMetric metric) const override;

    // The complete file; empty until a painter has ended on the device.
    QByteArray Data() const;
    // False with a reason naming the file when it cannot be written whole.
    bool WriteFile(const QString &path, QString *error) const;

private:
    int m_frameWidth;
    int m_frameHeight;
    std::unique_ptr<KZEmfPaintEngine> m_engine;
};
