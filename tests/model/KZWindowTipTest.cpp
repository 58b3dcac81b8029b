#include "model/KZWindowTip.h"

#include "core/KZMathLineTypesetter.h"
#include "platform/KZDC.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Maths lines of fixed sizes, so that the window's size is known exactly; it remembers the
// fonts it was given and where it was asked to draw.
class FakeTypesetter : public KZMathLineTypesetter
{
public:
    struct Drawn
    {
        QString text;
        int x;
        int y;
        unsigned align;
    };

    QSize Measure(KZDC &, const KZLogFont &font, const QString &text) const override
    {
        fontSizes.push_back(font.size);
        return sizes.value(text);
    }
    void Draw(KZDC &dc, int x, int y, const KZLogFont &, const QString &text) const override
    {
        drawn.push_back({text, x, y, dc.GetTextAlign()});
    }

    QHash<QString, QSize> sizes;
    mutable std::vector<int> fontSizes;
    mutable std::vector<Drawn> drawn;
};

// Counts the presses that reach the view beneath the tip.
class CountingView : public QWidget
{
public:
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent *) override { ++presses; }
};

bool WaitFor(const std::function<bool()> &condition, int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > milliseconds)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

void Spin(int milliseconds)
{
    WaitFor([] { return false; }, milliseconds);
}

KZTipPosition At(int deviceX, int deviceY, int documentX, int documentY)
{
    KZTipPosition position;
    position.devicePoint = {deviceX, deviceY};
    position.documentPoint = {documentX, documentY};
    position.point = KZPoint(documentX, documentY);
    return position;
}

class KZWindowTipTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KZMathLineTypesetter::SetInstance(&m_typesetter);
        KZWindowTip::ResetLastForwardedMoveForTesting();
        m_view.resize(800, 600);
        m_view.show();
        m_tip.Create(&m_view);
        m_tip.SetDelay(30);
        m_typesetter.sizes = {{"a", {2000, 500}}, {"bb", {3000, 700}}};
        KZTipInfo info;
        info.SetRect(0, 0, 1000, 1000);
        info.SetText(QStringLiteral("#a\n#bb"));
        info.SetTag(42);
        m_tip.SetTipInfo(info);
    }
    void TearDown() override { KZMathLineTypesetter::ResetForTesting(); }

    // The device size of a box of logical size in the window's resolution.
    QSize DeviceSize(QSize logical) const
    {
        QImage probe(1, 1, QImage::Format_ARGB32_Premultiplied);
        probe.setDotsPerMeterX(qRound(m_tip.logicalDpiX() / 0.0254));
        probe.setDotsPerMeterY(qRound(m_tip.logicalDpiY() / 0.0254));
        KZDC dc(&probe);
        dc.SetMapMode(MM_HIMETRIC);
        return dc.LPtoDP(logical);
    }

    QImage Rendered()
    {
        QImage image(m_tip.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        // What the popup itself paints, without the window background Qt would add.
        m_tip.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
        return image;
    }

    FakeTypesetter m_typesetter;
    CountingView m_view;
    KZWindowTip m_tip;
};

TEST_F(KZWindowTipTest, ShowsAfterTheDelayOnlyStrictlyInsideTheHotRectangle)
{
    EXPECT_EQ(KZWindowTip().GetDelay(), KZWindowTip::kDefaultDelay);
    QElapsedTimer clock;
    clock.start();
    m_tip.Track(At(100, 100, 500, 500));
    EXPECT_FALSE(m_tip.IsShown());
    EXPECT_FALSE(m_tip.isVisible());
    ASSERT_TRUE(WaitFor([&] { return m_tip.IsShown(); }, 2000));
    // Coarse timers may fire a little early.
    EXPECT_GE(clock.elapsed(), 27);
    EXPECT_TRUE(m_tip.isVisible());

    // A move to a new point on the border hides it and starts nothing.
    m_tip.Track(At(101, 100, 0, 500));
    EXPECT_FALSE(m_tip.IsShown());
    EXPECT_FALSE(m_tip.isVisible());
    EXPECT_EQ(m_tip.geometry(), QRect(20, 20, 1, 1));
    for (const QPoint &p :
         {QPoint(1000, 500), QPoint(500, 0), QPoint(500, 1000), QPoint(-5, 500)}) {
        m_tip.Track(At(p.x(), p.y(), p.x(), p.y()));
    }
    Spin(120);
    EXPECT_FALSE(m_tip.IsShown());
}

TEST_F(KZWindowTipTest, SameDevicePointChangesNothing)
{
    m_tip.ShowAt(At(100, 100, 500, 500));
    ASSERT_TRUE(m_tip.IsShown());
    m_tip.Track(At(100, 100, 5000, 5000));
    EXPECT_TRUE(m_tip.IsShown());
    EXPECT_EQ(m_tip.GetPosition().documentPoint, QPoint(500, 500));
}

