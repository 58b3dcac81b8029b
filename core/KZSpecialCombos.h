#pragma once

#include "core/KZSpecialCombo.h"

// The special pickers of the axes and graph dialogs; samples grey out with the control.

// Line styles as 1 pt sample lines; the no-line item as the text "None".
class KZLineType2 : public KZSpecialCombo
{
    Q_OBJECT

public:
    explicit KZLineType2(QWidget *parent = nullptr);

protected:
    void DrawSample(KZDC &dc, const KZComboDrawItem &item, const KZRect &content) const override;
};

// Axis-break glyphs (KZBREAKTYPE_ZED ... KZBREAKTYPE_GAP).
class KZBreakType1 : public KZSpecialCombo
{
    Q_OBJECT

public:
    // Axis-break kinds. Stored in axes records: never renumber.
    enum BreakKind : int { kZed = 0, kParallels = 1, kJoined = 2, kBigGap = 3, kGap = 4 };

    explicit KZBreakType1(QWidget *parent = nullptr);

protected:
    void DrawSample(KZDC &dc, const KZComboDrawItem &item, const KZRect &content) const override;
};

// Point marks in black; no point as the text "None".
class KZPointType1 : public KZSpecialCombo
{
    Q_OBJECT

public:
    explicit KZPointType1(QWidget *parent = nullptr);

protected:
    void DrawSample(KZDC &dc, const KZComboDrawItem &item, const KZRect &content) const override;
};
