#pragma once

#include "core/KZPropertyDialog.h"

class KZArrowCombo;
class QBoxLayout;
class QCheckBox;
class QLineEdit;
class QSlider;

// The mark drawn on one edge of a polygon, rectangle or regular polygon: its kind, its size
// (the stored size is twice the slider position) and its direction along the edge. The
// edge's mark is never stored as a default.
class KZPropEdgeMark : public KZPropertyDialog
{
    Q_OBJECT

public:
    int sizePosition = kSizeMin;
    int markKind = 0;
    int reverseDirection = 0;

protected:
    KZPropEdgeMark(const QString &dialogName, const QString &caption);

    void ExchangeToControls() override;
    bool ExchangeFromControls() override;

    // The layout the kinds add their own controls and buttons to.
    QBoxLayout *Layout() const { return m_layout; }

private:
    QBoxLayout *m_layout;
    KZArrowCombo *m_mark;
    QSlider *m_size;
    QCheckBox *m_reverse;
};

// "Polygon Edge Properties"; "Add Vertex" closes as OK and asks for a vertex after the edge.
class KZPropPolygon : public KZPropEdgeMark
{
    Q_OBJECT

public:
    KZPropPolygon();

    bool addVertex = false;

    void OnAddVertex();

protected:
    void ExchangeToControls() override;
};

// "Rectangle Edge Properties".
class KZPropRect : public KZPropEdgeMark
{
    Q_OBJECT

public:
    KZPropRect();
};

// "Regular Polygon Properties": the edge's mark and the number of sides, 3-30, which
// "Set As Default" stores.
class KZPropRegPoly : public KZPropEdgeMark
{
    Q_OBJECT

public:
    static constexpr int kSidesMin = 3;
    static constexpr int kSidesMax = 30;

    KZPropRegPoly();

    int sides = kSidesMin;

protected:
    void ExchangeToControls() override;
    bool ExchangeFromControls() override;
    void WriteDefaults(KZPreferenceStore &store) override;

private:
    QLineEdit *m_sides;
};