TEST_F(KZWindowTipTest, ShowAtShowsAtOnceOnlyInside)
{
    m_tip.ShowAt(At(100, 100, 2000, 500));
    EXPECT_FALSE(m_tip.IsShown());
    m_tip.ShowAt(At(100, 100, 500, 500));
    EXPECT_TRUE(m_tip.IsShown());
    EXPECT_TRUE(m_tip.isVisible());

    // A window that was never created stays a record and opens nothing.
    KZWindowTip record;
    record.SetTipInfo(m_tip.GetTipInfo());
    record.ShowAt(At(100, 100, 500, 500));
    record.Track(At(101, 100, 500, 500));
    Spin(200);
    EXPECT_FALSE(record.IsShown());
    EXPECT_FALSE(record.isVisible());
}

TEST_F(KZWindowTipTest, TipWithoutLinesKeepsTheCurrentOne)
{
    KZTipInfo empty;
    empty.SetRect(5, 5, 6, 6);
    m_tip.SetTipInfo(empty);
    EXPECT_EQ(m_tip.GetTipInfo().GetRect(), (KZRect{0, 0, 1000, 1000}));
    EXPECT_EQ(m_tip.GetTipInfo().GetLineCount(), 2);

    m_tip.ScaleRect(0.5);
    EXPECT_EQ(m_tip.GetTipInfo().GetRect(), (KZRect{0, 0, 500, 500}));
}

TEST_F(KZWindowTipTest, NeverTakesTheFocus)
{
    EXPECT_EQ(m_tip.focusPolicy(), Qt::NoFocus);
    EXPECT_TRUE(m_tip.testAttribute(Qt::WA_ShowWithoutActivating));

    QLineEdit *edit = new QLineEdit(&m_view);
    edit->show();
    m_view.activateWindow();
    edit->setFocus();
    ASSERT_TRUE(WaitFor([&] { return edit->hasFocus(); }, 2000));
    m_tip.ShowAt(At(100, 100, 500, 500));
    QApplication::processEvents();
    EXPECT_TRUE(m_tip.isVisible());
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(QApplication::focusWidget(), edit);
}

TEST_F(KZWindowTipTest, ClicksArriveLaterAsSignalsWithTheTag)
{
    m_tip.ShowAt(At(100, 100, 500, 500));
    std::vector<std::pair<QString, int>> received;
    auto record = [&](const char *name) {
        return
            [&received, name](int tag) { received.emplace_back(QString::fromLatin1(name), tag); };
    };
    QObject::connect(&m_tip, &KZWindowTip::TipLeftButtonDown, record("down"));
    QObject::connect(&m_tip, &KZWindowTip::TipLeftButtonUp, record("up"));
    QObject::connect(&m_tip, &KZWindowTip::TipRightButtonUp, record("right up"));
    QObject::connect(&m_tip, &KZWindowTip::TipDoubleClick, record("double"));

    const QPointF p(3, 3);
    auto send = [&](QEvent::Type type, Qt::MouseButton button) {
        QMouseEvent event(type, p, m_tip.mapToGlobal(p), button, button, Qt::NoModifier);
        QApplication::sendEvent(&m_tip, &event);
    };
    send(QEvent::MouseButtonPress, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, Qt::LeftButton);
    send(QEvent::MouseButtonDblClick, Qt::LeftButton);
    send(QEvent::MouseButtonPress, Qt::RightButton);
    send(QEvent::MouseButtonRelease, Qt::RightButton);
    EXPECT_TRUE(received.empty());
    QApplication::processEvents();
    const std::vector<std::pair<QString, int>> expected = {
        {"down", 42}, {"up", 42}, {"double", 42}, {"right up", 42}};
    EXPECT_EQ(received, expected);
    // The view beneath sees none of the presses.
    EXPECT_EQ(m_view.presses, 0);
}

TEST_F(KZWindowTipTest, MovesAreReportedFromFivePixelsOn)
{
    std::vector<int> moves;
    QObject::connect(&m_tip, &KZWindowTip::TipMoved, [&](int tag) { moves.push_back(tag); });
    // Each step: where the mouse goes, and whether that is reported.
    const std::pair<QPoint, bool> steps[] = {
        {{4, 0}, false}, {{3, 1}, false}, {{3, 2}, true}, {{5, 4}, false},
        {{0, 2}, false}, {{8, 2}, true},  {{8, 7}, true}, {{12, 8}, true},
    };
    size_t reported = 0;
    for (const auto &[point, report] : steps) {
        QMouseEvent event(QEvent::MouseMove, QPointF(point), m_tip.mapToGlobal(QPointF(point)),
                          Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&m_tip, &event);
        QApplication::processEvents();
        reported += report ? 1 : 0;
        EXPECT_EQ(moves.size(), reported) << point.x() << "," << point.y();
    }
    EXPECT_EQ(moves, std::vector<int>(reported, 42));
}

