#pragma once

#include "core/KZPropertyDialog.h"
#include "figures/geometry/KZGRTriangle.h"

#include <array>

class KZEdit;
class QPushButton;
class QWidget;

// "Triangle Properties": a triangle from three of its angles and sides. Leaving a box solves
// again; the picture says whether one triangle fits, and OK is offered only then.
class KZPropTriangle : public KZPropertyDialog
{
    Q_OBJECT

public:
    KZPropTriangle();

    // Filled by the caller, solved by the dialog, read back after OK.
    KZGRTriangle triangle;

    // Reads the six boxes (a disabled one counts as not given), solves, and shows the result:
    // below three givens the givens in every box, else the solved values with only the given
    // boxes enabled.
    void Resolve();
    void OnReset();
    void OnSpinCoords();

protected:
    bool OnInitDialog() override;
    bool ExchangeFromControls() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ReadGivens();
    // The solved values in the boxes, only the given ones enabled.
    void ShowSolved();
    void ShowGivens();

    std::array<KZEdit *, 6> m_boxes; // A, B, C, a, b, c
    QWidget *m_picture;
    QPushButton *m_ok = nullptr;
};
