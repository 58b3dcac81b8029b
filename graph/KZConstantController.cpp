/*
 * Builds one constant's control and passes its edits and button clicks on as signals that carry
 * the control's index. A change in the step box feeds back into the value spinner's increment, and
 * texts are converted between display and stored form on their way in and out. The labels are
 * painted, not child widgets, so a changed name needs an update() to appear.
 */
#include "graph/KZConstantController.h"

#include "core/KZMathStrSpinCtrl.h"
#include "platform/KZText.h"

#include <QLineEdit>
#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QToolButton>

namespace {

const QString kValueMin = QStringLiteral("-1000");
const QString kValueMax = QStringLiteral("1000");
const QColor kBackground(255, 255, 200);

// Reaches the line edit inside the spinner so that its textChanged can be connected. The spinner
// must already own a QLineEdit child, as the pointer is dereferenced at once.
QLineEdit &EditOf(KZMathStrSpinCtrl &spinner)
{
    return *spinner.findChild<QLineEdit *>();
}

const QSize kPictureSize(28, 16);

// The buttons carry pictures, their texts stay as names for tips and screen readers.
QIcon ButtonPicture(void (*draw)(QPainter &))
{
    QPixmap picture(kPictureSize);
    // A new QPixmap holds undefined pixels, so the fill has to come before any drawing.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    return QIcon(picture);
}

// A play mark with two trailing strokes: the constant runs.
void DrawAnimatePicture(QPainter &painter)
{
    painter.setPen(QPen(QColor(0, 0, 160), 1.5));
    painter.drawLine(QPointF(3, 5), QPointF(8, 5));
    painter.drawLine(QPointF(3, 11), QPointF(8, 11));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 128, 0));
    const QPointF play[] = {{11, 2}, {24, 8}, {11, 14}};
    painter.drawPolygon(play, 3);
}

// Three curves of one shape stepped apart: a family of the constant's values.
void DrawFamilyPicture(QPainter &painter)
{
    const QColor colours[] = {QColor(200, 0, 0), QColor(0, 128, 0), QColor(0, 0, 200)};
    for (int k = 0; k < 3; ++k) {
        QPainterPath curve(QPointF(3, 2 + 4 * k));
        curve.quadTo(QPointF(14, 22 + 4 * k), QPointF(25, 2 + 4 * k));
        painter.setPen(QPen(colours[k], 1.3));
        painter.drawPath(curve);
    }
}

} // namespace

const QStringList &KZConstantController::StepList()
{
    static const QStringList list = {
        "0.00001", "0.000025", "0.00005", "0.0001", "0.00025", "0.0005", "0.001", "0.0025",
        "0.005",   "0.01",     "0.025",   "0.05",   "0.1",     "0.25",   "0.5",   "1",
        "2.5",     "5",        "10",      "25",     "50",      "100",    "250",   "500",
        "1000",    "2500",     "5000",    "10000",  "25000",   "50000"};
    return list;
}

KZConstantController::KZConstantController(QWidget *parent)
    : QWidget(parent), m_value(new KZMathStrSpinCtrl(this)), m_step(new KZMathStrSpinCtrl(this)),
      m_animate(new QToolButton(this)), m_family(new QToolButton(this))
{
    setFixedSize(kWidth, kHeight);
    // With this attribute Qt does not clear the background, so paintEvent has to fill the whole
    // rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    QFont small = font();
    small.setPixelSize(10);
    setFont(small);

    m_value->setObjectName(QStringLiteral("32000"));
    m_value->setGeometry(40, 1, 52, 20);
    m_value->SetRange(kValueMin, kValueMax, QStringLiteral("0.1"));
    m_step->setObjectName(QStringLiteral("32003"));
    m_step->setGeometry(40, 23, 52, 20);
    for (const QString &text : StepList())
        m_step->AddListValue(text);
    // Entry 13, counted from 0, is 0.25.
    m_step->SetText(StepList().at(kInitialStepEntry));

    m_animate->setObjectName(QStringLiteral("32001"));
    m_animate->setText(QStringLiteral("Animate"));
    m_animate->setToolTip(m_animate->text());
    m_animate->setIcon(ButtonPicture(DrawAnimatePicture));
    m_animate->setIconSize(kPictureSize);
    // Two buttons 45 wide at x = 1 and x = 47 leave one free pixel at each edge of the width of
    // 93.
    m_animate->setGeometry(1, 46, 45, 22);
    m_family->setObjectName(QStringLiteral("32002"));
    m_family->setText(QStringLiteral("Family"));
    m_family->setToolTip(m_family->text());
    m_family->setIcon(ButtonPicture(DrawFamilyPicture));
    m_family->setIconSize(kPictureSize);
    m_family->setGeometry(47, 46, 45, 22);

    // Connected only after the boxes are filled, so the setup itself reports nothing. The lambdas
    // read index when they run, so the owner can set it after construction.
    connect(&EditOf(*m_value), &QLineEdit::textChanged, this, [this] { Q_EMIT ValueChanged(index); });
    connect(&EditOf(*m_step), &QLineEdit::textChanged, this, &KZConstantController::OnStepChanged);
    connect(m_animate, &QToolButton::clicked, this, [this] { Q_EMIT AnimateRequested(index); });
    connect(m_family, &QToolButton::clicked, this, [this] { Q_EMIT FamilyRequested(index); });
}

QString KZConstantController::ValueText() const
{
    return KZText::FromTyped(m_value->GetText());
}

void KZConstantController::SetValueText(const QString &text)
{
    // A text that differs from the shown one raises ValueChanged just as typing does; a caller
    // that does not want this must block the controller's signals.
    m_value->SetText(KZText::ToDisplay(text));
}

void KZConstantController::OnStepChanged()
{
    // The limits are passed again because SetRange takes them together with the increment.
    m_value->SetRange(kValueMin, kValueMax, KZText::FromTyped(m_step->GetText()));
}

void KZConstantController::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), kBackground);
    painter.setPen(Qt::black);
    painter.drawText(QPoint(2, 14), KZText::ToDisplay(name) + QStringLiteral(" = "));
    painter.drawText(QPoint(2, 36), QStringLiteral("Step"));
}