TEST_F(KZWindowTipTest, SizeFollowsTheLinesAndMathsLinesUseTheSmallerFont)
{
    m_tip.ShowAt(At(100, 100, 500, 500));
    // Widest 3000 and total 1200, with the 100 of slack and the 300 of the box.
    EXPECT_EQ(m_tip.size(), DeviceSize(QSize(3400, 1600)));
    EXPECT_EQ(m_tip.pos(), QPoint(115, 115));
    ASSERT_FALSE(m_typesetter.fontSizes.empty());
    EXPECT_EQ(m_typesetter.fontSizes.front(), int(m_tip.GetFont().size * 0.7));

    // A new tip while shown resizes the popup.
    KZTipInfo three = m_tip.GetTipInfo();
    three.AddLine(QStringLiteral("a"), kzTipMathLine);
    m_tip.SetTipInfo(three);
    EXPECT_EQ(m_tip.size(), DeviceSize(QSize(3400, 2100)));
}

TEST_F(KZWindowTipTest, PlainLinesAreMeasuredInTheWindowFont)
{
    KZTipInfo info = m_tip.GetTipInfo();
    info.AddLine(QStringLiteral("Circumference = 31.4159cm"), kzTipPlainLine);
    m_tip.SetTipInfo(info);
    m_tip.ShowAt(At(100, 100, 500, 500));
    const QSize withText = m_tip.size();

    KZTipInfo longer = m_tip.GetTipInfo();
    longer.AddLine(QStringLiteral("Circumference = 31.4159cm and a good deal more"),
                   kzTipPlainLine);
    m_tip.SetTipInfo(longer);
    EXPECT_GT(m_tip.width(), withText.width());
    EXPECT_GT(m_tip.height(), withText.height());
    // The font's 3.88 mm make a line of more than 3 mm.
    EXPECT_GT(m_tip.height() - withText.height(), DeviceSize(QSize(0, 300)).height());
}

TEST_F(KZWindowTipTest, PaintsTheBoxAndTheLinesTopDown)
{
    m_tip.SetBackgroundColour(0xC8FFFF);
    KZTipInfo info = m_tip.GetTipInfo();
    info.AddLine(QStringLiteral("Length"), kzTipPlainLine);
    m_tip.SetTipInfo(info);
    m_tip.ShowAt(At(100, 100, 500, 500));
    m_typesetter.drawn.clear();
    const QImage image = Rendered();

    // Maths lines: bottom-aligned at the foot of their own line.
    ASSERT_EQ(m_typesetter.drawn.size(), 2u);
    EXPECT_EQ(m_typesetter.drawn[0].text, QStringLiteral("a"));
    EXPECT_EQ(QPoint(m_typesetter.drawn[0].x, m_typesetter.drawn[0].y), QPoint(150, -650));
    EXPECT_EQ(QPoint(m_typesetter.drawn[1].x, m_typesetter.drawn[1].y), QPoint(150, -1350));
    for (const FakeTypesetter::Drawn &d : m_typesetter.drawn)
        EXPECT_EQ(d.align, TA_LEFT | TA_BOTTOM);

    // The frame is dark, the inside the background; the slack at the right and bottom edges
    // is left to the view beneath.
    EXPECT_LT(qRed(image.pixel(0, image.height() / 2)), 128);
    EXPECT_EQ(image.pixel(5, 5), qRgb(0xFF, 0xFF, 0xC8));
    EXPECT_EQ(qAlpha(image.pixel(image.width() - 1, image.height() / 2)), 0);
    EXPECT_EQ(qAlpha(image.pixel(image.width() / 2, image.height() - 1)), 0);

    // The plain line is drawn below the maths lines, in dark text.
    const QSize mathsHeight = DeviceSize(QSize(0, 150 + 1200));
    int dark = 0;
    for (int y = mathsHeight.height() + 1; y < image.height() - 8; ++y)
        for (int x = 7; x < image.width() - 8; ++x)
            dark += qRed(image.pixel(x, y)) < 100 ? 1 : 0;
    EXPECT_GT(dark, 10);
}

TEST_F(KZWindowTipTest, TipBoxAndPlacementNearTheEdges)
{
    m_tip.SetVisibleArea({0, 0, 30000, -30000});
    m_tip.ShowAt(At(100, 100, 500, 500));
    EXPECT_EQ(m_tip.GetTipBox(), (KZRect{500, 500, 500 + 3300, 500 - 1500}));

    // Past the right of the visible area the box lies on the other side of the point.
    m_tip.SetVisibleArea({0, 0, 2000, -30000});
    m_tip.ShowAt(At(101, 100, 500, 500));
    EXPECT_EQ(m_tip.GetTipBox(), (KZRect{-2900, 2100, 400, 600}));

    // Where the view's window ends, the popup goes to the other side of the mouse.
    const QSize size = m_tip.size();
    m_tip.ShowAt(At(790, 590, 500, 500));
    EXPECT_EQ(m_tip.pos(), QPoint(790 - 15 - size.width(), 590 - 15 - size.height()));

    m_tip.HideTip();
    EXPECT_FALSE(m_tip.IsShown());
    EXPECT_EQ(m_tip.geometry(), QRect(20, 20, 1, 1));
}

} // namespace
