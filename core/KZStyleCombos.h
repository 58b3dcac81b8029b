#pragma once

#include "core/CIDCombo.h"

// The id-table pickers whose items are drawn as samples: end marks, point marks, line styles
// and fill styles.

// End marks on a short line, in the current line and fill colours.
class KZArrowCombo : public CIDCombo
{
    Q_OBJECT

public:
    // Where the mark sits: at the left end pointing left, in the middle pointing right, or at
    // the right end pointing right (the start, middle and end pickers of a line).
    enum MarkPosition : int { kStart = 0, kMiddle = 1, kEnd = 2 };

    explicit KZArrowCombo(QWidget *parent = nullptr);

    int EndPosition() const { return m_endPosition; }
    void SetEndPosition(int position) { m_endPosition = position; }
    // The current style's colours, which the marks are drawn in.
    void SetMarkColours(KZColorRef lineColour, KZColorRef fillColour);

protected:
    void DrawSample(KZDC &dc, const KZComboDrawItem &item, const KZRect &content) const override;

private:
    int m_endPosition = kStart;
    KZColorRef m_lineColour = 0;
    KZColorRef m_fillColour = 0;
};

// Point marks in the current line and fill colours.
class KZPointCombo : public CIDCombo
{
    Q_OBJECT

public:
    explicit KZPointCombo(QWidget *parent = nullptr);

    void SetMarkColours(KZColorRef lineColour, KZColorRef fillColour);

protected:
    void DrawSample(KZDC &dc, const KZComboDrawItem &item, const KZRect &content) const override;

private:
    KZColorRef m_lineColour = 0;
    KZColorRef m_fillColour = 0;
};

// Line styles as 1 pt black sample lines; the no-line item as the text "None".
class KZLineStyleCombo : public CIDCombo
{
    Q_OBJECT

public:
    explicit KZLineStyleCombo(QWidget *parent = nullptr);

    // The line-style table, nothing selected.
    void FillLineStyles();

Q_SIGNALS:
    // A completed choice (not while the list is browsed), with the chosen line-style code.
    void LineStyleChosen(int lineStyle);

protected:
    void DrawSample(KZDC &dc, const KZComboDrawItem &item, const KZRect &content) const override;
};

// Fill styles as rectangles filled in the current fill colour; no fill as the text "None".
class KZFillStyleCombo : public CIDCombo
{
    Q_OBJECT

public:
    explicit KZFillStyleCombo(QWidget *parent = nullptr);

    // The fill-style table, nothing selected. All its texts are equal: select by data.
    void FillFillStyles();
    void SetFillColour(KZColorRef colour);

Q_SIGNALS:
    // A completed choice, with the chosen fill-style code.
    void FillStyleChosen(int fillStyle);

protected:
    void DrawSample(KZDC &dc, const KZComboDrawItem &item, const KZRect &content) const override;

private:
    KZColorRef m_fillColour = 0;
};
