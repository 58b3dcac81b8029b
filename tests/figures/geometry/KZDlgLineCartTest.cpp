/*
 * Tests the small dialog that asks for a line's second point as two typed values, either x and y
 * or a length and an angle. Each test clicks a start point, lines up an answer for the next
 * dialog, and then calls CompleteCreation, which opens the dialog and returns whether the line was
 * made. The answer acts on the dialog's controls, found by their numeric ids, and the test then
 * reads the line's control points and type id. The fixture installs its own shell services for the
 * length of a test.
 */
#include "tests/figures/geometry/GeometryTestSupport.h"

#include "core/KZLengthValue.h"
#include "core/KZShellServices.h"
#include "figures/geometry/KZDlgLineCart.h"
#include "figures/geometry/KZFigLine.h"
#include "tests/model/GADShapeTestSupport.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include <cmath>

using kztest::At;
using kztest::PointNear;

namespace {

// The degree sign, built from its code so that it does not depend on the source file's encoding.
const QString kDegree = QString(QChar(0xB0));

class KZDlgLineCartTest : public kztest::GeometryTest
{
protected:
    void SetUp() override
    {
        kztest::GeometryTest::SetUp();
        // Installed after the base set-up and kept as a member so that a test can read its
        // counters afterwards.
        KZShellServices::SetInstance(&m_shell);
    }
    void TearDown() override
    {
        // The instance points at m_shell, so it is withdrawn before the fixture, and m_shell with
        // it, is destroyed.
        KZShellServices::ResetForTesting();
        kztest::GeometryTest::TearDown();
    }

    template <typename Control> static Control *Find(QWidget &dialog, int id)
    {
        // A control's object name is its id written in decimal. A missing one is reported with
        // EXPECT, because ASSERT cannot be used in a function that returns a value.
        auto *control = dialog.findChild<Control *>(QString::number(id));
        EXPECT_NE(control, nullptr) << id;
        return control;
    }
    // A segment of the tool with its start clicked at (1000, 2000).
    KZFigLine *Clicked(uint32_t tool)
    {
        auto *line = CreateForTool<KZFigLine>(tool);
        // No second click is placed. Until the dialog is answered, point 1 lies on the start as
        // well, which is what the cancelling test finds again.
        line->PlaceCreationPoint(At(1000, 2000));
        return line;
    }
    // The stop point after the dialog was answered with the two texts and OK.
    KZPoint StopAfter(uint32_t tool, const QString &first, const QString &second)
    {
        KZFigLine *line = Clicked(tool);
        // Lined up before CompleteCreation, since that call opens the dialog. Capturing the texts
        // by reference is enough because the answer runs before this method returns.
        kztest::AnswerNextDialog([&](QWidget &dialog) {
            Find<QLineEdit>(dialog, KZDlgLineCart::kFirstValueId)->setText(first);
            Find<QLineEdit>(dialog, KZDlgLineCart::kSecondValueId)->setText(second);
            Find<QPushButton>(dialog, KZDlgLineCart::kOkId)->click();
        });
        EXPECT_TRUE(line->CompleteCreation(QPoint()));
        // An accepted line changes from the tool's own type id to that of an ordinary line, and
        // its geometry already agrees with the new stop point.
        EXPECT_EQ(line->GetTypeId(), KZFigLine::kTypeId);
        EXPECT_TRUE(PointNear(line->GetLine().p2, line->GetControlPoints().GetPoint(1)));
        return line->GetControlPoints().GetPoint(1);
    }

