#include "document/KZP3View.h"
#include "model/KZFigure.h"
#include "tests/view/ViewTestSupport.h"

#include <gtest/gtest.h>

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>

namespace {

using kztest::kCircleTool;
using kztest::kLineTool;

// Snap-point number of a line's second end.
constexpr int kSecondEnd = 1;

// The view as the user drives it, inside a frame window as the application shows it: mouse
// events go through the viewport, repaints come through the event loop into the window, and
// what the window then shows is compared with a repaint of the whole view in the same state.
class ViewRepaintTest : public kztest::ViewTest
{
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        m_frame.resize(860, 680);
        m_frame.addSubWindow(view.get())->showMaximized();
        m_frame.show();
        for (int i = 0; i < 100 && !m_frame.windowHandle()->isExposed(); ++i)
            QCoreApplication::processEvents();
        ASSERT_TRUE(m_frame.windowHandle()->isExposed());
    }

    void Send(QEvent::Type type, double x, double y, Qt::MouseButton button,
              Qt::MouseButtons buttons)
    {
        QWidget *viewport = view->viewport();
        const QPoint at = Device(x, y);
        QMouseEvent event(type, QPointF(at), QPointF(viewport->mapToGlobal(at)), button, buttons,
                          m_keys);
        QCoreApplication::sendEvent(viewport, &event);
    }
    void Hover(double x, double y) { Send(QEvent::MouseMove, x, y, Qt::NoButton, Qt::NoButton); }
    void Press(double x, double y)
    {
        Send(QEvent::MouseButtonPress, x, y, Qt::LeftButton, Qt::LeftButton);
    }
    void MoveHeld(double x, double y)
    {
        Send(QEvent::MouseMove, x, y, Qt::NoButton, Qt::LeftButton);
    }
    void Release(double x, double y)
    {
        Send(QEvent::MouseButtonRelease, x, y, Qt::LeftButton, Qt::NoButton);
    }

    // What the window shows once the event loop has painted everything waiting: read from the
    // window itself, since QWidget::grab() would paint the view afresh.
    QImage Shown()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        EXPECT_TRUE(view->GetPendingRegion().isEmpty());
        return m_frame.screen()
            ->grabWindow(m_frame.winId())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }

    // The window as it stands against the same state repainted whole: the pixels that differ
    // by more than antialiasing does, and where they lie.
    void ExpectNoTrail(const std::string &step)
    {
        const QImage shown = Shown();
        view->OnUpdate();
        const QImage full = Shown();
        ASSERT_EQ(shown.size(), full.size()) << step;
        int differing = 0;
        QRect where;
        for (int y = 0; y < full.height(); ++y) {
            for (int x = 0; x < full.width(); ++x) {
                const QRgb a = full.pixel(x, y);
                const QRgb b = shown.pixel(x, y);
                if (std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                        std::abs(qBlue(a) - qBlue(b)) >
                    kAntialiasDifference) {
                    ++differing;
                    where |= QRect(x, y, 1, 1);
                }
            }
        }
        EXPECT_EQ(differing, 0) << step << ": within " << where.x() << "," << where.y() << " "
                                << where.width() << "x" << where.height();
    }

    // A press, the mouse out to a far point and back part of the way, in steps with the
    // window compared after each, and the release.
    void DragAndCompare(const std::string &name, const KZPoint &from, const KZPoint &far,
                        const KZPoint &back)
    {
        Hover(from.x, from.y);
        Press(from.x, from.y);
        ExpectNoTrail(name + " pressed");
        int step = 0;
        const auto moveInSteps = [&](const KZPoint &start, const KZPoint &end, int steps) {
            for (int i = 1; i <= steps; ++i) {
                MoveHeld(start.x + (end.x - start.x) * i / steps,
                         start.y + (end.y - start.y) * i / steps);
                ExpectNoTrail(name + " step " + std::to_string(++step));
            }
        };
        moveInSteps(from, far, 5);
        moveInSteps(far, back, 3);
        Release(back.x, back.y);
        ExpectNoTrail(name + " released");
    }

    // Line A, and line B hanging by its start on A's second end.
    void DrawLinkedLines()
    {
        for (int i = 0; i < 6; ++i)
            AddLine(KZPoint(2000 + i * 1500, 14000), KZPoint(2600 + i * 1500, 27000));
        a = AddLine(KZPoint(5000, 18000), KZPoint(9000, 19000));
        b = doc->CreateFigureForTool(kLineTool);
        b->SetScale(view->GetZoom());
        KZControlPointArray &points = b->GetControlPoints();
        points.GetPointRef(0) = KZPoint(9000, 19000);
        points.GetPointRef(1) = KZPoint(11000, 23000);
        KZPointLink link;
        link.kind = KZLL_LOCKEDTOPOINT;
        link.firstId = a->GetId();
        link.ownerId = b->GetId();
        link.choice = kSecondEnd;
        points.SetLink(0, link);
        b->Recalculate();
        doc->AddFigure(b);
        doc->RebuildGad();
    }

    static constexpr int kAntialiasDifference = 60;
    QMdiArea m_frame;
    Qt::KeyboardModifiers m_keys = Qt::NoModifier;
    KZFigure *a = nullptr;
    KZFigure *b = nullptr;
};

TEST_F(ViewRepaintTest, WhatMovesDuringADragLeavesNoTrail)
{
    struct Case
    {
        const char *name;
        int tool;
        bool fromSelectedA;
        KZPoint from;
        KZPoint far;
        KZPoint back;
        Qt::KeyboardModifiers keys;
    };
    // The window shows the page's top left, down to about 14000 units up the page.
    const Case cases[] = {
        {"band on empty paper",
         kztest::kSelectTool,
         false,
         {12000, 29000},
         {19000, 24000},
         {14000, 27000},
         {}},
        {"band up and left",
         kztest::kSelectTool,
         false,
         {19500, 16000},
         {13000, 22000},
         {17000, 18000},
         {}},
        {"band over figures",
         kztest::kSelectTool,
         false,
         {1500, 28000},
         {8000, 20000},
         {4000, 25000},
         {}},
        {"line", kLineTool, false, {12500, 17000}, {19000, 21000}, {14000, 16000}, {}},
        {"circle", kCircleTool, false, {16000, 24000}, {18500, 26000}, {17000, 24500}, {}},
        {"control point with a linked line",
         kztest::kSelectTool,
         true,
         {9000, 19000},
         {12000, 16000},
         {8000, 22000},
         {}},
        {"selection with a linked line",
         kztest::kSelectTool,
         true,
         {7000, 18500},
         {9000, 21500},
         {6000, 17000},
         Qt::ControlModifier},
    };
    for (const Case &c : cases) {
        doc->ClearSelection();
        doc->DeleteContents();
        DrawLinkedLines();
        UseTool(c.tool);
        if (c.fromSelectedA) {
            KZP3Doc::ResetPickCycling();
            Press(7000, 18500);
            Release(7000, 18500);
            ASSERT_EQ(doc->GetFirstSelected(), a);
        }
        m_keys = c.keys;
        DragAndCompare(c.name, c.from, c.far, c.back);
        m_keys = Qt::NoModifier;
    }
}

} // namespace
