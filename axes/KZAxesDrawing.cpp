/*
 * Backs text measuring with a one-pixel image set to the primary screen's resolution, which a
 * layout falls back on when it is given no device context.
 */
#include "axes/KZAxesDrawing.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

constexpr double kDefaultDpi = 96.0;
constexpr double kInchesPerMetre = 1.0 / 0.0254;

} // namespace

KZScreenMeasureContext::KZScreenMeasureContext() : m_image(1, 1, QImage::Format_RGB32)
{
    double dpi = kDefaultDpi;
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        dpi = screen->logicalDotsPerInch();
    // At 96 dots per inch this gives 96 / 0.0254 = 3779.5, rounded to 3780.
    const int dotsPerMetre = int(std::lround(dpi * kInchesPerMetre));
    m_image.setDotsPerMeterX(dotsPerMetre);
    m_image.setDotsPerMeterY(dotsPerMetre);
    m_dc = std::make_unique<KZDC>(&m_image);
    m_dc->SetMapMode(MM_HIMETRIC);
}

KZLayoutContext::KZLayoutContext(KZDC *dc) : m_dc(dc)
{
    if (!m_dc)
        m_screen = std::make_unique<KZScreenMeasureContext>();
}
