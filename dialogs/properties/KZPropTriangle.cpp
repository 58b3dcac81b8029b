/*
 * Solves a triangle from the angles and sides typed into six boxes and draws whether one fits. The
 * boxes are the working copy of the givens: ReadGivens parses them into triangle.given, and after
 * solving ShowGivens or ShowSolved writes the outcome back and sets which boxes are enabled. That
 * enabled state is data too, since a disabled box reads as not given. Code that changes the
 * triangle directly must bring the boxes into line before calling Resolve, or ReadGivens
 * overwrites the change.
 */
#include "dialogs/properties/KZPropTriangle.h"

#include "core/KZEdit.h"
#include "core/KZLengthValue.h"
#include "core/KZNumberFormat.h"
#include "core/KZPreferenceStore.h"

#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace {

// Parallel to kBoxLabels and to the order in Given: angles at 0 to 2, sides at 3 to 5. A new order
// must be made in all three.
constexpr int kBoxIds[] = {1007, 1008, 1009, 1024, 1025, 1026};
constexpr const char *kBoxLabels[] = {"Angle A", "Angle B", "Angle C",
                                      "Side a",  "Side b",  "Side c"};
constexpr int kAngles = 3;
// Pen widths in hundredths of a millimetre.
constexpr double kThinPen = 35.2777755;
constexpr double kThickPen = 176.3888775;
constexpr double kHundredthsPerInch = 2540.0;

double &Given(KZTriangleMeasures &m, int i)
{
    std::array<double *, 6> fields = {&m.A, &m.B, &m.C, &m.a, &m.b, &m.c};
    return *fields[size_t(i)];
}

// The picture in frame 1074: the triangle with a tick or a cross, or the two triangles that
// fit with a cross. It only draws what the last solve left.
class KZTrianglePicture : public QWidget
{
public:
    explicit KZTrianglePicture(const KZGRTriangle &triangle) : m_triangle(triangle)
    {
        setMinimumSize(120, 90);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRect r = rect();
        const auto at = [&r](double fx, double fy) {
            return QPoint(r.left() + int(fx * r.width()), r.top() + int(fy * r.height()));
        };
        const auto pen = [this](QColor colour, double hundredths) {
            // Hundredths of a millimetre to pixels: at 96 dpi the thick pen is 176.3888775 * 96 /
            // 2540, about 6.67 pixels, and the thin one about 1.33.
            QPen result(colour, hundredths * logicalDpiX() / kHundredthsPerInch);
            result.setJoinStyle(Qt::MiterJoin);
            return result;
        };
        const auto cross = [&] {
            p.setPen(pen(Qt::red, kThickPen));
            p.drawLine(at(0.3, 0.15), at(0.7, 0.85));
            p.drawLine(at(0.3, 0.85), at(0.7, 0.15));
        };
        p.setPen(pen(Qt::black, kThinPen));
        if (m_triangle.ambiguous) {
            p.drawPolygon(QPolygon({at(0.1, 0.8), at(0.7, 0.8), at(0.9, 0.2)}));
            // The point (0.28, 0.67) lies on the long side from (0.1, 0.8) to (0.9, 0.2), so this
            // line marks off the second triangle inside the first.
            p.drawLine(at(0.7, 0.8), at(0.28, 0.67));
            cross();
            return;
        }
        p.drawPolygon(QPolygon({at(0.2, 0.8), at(0.8, 0.8), at(0.6, 0.2)}));
        if (!m_triangle.solved) {
            cross();
            return;
        }
        p.setPen(pen(QColor(0, 255, 0), kThickPen));
        p.drawPolyline(QPolygon({at(0.3, 0.6), at(0.4, 0.85), at(0.7, 0.2)}));
    }

private:
    // Refers to the dialog's own triangle, so a new solve needs no copy, only the update() at the
    // end of Resolve.
    const KZGRTriangle &m_triangle;
};

// Built afresh on each use, so a changed unit preference counts from the next read or display.
KZLengthValue UserLength()
{
    KZLengthValue length;
    length.defaultUnit =
        KZPreferenceStore::Main().GetInt(QStringLiteral("Measurement"), QStringLiteral("Length"));
    length.unit = length.defaultUnit;
    return length;
}

} // namespace

