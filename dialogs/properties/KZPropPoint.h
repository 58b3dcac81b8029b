#pragma once

#include "core/KZPropertyDialog.h"

class KZPointCombo;
class QSlider;

// "Point Properties": the mark of a point figure and its size (the figure's mark size is four
// times the slider position).
class KZPropPoint : public KZPropertyDialog
{
    Q_OBJECT

public:
    // The figure's mark size per slider step.
    static constexpr int kSizeFactor = 4;

    KZPropPoint();

    int markKind = 0;
    int sizePosition = kSizeMin;

protected:
    void ExchangeToControls() override;
    bool ExchangeFromControls() override;
    void WriteDefaults(KZPreferenceStore &store) override;

private:
    KZPointCombo *m_mark;
    QSlider *m_size;
};
