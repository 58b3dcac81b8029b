/*
 * Gives document tests small concrete figures and a fixture that rebuilds the process-wide state
 * around one document. The fixture first installs a message box handler, then resets shared
 * objects, registers classes, enters tool kinds and loads preferences; the document comes last
 * because it is built on that setup. AddLine then goes the whole way round: a tool id leads
 * through the registered kind to a TestLine, which gets its ends and joins the document. Teardown
 * runs the other way, with the document destroyed before the shared objects are reset.
 */
#pragma once

#include "core/CoreRegistration.h"
#include "core/KZPreferenceStore.h"
#include "core/KZShellServices.h"
#include "document/DocumentRegistration.h"
#include "document/KZCurrentFormat.h"
#include "document/KZDocumentDialogs.h"
#include "document/KZFigGroup.h"
#include "document/KZFixedRadiusFigure.h"
#include "document/KZP3Doc.h"
#include "model/GADCircle.h"
#include "model/GADFactory.h"
#include "model/GADFigureKind.h"
#include "model/GADLine.h"
#include "model/KZAOptionArray.h"
#include "model/KZFigure.h"
#include "model/KZModelSettings.h"
#include "model/ModelRegistration.h"
#include "platform/KZMessageBox.h"
#include "platform/KZString.h"
#include "tests/common/DocumentPreferences.h"
#include "tests/common/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <vector>

namespace kzdoctest {

// Tool ids the test kinds are entered under.
inline constexpr int kLineTool = 32702;
inline constexpr int kCircleTool = 32703;
inline constexpr int kEllipseTool = 32799;
inline constexpr int kShadeTool = 32791;
inline constexpr int kFixedCircleTool = 32942;

// A segment between its two points, with the bounds and hit test a drawing needs. Its draws go
// into a shared log so tests see the order, and live counts the instances so a read that
// fails can be seen to leave none behind.
class TestLine : public KZFigure
{
    KZ_DECLARE_SERIAL(TestLine)

public:
    TestLine()
    {
        // The base gets the address of a member of this object. m_line is already constructed
        // here, but it is destroyed before the base destructor runs, so that destructor must not
        // use the shape.
        SetShape(&m_line);
        SetPointCount(2);
        GetControlPoints().SetCount(2);
        // The constructor uses the line tool's id, although the class is also registered under
        // kShadeTool.
        SetTypeId(kLineTool);
        ++live;
    }
    ~TestLine() override { --live; }

    // The points are written through references, which leaves m_line at its old ends until
    // Recalculate copies them over. A call therefore also adds one to recalculations.
    void SetEnds(const KZPoint &a, const KZPoint &b)
    {
        GetControlPoints().GetPointRef(0) = a;
        GetControlPoints().GetPointRef(1) = b;
        Recalculate();
    }
    KZPoint End(int i) const { return GetControlPoints().GetPoint(i); }

    void Serialize(KZArchive &ar) override
    {
        // Throws before the base has written anything, so this figure adds no bytes to the
        // archive. Loading ignores the switch.
        if (ar.IsStoring() && failWrite)
            throw KZArchiveException(KZArchiveException::Generic, QStringLiteral("disk full"));
        KZFigure::Serialize(ar);
    }
    void Recalculate() override
    {
        // Counted before the guard, so a call that finds fewer than two points still counts,
        // though m_line then keeps its previous ends.
        ++recalculations;
        KZControlPointArray &points = GetControlPoints();
        if (points.GetCount() < 2)
            return;
        m_line.Set(points.GetPoint(0), points.GetPoint(1));
        m_line.Recalc();
    }
    // Logs the address and leaves the device untouched. The log does not own the figures, so an
    // entry may outlive its figure and is fit only for comparison.
    void DrawFigure(KZDC &, int) override { drawLog.push_back(this); }
    std::unique_ptr<GADBase> CreateGeometry() const override { return m_line.Clone(); }
    bool HitTest(const KZPoint &p, double tolerance) override
    {
        return GetControlPoints().GetCount() >= 2 && m_line.IsNear(p, tolerance);
    }
    KZRect GetBoundingRect(bool documentUnits) override
    {
        KZControlPointArray &points = GetControlPoints();
        if (points.GetCount() < 2)
            return KZRect();
        const KZPoint a = documentUnits ? points.GetPoint(0) : points.GetScaledPoint(0);
        const KZPoint b = documentUnits ? points.GetPoint(1) : points.GetScaledPoint(1);
        // Coordinates are truncated to int, and the extra 1 on the right and bottom keeps a level
        // or upright line from having an empty box. Ends (10.7, 20) and (30.2, 20) give left 10,
        // top 20, right 31, bottom 21.
        return {int(std::min(a.x, b.x)), int(std::min(a.y, b.y)), int(std::max(a.x, b.x)) + 1,
                int(std::max(a.y, b.y)) + 1};
    }
    void SetControlPoint(int index, const GADAttractedPoint &attracted, const KZPoint &previous,
                         bool link, bool force) override
    {
        // A refused move returns before anything changes: no new position, no recalculation and no
        // link.
        if (!CanMoveControlPoint(index, attracted, previous, link, force))
            return;
        GetControlPoints().GetPointRef(index) = attracted.position;
        Recalculate();
        // Linking comes last, when the point and m_line already hold the new position.
        LinkControlPoint(index, attracted, previous, link, force);
    }
    void FixOldTextSize() override { ++textFixes; }