    KZDefaultShellServices m_shell;
};

TEST_F(KZDlgLineCartTest, OpensUnderTheClickWithTheToolsLabelsAndSamples)
{
    // Unit 2 is the centimetre, so the samples below are shown with cm.
    SetUnit(2);
    const struct
    {
        uint32_t tool;
        const char *firstLabel;
        const char *secondLabel;
        QString secondSample;
    } cases[] = {
        {KZFigLine::kRiseRunTool, "x", "y", QStringLiteral("2.5cm")},
        {KZFigLine::kLengthAngleTool, "Length", "Angle", QStringLiteral("45") + kDegree},
    };
    for (const auto &c : cases) {
        KZFigLine *line = Clicked(c.tool);
        EXPECT_EQ(m_factory.GetCreationKind(c.tool), kzCreateClickPoint);
        EXPECT_EQ(line->GetEditData().fillStyle, 0);
        kztest::AnswerNextDialog([&](QWidget &dialog) {
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Create Line"));
            // CompleteCreation gets (300, 400) below, so the dialog opens 50 further down, clear
            // of the clicked point.
            EXPECT_EQ(dialog.pos(), QPoint(300, 450));
            EXPECT_EQ(Find<QLabel>(dialog, KZDlgLineCart::kFirstLabelId)->text(),
                      QString::fromLatin1(c.firstLabel));
            EXPECT_EQ(Find<QLabel>(dialog, KZDlgLineCart::kSecondLabelId)->text(),
                      QString::fromLatin1(c.secondLabel));
            EXPECT_EQ(Find<QLineEdit>(dialog, KZDlgLineCart::kFirstValueId)->text(),
                      QStringLiteral("2.5cm"));
            EXPECT_EQ(Find<QLineEdit>(dialog, KZDlgLineCart::kSecondValueId)->text(),
                      c.secondSample);
            // No Cancel: OK is the only button.
            EXPECT_EQ(dialog.findChildren<QPushButton *>().size(), 1);
            Find<QPushButton>(dialog, KZDlgLineCart::kOkId)->click();
        });
        EXPECT_TRUE(line->CompleteCreation(QPoint(300, 400)));
    }
    // One count for each of the two dialogs shown.
    EXPECT_EQ(m_shell.KeyboardEnableCount(), 2);
}

TEST_F(KZDlgLineCartTest, TheAnswerGivesTheStopPoint)
{
    SetUnit(2);
    const KZPoint start(1000, 2000);
    // The samples as they stand, in centimetres.
    EXPECT_TRUE(PointNear(
        StopAfter(KZFigLine::kRiseRunTool, QStringLiteral("2.5cm"), QStringLiteral("2.5cm")),
        start + KZVector(2500, 2500)));
    // 306 nines still fit a double, but at 2540 hundredths of a millimetre to the inch the length
    // comes to about 2.5e309, beyond the largest double of about 1.8e308.
    const QString huge = QString(306, QLatin1Char('9')) + QStringLiteral("in");
    // Each stop is an offset from the start in hundredths of a millimetre, so 30mm at 90 degrees
    // is (0, 3000). A negative length gives the same point as a positive one. With x and y, an
    // oversized x leaves y working, while an oversized length leaves both at the start.
    const struct
    {
        uint32_t tool;
        QString first;
        QString second;
        KZVector stop;
    } cases[] = {
        {KZFigLine::kRiseRunTool, QStringLiteral("-10mm"), QStringLiteral("0"), {-1000, 0}},
        // A number without a unit is in the user's unit.
        {KZFigLine::kRiseRunTool,
         QStringLiteral("1"),
         QStringLiteral("2pt"),
         {1000, 2 * kHundredthsPerPoint}},
        {KZFigLine::kLengthAngleTool, QStringLiteral("30mm"), QStringLiteral("90"), {0, 3000}},
        {KZFigLine::kLengthAngleTool, QStringLiteral("-30mm"), QStringLiteral("90"), {0, 3000}},
        {KZFigLine::kLengthAngleTool, QStringLiteral("1in"), QStringLiteral("0"), {2540, 0}},
        // Unreadable text reads as the number parser's value; a length too large for a
        // point leaves the stop at the start.
        {KZFigLine::kRiseRunTool, QStringLiteral("abc"), QStringLiteral("0"), {0, 0}},
        {KZFigLine::kRiseRunTool, huge, QStringLiteral("1mm"), {0, 100}},
        {KZFigLine::kLengthAngleTool, huge, QStringLiteral("90"), {0, 0}},
    };
    for (const auto &c : cases) {
        const KZPoint stop = StopAfter(c.tool, c.first, c.second);
        // Only the first eight characters are shown on failure, because the oversized text is over
        // 300 long.
        EXPECT_NEAR(stop.x, start.x + c.stop.dx, 1e-6) << c.first.left(8).toStdString();
        EXPECT_NEAR(stop.y, start.y + c.stop.dy, 1e-6) << c.second.toStdString();
    }
}

TEST_F(KZDlgLineCartTest, EscapeOrAPressOnTheBackgroundCancels)
{
    const std::function<void(QWidget &)> cancels[] = {
        [](QWidget &dialog) { kztest::Press(&dialog, Qt::Key_Escape); },
        [](QWidget &dialog) {
            // The press is sent straight to the dialog near its corner, so it counts as one on the
            // background and not on a control.
            QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2),
                              dialog.mapToGlobal(QPointF(2, 2)), Qt::LeftButton, Qt::LeftButton,
                              Qt::NoModifier);
            QApplication::sendEvent(&dialog, &press);
        },
    };
    for (const auto &cancel : cancels) {
        KZFigLine *line = Clicked(KZFigLine::kLengthAngleTool);
        kztest::AnswerNextDialog(cancel);
        // A cancelled line reports false, keeps the tool's type id, and still has its stop point
        // on the start.
        EXPECT_FALSE(line->CompleteCreation(QPoint()));
        EXPECT_EQ(line->GetTypeId(), KZFigLine::kLengthAngleTool);
        EXPECT_TRUE(PointNear(line->GetControlPoints().GetPoint(1), KZPoint(1000, 2000)));
    }
}

TEST_F(KZDlgLineCartTest, OtherToolsCompleteWithoutADialog)
{
    // An ordinary line has both points from its clicks. No answer is lined up here, so a dialog
    // would have nothing to close it.
    auto *line = Draw<KZFigLine>(KZFigLine::kTypeId, {At(0, 0), At(100, 0)});
    EXPECT_TRUE(line->CompleteCreation(QPoint()));
    EXPECT_TRUE(PointNear(line->GetControlPoints().GetPoint(1), KZPoint(100, 0)));
}

} // namespace
