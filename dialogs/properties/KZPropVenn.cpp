/*
 * Lays text and shade boxes over a drawn Venn diagram and copies them to and from the dialog's
 * members. Each derived constructor passes its shapes to a KZVennPicture, binds its boxes to
 * members with AddText and AddShade, and calls Finish to build the layout. The bindings are
 * pointer pairs, so the base class exchanges values without knowing which diagram it serves.
 * Shapes are given in pixels but box positions in dialog units, which Place converts, so moving
 * one means checking it against the other.
 */
#include "dialogs/properties/KZPropVenn.h"

#include "core/KZFontControls.h"
#include "core/KZPreferenceStore.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPainter>

#include <cmath>
#include <numbers>

namespace {

// In dialog units: Place makes these 27 by 20 and 24 by 13 pixels.
const QSize kEditSize(18, 12);
const QSize kCheckSize(16, 8);

// GDI-style boxes: left, top, right, bottom, the right edge inside.
QRect Box(int left, int top, int right, int bottom)
{
    // QRect counts the bottom-right corner as inside, so Box(10, 10, 343, 234) is 334 pixels wide.
    // normalized() serves the arcs given right edge first, such as Box(360, 85, 278, 168).
    return QRect(QPoint(left, top), QPoint(right, bottom)).normalized();
}

// Qt's angle of a point seen from the box's centre, in sixteenths of a degree anticlockwise
// from three o'clock.
int Angle16(const QRect &box, const QPoint &p)
{
    const QPointF c = QRectF(box).center();
    // Screen y grows downwards, so its difference is taken the other way round: a point straight
    // above the centre gives 90 degrees, returned as 1440. Results lie between -2880 and 2880.
    const double degrees = std::atan2(c.y() - p.y(), p.x() - c.x()) * 180.0 / std::numbers::pi;
    return int(std::lround(degrees * 16));
}

} // namespace

KZVennPicture::KZVennPicture(std::vector<QRect> rectangles, std::vector<QRect> ellipses,
                             std::vector<Arc> arcs, QSize size)
    : m_rectangles(std::move(rectangles)), m_ellipses(std::move(ellipses)),
      m_arcs(std::move(arcs))
{
    setFixedSize(size);
}

void KZVennPicture::Place(QWidget *box, QPoint position, QSize size)
{
    // The parent comes first because the geometry is relative to it. Position (30, 71) becomes
    // pixel (45, 115), as 71 * 1.625 is 115.375.
    box->setParent(this);
    box->setGeometry(int(std::lround(position.x() * kPixelsPerUnitX)),
                     int(std::lround(position.y() * kPixelsPerUnitY)),
                     int(std::lround(size.width() * kPixelsPerUnitX)),
                     int(std::lround(size.height() * kPixelsPerUnitY)));
}

void KZVennPicture::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    for (const QRect &r : m_rectangles)
        painter.drawRect(r);
    for (const QRect &e : m_ellipses)
        painter.drawEllipse(e);
    for (const Arc &arc : m_arcs) {
        const int start = Angle16(arc.box, arc.start);
        int span = Angle16(arc.box, arc.end) - start;
        // Qt draws anticlockwise for a positive span. The right-hand arc of KZPropVenn2 runs from
        // about 116 to -116 degrees, a difference of -232, which becomes 128. Equal angles give a
        // full turn.
        while (span <= 0)
            span += 360 * 16;
        painter.drawArc(arc.box, start, span);
    }
}

KZPropVennBase::KZPropVennBase(const QString &dialogName, const QString &caption,
                               KZVennPicture *picture)
    : KZPropertyDialog(dialogName, caption), m_picture(picture),
      m_font(new KZFontControls(nullptr, 1029, 1028))
{
}

void KZPropVennBase::AddText(int id, QPoint position, QString &member)
{
    QLineEdit *edit = MakeEdit(id);
    m_picture->Place(edit, position, kEditSize);
    // Keeps the member's address, so the member must live as long as the dialog; the callers pass
    // their own.
    m_texts.emplace_back(edit, &member);
}

void KZPropVennBase::AddShade(int id, QPoint position, int &member)
{
    QCheckBox *check = MakeCheckBox(id, QString());
    m_picture->Place(check, position, kCheckSize);
    m_shades.emplace_back(check, &member);
}

void KZPropVennBase::Finish()
{
    auto *layout = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    row->addWidget(m_picture);
    auto *fontBox = new QGroupBox(QStringLiteral("Font"));
    auto *fontLayout = new QVBoxLayout(fontBox);
    fontLayout->addWidget(m_font);
    fontLayout->addStretch();
    row->addWidget(fontBox);
    layout->addLayout(row);
    AddButtons(layout);
}

void KZPropVennBase::ExchangeToControls()
{
    m_font->Show(font);
    for (const auto &[edit, member] : m_texts)
        edit->setText(*member);
    for (const auto &[check, member] : m_shades)
        check->setChecked(*member != 0);
}