    // The fixture does not reset this count, so a test should compare it with a value taken
    // earlier rather than assume zero.
    static inline int live = 0;
    static inline std::vector<const KZFigure *> drawLog;
    bool failWrite = false;
    int recalculations = 0;
    int textFixes = 0;

private:
    GADLine m_line;
};

// A circle from its centre (point 0) and a point on it (point 1).
class TestCircle : public KZFigure
{
    KZ_DECLARE_SERIAL(TestCircle)

public:
    TestCircle()
    {
        SetShape(&m_circle);
        SetPointCount(2);
        GetControlPoints().SetCount(2);
        SetTypeId(kCircleTool);
    }
    // Relies on the two points made in the constructor, as there is no count check. With the
    // centre at (0, 0) and the second point at (3, 4) the radius becomes 5.
    void Recalculate() override
    {
        m_circle.centre = GetControlPoints().GetPoint(0);
        m_circle.radius = PointDistance(m_circle.centre, GetControlPoints().GetPoint(1));
    }

private:
    GADCircle m_circle;
};

// An ellipse in a box of four corners: what a stretched circle becomes.
class TestEllipse : public KZFigure
{
    KZ_DECLARE_SERIAL(TestEllipse)

public:
    // Only the points and the type id are set up; unlike the line and circle, it hands no shape to
    // the base.
    TestEllipse()
    {
        SetPointCount(4);
        GetControlPoints().SetCount(4);
        SetTypeId(kEllipseTool);
    }
};

// A circle of the radius the drawing remembers.
class TestFixedCircle : public KZFigure, public KZFixedRadiusFigure
{
    KZ_DECLARE_SERIAL(TestFixedCircle)

public:
    // The radius and the click flag live only in this object and go through the
    // KZFixedRadiusFigure interface. The class has no constructor of its own, so it sets no
    // points, shape or type id.
    int GetFixedRadius() const override { return m_radius; }
    void SetFixedRadius(int radius) override { m_radius = radius; }
    bool IsRadiusByClick() const override { return m_byClick; }
    void SetRadiusByClick(bool byClick) override { m_byClick = byClick; }

private:
    int m_radius = 5000;
    bool m_byClick = false;
};

// Uses one number as both the type id and the stored type id. The entry goes into the global
// table, so it must be made after that table is reset or it is lost.
inline void RegisterTestKind(int tool, const KZRuntimeClass *figureClass, int creationKind)
{
    GADFigureKind kind;
    kind.typeId = uint32_t(tool);
    kind.storedTypeId = uint32_t(tool);
    kind.figureClass = figureClass;
    kind.creationKind = creationKind;
    GADFigureKindTable::Global().Register(kind);
}

// Every process-wide object fresh, the preferences of core and document registered and
// loaded from a private folder (after WriteIni, when a test calls it first), and a document.
class DocumentTest : public ::testing::Test
{
protected:
    DocumentTest()
    {
        // Set before the other steps so that a box raised during setup is recorded too. The lambda
        // reads answer when a box appears, so a test can change the reply beforehand. It captures
        // this, which is why the destructor has to remove it.
        KZMessageBox::SetHandlerForTesting(
            [this](const QString &text, const QString &caption, int) {
                messages.push_back(text);
                captions.push_back(caption);
                return answer;
            });
        KZShellServices::ResetForTesting();
        KZDocumentDialogs::ResetForTesting();
        ResetModelSettings();
        ResetCurrentFormat();
        ResetAttractOptions();
        KZP3Doc::ResetPickCycling();
        RegisterCoreClasses();
        RegisterModelClasses();
        RegisterDocumentClasses();
        RegisterDocumentStrings();
        for (const KZRuntimeClass *runtimeClass :
             {KZ_RUNTIME_CLASS(TestLine), KZ_RUNTIME_CLASS(TestCircle),
              KZ_RUNTIME_CLASS(TestEllipse), KZ_RUNTIME_CLASS(TestFixedCircle)})
            KZRuntimeClass::Register(runtimeClass);
        // The reset has to precede both the document's kinds and the test kinds, since it would
        // discard entries made earlier.
        GADFigureKindTable::ResetGlobalForTesting();
        RegisterDocumentKinds();
        RegisterTestKind(kLineTool, KZ_RUNTIME_CLASS(TestLine), kzCreateDragTwoPoints);
        // TestLine is entered a second time with another creation kind, so one class serves two
        // ways of drawing.
        RegisterTestKind(kShadeTool, KZ_RUNTIME_CLASS(TestLine), kzCreateShadeRegion);
        RegisterTestKind(kCircleTool, KZ_RUNTIME_CLASS(TestCircle), kzCreateDragTwoPoints);
        RegisterTestKind(kEllipseTool, KZ_RUNTIME_CLASS(TestEllipse), kzCreateDragTwoPoints);
        RegisterTestKind(kFixedCircleTool, KZ_RUNTIME_CLASS(TestFixedCircle), kzCreateClickPoint);
        GADFactory::ResetGlobalForTesting();
        // The log is static and would otherwise carry the draws of an earlier test into this one.
        TestLine::drawLog.clear();
        LoadPreferences();
    }
    ~DocumentTest() override
    {
        // The document goes first, while the factory, preferences and services it was built with
        // are still in place.
        doc.reset();
        GADFactory::ResetGlobalForTesting();
        KZPreferenceStore::ResetMainForTesting();
        KZDocumentDialogs::ResetForTesting();
        KZShellServices::ResetForTesting();
        KZMessageBox::ResetForTesting();
        ResetModelSettings();
    }

