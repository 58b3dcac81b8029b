/*
 * Draws the current colour as the button's icon and opens a colour dialog when clicked.
 */
#include "typeset/KZSColourButton.h"

#include <QColorDialog>
#include <QPixmap>

namespace {

constexpr int kSwatchWidth = 32;
constexpr int kSwatchHeight = 14;

// Red is the lowest byte: 0x00FF0000 gives red 0, green 0 and blue 255.
QColor ToQColor(KZColorRef colour)
{
    return QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
}

} // namespace

KZSColourButton::KZSColourButton(QWidget *parent) : QToolButton(parent)
{
    setIconSize(QSize(kSwatchWidth, kSwatchHeight));
    connect(this, &QToolButton::clicked, this, [this] { Pick(); });
    SetColour(0);
}

void KZSColourButton::SetColour(KZColorRef colour)
{
    m_colour = colour & 0x00FFFFFF;
    QPixmap swatch(kSwatchWidth, kSwatchHeight);
    swatch.fill(ToQColor(m_colour));
    setIcon(QIcon(swatch));
}

void KZSColourButton::Pick()
{
    const QColor picked = QColorDialog::getColor(ToQColor(m_colour), this);
    // A cancelled dialog returns an invalid colour, and the old one stays.
    if (picked.isValid())
        SetColour(KZRGB(picked.red(), picked.green(), picked.blue()));
}
