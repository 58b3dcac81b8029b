#pragma once

#include "platform/KZDC.h"

#include <QToolButton>

// A button that shows a colour and lets the user pick another one.
class KZSColourButton : public QToolButton
{
public:
    explicit KZSColourButton(QWidget *parent = nullptr);

    KZColorRef Colour() const { return m_colour; }
    void SetColour(KZColorRef colour);

private:
    void Pick();

    KZColorRef m_colour = 0;
};