KZPropTriangle::KZPropTriangle()
    : KZPropertyDialog(QStringLiteral("KZPropTriangle"), QStringLiteral("Triangle Properties")),
      m_picture(new KZTrianglePicture(triangle))
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("In triangle ABC")));
    auto *form = new QFormLayout;
    for (int i = 0; i < 6; ++i) {
        auto *box = new KZEdit;
        NameControl(box, kBoxIds[i]);
        box->setText(QStringLiteral("0"));
        box->installEventFilter(this);
        m_boxes[size_t(i)] = box;
        QWidget *field = box;
        if (i < kAngles) {
            field = new QWidget;
            auto *row = new QHBoxLayout(field);
            row->setContentsMargins(0, 0, 0, 0);
            row->addWidget(box);
            row->addWidget(new QLabel(QString(QChar(0xB0))));
        }
        form->addRow(QString::fromLatin1(kBoxLabels[i]), field);
    }
    auto *body = new QHBoxLayout;
    body->addLayout(form);
    NameControl(m_picture, 1074);
    body->addWidget(m_picture, 1);
    layout->addLayout(body);

    auto *actions = new QHBoxLayout;
    auto *spin = new QPushButton(QStringLiteral("Spin Coords"));
    NameControl(spin, 1060);
    auto *reset = new QPushButton(QStringLiteral("Reset"));
    NameControl(reset, 1171);
    actions->addWidget(spin);
    actions->addWidget(reset);
    layout->addLayout(actions);
    connect(spin, &QPushButton::clicked, this, &KZPropTriangle::OnSpinCoords);
    connect(reset, &QPushButton::clicked, this, &KZPropTriangle::OnReset);
    m_ok = AddButtons(layout, 0)->button(QDialogButtonBox::Ok);
}

bool KZPropTriangle::OnInitDialog()
{
    const bool result = KZPropertyDialog::OnInitDialog();
    // The boxes must hold the caller's triangle before Resolve, which takes the givens from them
    // and not from the triangle.
    triangle.SolveTriangle();
    ShowSolved();
    Resolve();
    return result;
}

bool KZPropTriangle::eventFilter(QObject *watched, QEvent *event)
{
    // A window that loses activation also sends FocusOut to its focused box, so that solves again
    // too.
    if (event->type() == QEvent::FocusOut &&
        std::find(m_boxes.begin(), m_boxes.end(), watched) != m_boxes.end())
        Resolve();
    return KZPropertyDialog::eventFilter(watched, event);
}

void KZPropTriangle::ReadGivens()
{
    KZLengthValue length = UserLength();
    const KZNumberFormat format;
    for (int i = 0; i < 6; ++i) {
        KZEdit *box = m_boxes[size_t(i)];
        double value = 0.0;
        // Solved values stand in disabled boxes, so they are skipped here and do not turn into
        // givens.
        if (box->isEnabled())
            value = i < kAngles ? ParseNumber(format, box->text())
                                : length.LengthFromText(box->text());
        // Unreadable or not positive: not given.
        Given(triangle.given, i) = std::isfinite(value) && value > 0.0 ? value : 0.0;
    }
}

void KZPropTriangle::ShowSolved()
{
    KZLengthValue length = UserLength();
    const KZNumberFormat format;
    for (int i = 0; i < 6; ++i) {
        const double value = Given(triangle.computed, i);
        // This text, not the stored double, is what the next ReadGivens parses, so a given keeps
        // only the precision shown.
        m_boxes[size_t(i)]->setText(i < kAngles ? FormatNumber(format, value, 2)
                                                : length.FormatValue(value, false, 2));
        m_boxes[size_t(i)]->setEnabled(Given(triangle.given, i) > 0.0);
    }
}

void KZPropTriangle::ShowGivens()
{
    KZLengthValue length = UserLength();
    const KZNumberFormat format;
    for (int i = 0; i < 6; ++i) {
        const double value = Given(triangle.given, i);
        QString text = QStringLiteral("0");
        if (value > 0.0)
            text = i < kAngles ? FormatNumber(format, value, 2)
                               : length.FormatValue(value, false, 2);
        m_boxes[size_t(i)]->setText(text);
        m_boxes[size_t(i)]->setEnabled(true);
    }
}

void KZPropTriangle::Resolve()
{
    ReadGivens();
    triangle.SolveTriangle();
    // With three givens the other boxes are locked. Setting one of the three to 0 leaves two, and
    // ShowGivens opens all six again so that a different one can be filled in.
    if (triangle.givenCount < 3)
        ShowGivens();
    else
        ShowSolved();
    if (m_ok)
        m_ok->setEnabled(triangle.solved);
    m_picture->update();
}

void KZPropTriangle::OnReset()
{
    triangle.given = KZTriangleMeasures();
    triangle.vertices = {};
    triangle.flagByte = 0;
    // Disabled boxes read as 0, so Resolve finds no givens, and ShowGivens then writes "0" and
    // enables all six again. Left enabled, their old text would be read straight back.
    for (KZEdit *box : m_boxes)
        box->setEnabled(false);
    Resolve();
}

void KZPropTriangle::OnSpinCoords()
{
    triangle.RotateLabels();
    // Puts the values from after the rotation into the boxes; otherwise Resolve would read back
    // the givens from before it.
    ShowSolved();
    Resolve();
}

bool KZPropTriangle::ExchangeFromControls()
{
    // Reads the boxes again, so text typed since the last focus change is also in the triangle
    // handed back.
    ReadGivens();
    triangle.SolveTriangle();
    return true;
}