bool KZPropVennBase::ExchangeFromControls()
{
    for (const auto &[edit, member] : m_texts)
        *member = edit->text();
    for (const auto &[check, member] : m_shades)
        *member = check->isChecked() ? 1 : 0;
    m_font->ReadBack(font);
    return true;
}

void KZPropVennBase::WriteDefaults(KZPreferenceStore &store)
{
    // Both Venn dialogs write this one key, so a default font set in either replaces the other's.
    store.SetFont(QStringLiteral("Venn"), QStringLiteral("Font"), font);
}

// Circle A spans x 43 to 210 and B 143 to 310, so a box for both must lie between 143 and 210:
// textAAndB starts at 108 * 1.5 = 162 and is 27 wide. The arcs part the names from the regions:
// nameA covers about 45 to 72, its arc reaches 77, and textAOnly starts at 99.
KZPropVenn2::KZPropVenn2()
    : KZPropVennBase(QStringLiteral("KZPropVenn2"), QStringLiteral("Two Circle Venn Properties"),
                     new KZVennPicture({Box(10, 10, 343, 234), Box(303, 10, 343, 43)},
                                       {Box(43, 43, 210, 210), Box(143, 43, 310, 210)},
                                       {{Box(-7, 85, 77, 168), {58, 177}, {52, 89}},
                                        {Box(360, 85, 278, 168), {301, 89}, {295, 177}}},
                                       QSize(354, 245)))
{
    AddText(1007, {30, 71}, nameA);
    AddText(1023, {66, 71}, textAOnly);
    AddText(1024, {108, 71}, textAAndB);
    AddText(1025, {154, 71}, textBOnly);
    AddText(1008, {187, 71}, nameB);
    AddText(1027, {203, 121}, textOutside);
    // Falls in the small corner rectangle: pixel (309, 15) inside Box(303, 10, 343, 43).
    AddText(1030, {206, 9}, universalLabel);
    AddShade(1084, {71, 89}, shadeAOnly);
    AddShade(1085, {112, 89}, shadeAAndB);
    AddShade(1086, {159, 89}, shadeBOnly);
    AddShade(1087, {179, 123}, shadeOutside);
    Finish();
}

// The first three arcs set off the names, the last three the tip texts inside the pairwise
// overlaps. C starts at y 137, so textAAndBOnly, from about 109 to 129, stays clear of it, while
// textAAndBAndC starts at 143.
KZPropVenn3::KZPropVenn3()
    : KZPropVennBase(QStringLiteral("KZPropVenn3"),
                     QStringLiteral("Three Circle Venn Properties"),
                     new KZVennPicture({Box(10, 10, 343, 343), Box(303, 10, 343, 43)},
                                       {Box(43, 50, 210, 216), Box(143, 50, 310, 216),
                                        Box(93, 137, 260, 303)},
                                       {{Box(20, 35, 103, 119), {45, 115}, {97, 57}},
                                        {Box(250, 35, 333, 119), {257, 57}, {308, 115}},
                                        {Box(135, 270, 218, 353), {214, 294}, {139, 294}},
                                        {Box(137, 20, 214, 100), {153, 93}, {200, 93}},
                                        {Box(49, 172, 129, 252), {127, 215}, {106, 175}},
                                        {Box(304, 172, 224, 252), {247, 175}, {225, 217}}},
                                       QSize(354, 354)))
{
    AddText(1030, {206, 9}, universalLabel);
    AddText(1007, {43, 48}, nameA);
    AddText(1024, {108, 47}, tipTextAAndB);
    AddText(1008, {175, 49}, nameB);
    AddText(1093, {57, 76}, textAOnly);
    AddText(1094, {102, 67}, textAAndBOnly);
    AddText(1095, {157, 76}, textBOnly);
    AddText(1097, {107, 88}, textAAndBAndC);
    AddText(1010, {82, 104}, textAAndCOnly);
    AddText(1012, {135, 104}, textBAndCOnly);
    AddText(1011, {65, 119}, tipTextAAndC);
    AddText(1013, {151, 119}, tipTextBAndC);
    AddText(1098, {108, 143}, textCOnly);
    AddText(1009, {107, 171}, nameC);
    AddText(1092, {190, 177}, textOutside);
    AddShade(1088, {76, 79}, shadeAOnly);
    AddShade(1089, {121, 70}, shadeAAndBOnly);
    AddShade(1090, {176, 78}, shadeBOnly);
    AddShade(1099, {112, 101}, shadeAAndBAndC);
    AddShade(1100, {89, 117}, shadeAAndCOnly);
    AddShade(1101, {130, 117}, shadeBAndCOnly);
    AddShade(1096, {128, 146}, shadeCOnly);
    AddShade(1091, {209, 180}, shadeOutside);
    Finish();
}
