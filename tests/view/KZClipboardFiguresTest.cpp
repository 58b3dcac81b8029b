// Copy, paste and picture export of the real line and circle figures.
#include "document/KZFigureClipboard.h"
#include "document/KZImageExport.h"
#include "document/KZP3Doc.h"
#include "figures/geometry/GeometryRegistration.h"
#include "model/KZFigure.h"
#include "tests/view/ViewTestSupport.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace {

// Tool numbers double as type ids: the tests compare GetTypeId() of a figure with them.
constexpr int kLineTool = 32702;
constexpr int kCircleTool = 32733; // centre and a point of the line

// Starts each test with a circle and a line locked to it, so that copying both or only the line
// shows what becomes of the link.
class ClipboardFiguresTest : public kztest::DrawingTest
{
protected:
    void SetUp() override
    {
        // The clipboard state is shared between tests, so it is reset here as well as in TearDown.
        KZFigureClipboard::ResetForTesting();
        SetUpDrawing(
            {RegisterLinePreferences, RegisterCirclePreferences, RegisterBitmapPreferences});
        doc = std::make_unique<KZP3Doc>();

        // The circle has to come first: the line starts at the position of one of its snap points,
        // and the link needs its id.
        circle = Add(kCircleTool, {5000, 5000}, {6000, 5000});
        ASSERT_GT(circle->GetOwnPoints().GetCount(), 0);
        const KZPoint snap = circle->GetOwnPoints()[0].position;
        line = Add(kLineTool, snap, {9000, 9000});
        // The line's first end sits on the circle's first snap point.
        KZPointLink link;
        // A link has two halves that must agree: the line's control point names the circle and the
        // snap point, and the circle lists that point's record as a dependent.
        link.kind = KZLL_LOCKEDTOPOINT;
        link.firstId = circle->GetId();
        link.choice = 0;
        link.ownerId = line->GetId();
        line->GetControlPoints().SetLink(0, link);
        circle->AddDependent(line->GetControlPoints().At(0).GetLinkRecord(), 1);
    }

    void TearDown() override
    {
        QGuiApplication::clipboard()->clear();
        KZFigureClipboard::ResetForTesting();
        TearDownDrawing();
    }

    // Sets the two points directly, without the mouse. The snap points are rebuilt last, from the
    // final geometry, because SetUp reads the circle's first one.
    KZFigure *Add(int tool, const KZPoint &a, const KZPoint &b)
    {
        KZFigure *figure = doc->CreateFigureForTool(tool);
        figure->GetControlPoints().GetPointRef(0) = a;
        figure->GetControlPoints().GetPointRef(1) = b;
        figure->Recalculate();
        doc->AddFigure(figure);
        figure->RebuildOwnSnapPoints();
        return figure;
    }

    void Select(std::initializer_list<KZFigure *> figures)
    {
        doc->ClearSelection();
        for (KZFigure *figure : figures)
            doc->AddToSelection(figure);
    }

    KZFigure *circle = nullptr;
    KZFigure *line = nullptr;
};

TEST_F(ClipboardFiguresTest, APastedLineStaysOnThePastedCircle)
{
    // The line is selected before the circle on purpose; the pasted order does not follow it. The
    // originals keep indices 0 and 1, so the copies are 2 and 3.
    Select({line, circle});
    ASSERT_TRUE(doc->CopySelection());
    doc->PasteFigures();
    ASSERT_EQ(doc->GetFigureCount(), 4);
    // The block lists the circle's copy first.
    KZFigure *pastedCircle = doc->GetFigureAt(2);
    KZFigure *pastedLine = doc->GetFigureAt(3);
    ASSERT_EQ(pastedCircle->GetTypeId(), kCircleTool);
    ASSERT_EQ(pastedLine->GetTypeId(), kLineTool);

    const KZPointLink &link = pastedLine->GetControlPoints().At(0).GetLink();
    EXPECT_EQ(link.kind, KZLL_LOCKEDTOPOINT);
    EXPECT_EQ(link.firstId, pastedCircle->GetId());
    // One dependent on each circle: the copy got its own, and the original did not gain the pasted
    // line.
    EXPECT_EQ(pastedCircle->GetDependentCount(), 1);
    EXPECT_EQ(circle->GetDependentCount(), 1);
    const KZPoint end = pastedLine->GetControlPoints().GetPoint(0);
    const KZPoint snap = pastedCircle->GetOwnPoints()[0].position;
    EXPECT_NEAR(end.x, snap.x, 1e-6);
    EXPECT_NEAR(end.y, snap.y, 1e-6);
    // A grid step right and down of the original.
    const int step = doc->GetGrid().GetSpacing();
    EXPECT_NEAR(end.x, line->GetControlPoints().GetPoint(0).x + step, 1e-6);
    // Minus the step because y grows up the page, so down means a smaller y.
    EXPECT_NEAR(end.y, line->GetControlPoints().GetPoint(0).y - step, 1e-6);
    EXPECT_TRUE(messages.empty());
}

TEST_F(ClipboardFiguresTest, ALineCopiedWithoutItsCircleComesFree)
{
    Select({line});
    doc->OnCommand(kzCmdCopy);
    doc->OnCommand(kzCmdPaste);
    ASSERT_EQ(doc->GetFigureCount(), 3);
    // The circle was not in the copied block, so the pasted line may not keep its id. The original
    // circle still has just its own line.
    EXPECT_EQ(doc->GetFigureAt(2)->GetControlPoints().At(0).GetLink().firstId, KZFigure::kNoId);
    EXPECT_EQ(circle->GetDependentCount(), 1);

    Select({line});
    // Removing the link has to clear both halves, the circle's dependent and the line's point.
    doc->OnCommand(kzCmdRemoveLinks);
    EXPECT_EQ(circle->GetDependentCount(), 0);
    EXPECT_EQ(line->GetControlPoints().At(0).GetLink().kind, KZLL_FREE);
}

TEST_F(ClipboardFiguresTest, ExportedPicturesShowTheFigures)
{
    QTemporaryDir dir;
    const QString gif = dir.filePath(QStringLiteral("figures.gif"));
    ASSERT_TRUE(doc->ExportToFile(gif));
    const QImage image(gif);
    ASSERT_FALSE(image.isNull());
    // A blank picture would load just as well, so dark pixels are counted as proof that the
    // figures were drawn.
    int dark = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    }
    EXPECT_GT(dark, 100);

    // The metafile holds drawing records between its header and its end.
    const QString emf = dir.filePath(QStringLiteral("figures.emf"));
    ASSERT_TRUE(doc->ExportToFile(emf));
    // Header and end record take 108 and 20 bytes, so a file of 128 bytes would hold no drawing;
    // more than 200 bytes of other records are asked for.
    EXPECT_GT(QFileInfo(emf).size(), 108 + 20 + 200);
    EXPECT_TRUE(messages.empty());
}

} // namespace
