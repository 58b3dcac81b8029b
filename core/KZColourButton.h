#pragma once

#include "platform/KZDC.h"

#include <QToolButton>

#include <functional>
#include <optional>

// A button that shows a colour and lets the user choose another in the colour dialog.
class KZColourButton : public QToolButton
{
    Q_OBJECT

public:
    // Asks for a colour, starting from the current one; nothing when the user cancels.
    using Chooser = std::function<std::optional<KZColorRef>(KZColorRef current, QWidget *parent)>;

    explicit KZColourButton(QWidget *parent = nullptr);

    KZColorRef Colour() const { return m_colour; }
    // Shows the colour; sends no notification.
    void SetColour(KZColorRef colour);

    // Tests answer the dialog; a null chooser restores the real one.
    static void SetChooserForTesting(Chooser chooser);

Q_SIGNALS:
    // The user chose a colour (the button already shows it).
    void ColourChosen(KZColorRef colour);

private:
    void Choose();
    void UpdateSwatch();

    KZColorRef m_colour = 0;
};
