/*
 * Presents a picture frame to QPainter as a device measured in hundredths of a millimetre and
 * hands the drawing to an engine it owns, which builds the metafile in memory.
 */
#include "platform/KZEmfPaintDevice.h"

#include "platform/KZEmfPaintEngine.h"

#include <QSaveFile>

#include <algorithm>
#include <limits>

// The engine takes the clamped members, which must therefore be declared before it; negative sizes
// become 0.
KZEmfPaintDevice::KZEmfPaintDevice(int frameWidth, int frameHeight)
    : m_frameWidth(std::max(0, frameWidth)), m_frameHeight(std::max(0, frameHeight)),
      m_engine(std::make_unique<KZEmfPaintEngine>(m_frameWidth, m_frameHeight))
{
}

// Defined here because destroying the engine needs its complete type.
KZEmfPaintDevice::~KZEmfPaintDevice() = default;

QPaintEngine *KZEmfPaintDevice::paintEngine() const
{
    return m_engine.get();
}

int KZEmfPaintDevice::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth:
        return m_frameWidth;
    case PdmHeight:
        return m_frameHeight;
    case PdmWidthMM:
        // A hundred units make a millimetre, fractions dropped: 21050 gives 210.
        return m_frameWidth / 100;
    case PdmHeightMM:
        return m_frameHeight / 100;
    case PdmNumColors:
        return std::numeric_limits<int>::max();
    case PdmDepth:
        return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return KZEmf::kDeviceDpi;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return int(devicePixelRatioFScale());
    default:
        return QPaintDevice::metric(metric);
    }
}

QByteArray KZEmfPaintDevice::Data() const
{
    return m_engine->Data();
}

bool KZEmfPaintDevice::WriteFile(const QString &path, QString *error) const
{
    const QByteArray bytes = Data();
    QString reason;
    if (bytes.isEmpty()) {
        reason = QStringLiteral("nothing has been painted");
    } else {
        // QSaveFile replaces the target only on commit, so a failed write leaves an existing file
        // as it was.
        QSaveFile file(path);
        if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
            return true;
        reason = file.errorString();
    }
    if (error)
        *error = QStringLiteral("Cannot write %1: %2.").arg(path, reason);
    return false;
}
