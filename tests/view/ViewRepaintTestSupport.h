#pragma once

#include "tests/view/ViewTestSupport.h"

#include <gtest/gtest.h>

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>

#include <string>

namespace kztest {

// The view as the user drives it, inside a frame window as the application shows it: mouse
// events go through the viewport, repaints come through the event loop into the window, and
// what the window then shows is compared with a repaint of the whole view in the same state.
class RepaintTest : public ViewTest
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
    void PressRight(double x, double y)
    {
        Send(QEvent::MouseButtonPress, x, y, Qt::RightButton, Qt::RightButton);
    }
    void MoveHeldRight(double x, double y)
    {
        Send(QEvent::MouseMove, x, y, Qt::NoButton, Qt::RightButton);
    }
    void ReleaseRight(double x, double y)
    {
        Send(QEvent::MouseButtonRelease, x, y, Qt::RightButton, Qt::NoButton);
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

    static constexpr int kAntialiasDifference = 60;
    QMdiArea m_frame;
    Qt::KeyboardModifiers m_keys = Qt::NoModifier;
};

} // namespace kztest
