#pragma once

#include "core/KZLogFont.h"
#include "core/KZPropertyDialog.h"

#include <QPoint>
#include <QRect>
#include <QString>
#include <QWidget>

#include <vector>

class KZFontControls;
class QCheckBox;
class QLineEdit;

// The schematic diagram of a Venn dialog. It paints in its own pixels and holds the boxes
// of the regions as children placed in the same pixels, so that every box stays inside its
// region whatever font the dialog has.
class KZVennPicture : public QWidget
{
    Q_OBJECT

public:
    struct Arc
    {
        QRect box;
        QPoint start;
        QPoint end; // drawn anticlockwise from start to end
    };

    // Pixels per dialog unit of the layout the positions are given in.
    static constexpr double kPixelsPerUnitX = 1.5;
    static constexpr double kPixelsPerUnitY = 1.625;

    KZVennPicture(std::vector<QRect> rectangles, std::vector<QRect> ellipses,
                  std::vector<Arc> arcs, QSize size);

    // A child at a top-left corner and size in dialog units.
    void Place(QWidget *box, QPoint position, QSize size);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::vector<QRect> m_rectangles;
    std::vector<QRect> m_ellipses;
    std::vector<Arc> m_arcs;
};

// What the two Venn dialogs share: region texts and shade boxes bound to members by id, the
// font controls with "B" 1029 and "i" 1028, and "Set as Default" storing only the font.
class KZPropVennBase : public KZPropertyDialog
{
    Q_OBJECT

public:
    KZLogFont font;

protected:
    KZPropVennBase(const QString &dialogName, const QString &caption, KZVennPicture *picture);

    void AddText(int id, QPoint position, QString &member);
    void AddShade(int id, QPoint position, int &member);
    // Finishes the layout: the picture, the font group and the buttons.
    void Finish();

    void ExchangeToControls() override;
    bool ExchangeFromControls() override;
    void WriteDefaults(KZPreferenceStore &store) override;

private:
    KZVennPicture *m_picture;
    KZFontControls *m_font;
    std::vector<std::pair<QLineEdit *, QString *>> m_texts;
    std::vector<std::pair<QCheckBox *, int *>> m_shades;
};

// "Two Circle Venn Properties".
class KZPropVenn2 : public KZPropVennBase
{
    Q_OBJECT

public:
    KZPropVenn2();

    QString nameA;
    QString nameB;
    QString textAOnly;
    QString textAAndB;
    QString textBOnly;
    QString textOutside;
    QString universalLabel;
    int shadeAOnly = 0;
    int shadeAAndB = 0;
    int shadeBOnly = 0;
    int shadeOutside = 0;
};

// "Three Circle Venn Properties".
class KZPropVenn3 : public KZPropVennBase
{
    Q_OBJECT

public:
    KZPropVenn3();

    QString nameA;
    QString nameB;
    QString nameC;
    QString textAOnly;
    QString textAAndBOnly;
    QString textBOnly;
    QString textAAndBAndC;
    QString textAAndCOnly;
    QString textBAndCOnly;
    QString textCOnly;
    QString textOutside;
    QString tipTextAAndB; // at the top between A and B
    QString tipTextAAndC; // at the lower left between A and C
    QString tipTextBAndC; // at the lower right between B and C
    QString universalLabel;
    int shadeAOnly = 0;
    int shadeAAndBOnly = 0;
    int shadeBOnly = 0;
    int shadeAAndBAndC = 0;
    int shadeAAndCOnly = 0;
    int shadeBAndCOnly = 0;
    int shadeCOnly = 0;
    int shadeOutside = 0;
};
