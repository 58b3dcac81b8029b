/*
 * Shows the colour as an icon painted anew on each change, and on a click asks for another through
 * the dialog or the chooser set by a test. The answer goes through SetColour before the signal is
 * sent, so receivers see the new colour on the button.
 */
#include "core/KZColourButton.h"

#include <QColorDialog>
#include <QPainter>
#include <QPixmap>

namespace {

constexpr QSize kSwatchSize(20, 12);

// One chooser serves all buttons; while it is empty, Choose opens the dialog.
KZColourButton::Chooser &TestChooser()
{
    static KZColourButton::Chooser chooser;
    return chooser;
}

std::optional<KZColorRef> AskWithDialog(KZColorRef current, QWidget *parent)
{
    const QColor chosen = QColorDialog::getColor(ToQColor(current), parent);
    if (!chosen.isValid())
        return std::nullopt;
    return FromQColor(chosen);
}

} // namespace

KZColourButton::KZColourButton(QWidget *parent) : QToolButton(parent)
{
    setIconSize(kSwatchSize);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QToolButton::clicked, this, &KZColourButton::Choose);
    UpdateSwatch();
}

void KZColourButton::SetColour(KZColorRef colour)
{
    // Only the low three bytes count, so colours that differ in the top byte alone compare equal.
    colour &= 0x00FFFFFF;
    if (colour == m_colour)
        return;
    m_colour = colour;
    UpdateSwatch();
}

void KZColourButton::SetChooserForTesting(Chooser chooser)
{
    TestChooser() = std::move(chooser);
}

void KZColourButton::Choose()
{
    const Chooser &chooser = TestChooser();
    const std::optional<KZColorRef> chosen =
        chooser ? chooser(m_colour, this) : AskWithDialog(m_colour, this);
    if (!chosen)
        return;
    SetColour(*chosen);
    // Sent even when the user picks the colour already shown, where SetColour does nothing.
    Q_EMIT ColourChosen(*chosen);
}

void KZColourButton::UpdateSwatch()
{
    QPixmap swatch(kSwatchSize);
    swatch.fill(ToQColor(m_colour));
    QPainter painter(&swatch);
    painter.setPen(palette().color(QPalette::WindowText));
    // A one-pixel outline is drawn one pixel wider and higher than its rectangle, so 20 by 12 is
    // reduced to 19 by 11 to keep the right and bottom edges inside.
    painter.drawRect(swatch.rect().adjusted(0, 0, -1, -1));
    painter.end();
    setIcon(QIcon(swatch));
}