    QString IniPath() const { return home.path() + QStringLiteral("/Orvanta/kzp3.ini"); }

    // Preferences read from this ini text, and a new document made with them.
    void UseIni(const QByteArray &text)
    {
        // Opening a file for writing does not create missing folders, so the path is made first.
        QDir().mkpath(QFileInfo(IniPath()).path());
        QFile file(IniPath());
        // A failed assertion leaves only this function; the calling test goes on with the document
        // it had.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        file.close();
        // Releases the old document before the preferences are reloaded, so it does not live on
        // beside the new one.
        doc.reset();
        LoadPreferences();
    }

    void LoadPreferences()
    {
        kztest::LoadDocumentPreferences();
        doc = std::make_unique<KZP3Doc>();
    }

    // A line of the document's own making, added on top.
    TestLine *AddLine(const KZPoint &a, const KZPoint &b)
    {
        // The cast holds because the fixture registers kLineTool with TestLine. The ends are set
        // before AddFigure, so the document receives a line with finished geometry.
        auto *line = static_cast<TestLine *>(doc->CreateFigureForTool(kLineTool));
        line->SetEnds(a, b);
        doc->AddFigure(line);
        return line;
    }

    void Select(std::initializer_list<KZFigure *> figures)
    {
        doc->ClearSelection();
        for (KZFigure *figure : figures)
            doc->AddToSelection(figure);
    }

    std::vector<KZFigure *> Figures() const
    {
        // A snapshot in index order: later additions or removals do not alter the returned vector.
        std::vector<KZFigure *> figures;
        for (int i = 0; i < doc->GetFigureCount(); ++i)
            figures.push_back(doc->GetFigureAt(i));
        return figures;
    }

    // Undo steps until the history beeps.
    int UndoAll()
    {
        // The counter may already stand above zero, so the loop looks for a change from this
        // value.
        const int before = KZMessageBox::BeepCountForTesting();
        int steps = 0;
        while (KZMessageBox::BeepCountForTesting() == before && steps < 1000) {
            doc->OnUndo();
            ++steps;
        }
        // The call that beeped is not counted: with three steps in the history OnUndo runs four
        // times and the result is 3. The limit of 1000 ends the loop if no beep comes, and the
        // result is then 999.
        return steps - 1;
    }

    // Declared first, so it outlives the document and the other members. It exists before the
    // constructor body loads any preferences.
    kztest::ScopedConfigHome home;
    std::vector<QString> messages;
    std::vector<QString> captions;
    int answer = kzIDOK;
    std::unique_ptr<KZP3Doc> doc;
};

inline void ExpectPoint(const KZPoint &actual, double x, double y, double tolerance = 1e-6)
{
    EXPECT_NEAR(actual.x, x, tolerance);
    EXPECT_NEAR(actual.y, y, tolerance);
}

} // namespace kzdoctest
