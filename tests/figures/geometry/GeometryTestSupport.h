#pragma once

#include "core/KZMathLineTypesetter.h"
#include "core/KZPreferenceStore.h"
#include "document/KZP3Doc.h"
#include "figures/geometry/GeometryRegistration.h"
#include "figures/geometry/KZModifierKeys.h"
#include "model/GADAttractedPoint.h"
#include "model/GADAttractionDocument.h"
#include "model/GADAttractionEngine.h"
#include "model/GADFactory.h"
#include "model/GADFigureKind.h"
#include "model/KZAOptionArray.h"
#include "model/KZFigure.h"
#include "model/KZModelSettings.h"
#include "model/ModelRegistration.h"
#include "platform/KZArchive.h"
#include "platform/KZDC.h"
#include "platform/KZLocale.h"
#include "tests/common/TestSupport.h"
#include "tests/model/KZFigureTestBytes.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kztest {

// A position the mouse gives, snapped to nothing.
inline GADAttractedPoint At(double x, double y)
{
    GADAttractedPoint point;
    point.position = KZPoint(x, y);
    return point;
}

// The figure templates store afresh, with the geometric figures' templates loaded.
inline void LoadFigureTemplates()
{
    KZPreferenceStore::ResetInternationalForTesting();
    KZPreferenceStore &templates = KZPreferenceStore::International();
    templates.DefineString(QStringLiteral("Figure"), QStringLiteral("Generic"), QString());
    RegisterGeometryFigureTemplates(templates);
    templates.CloseRegistration();
    templates.LoadPreferences();
}

// The main store afresh, with the unit and the current drawing attributes every figure reads;
// the caller defines its figures' rows, then closes and loads it.
inline KZPreferenceStore &ResetMainStore()
{
    KZPreferenceStore::ResetMainForTesting();
    KZPreferenceStore &store = KZPreferenceStore::Main();
    const QString current = QStringLiteral("Current");
    store.DefineInt(QStringLiteral("Measurement"), QStringLiteral("Length"), 1, 0, 5);
    store.DefineColour(current, QStringLiteral("LineColor"), KZRGB(0, 0, 0));
    store.DefineColour(current, QStringLiteral("FillColor"), KZRGB(120, 120, 120));
    store.DefineInt(current, QStringLiteral("LineStyle"), 13, 0, 0);
    store.DefineInt(current, QStringLiteral("FillStyle"), 1, 0, 0);
    store.DefineString(current, QStringLiteral("LineThickness"), QStringLiteral("0.5pt"));
    return store;
}

// A drawing that is just a list of figures, on a grid too coarse to compete.
class FigureListDocument : public GADAttractionDocument
{
public:
    int GetFigureCount() const override { return int(figures.size()); }
    KZFigure *GetFigureAt(int index) const override { return figures.at(size_t(index)); }
    void RemoveInvalidFigures() override {}
    bool IsAttractionOn() const override { return true; }
    KZPoint SnapToGrid(int, int) const override { return KZPoint(-100000, -100000); }
    Qt::KeyboardModifiers GetKeyModifiers() const override { return Qt::NoModifier; }
    void ClearSnappedFigures() override {}

    std::vector<KZFigure *> figures;
};

// A device context on the image mapped as the view maps a page: hundredths of a millimetre,
// y up from the bottom edge.
inline void MapLikeView(KZDC &dc, const QImage &image)
{
    dc.SetMapMode(MM_HIMETRIC);
    dc.SetViewportOrg(0, image.height());
}

// Paints the figure in the draw mode onto the image cleared to white.
inline void PaintOnWhite(QImage &image, KZFigure &figure, int mode)
{
    image.fill(Qt::white);
    KZDC dc(&image);
    MapLikeView(dc, image);
    figure.SetDrawMode(mode);
    figure.Draw(dc, false, kzOutputScreen);
}

// The image pixel a drawing position falls on.
inline QPoint DevicePoint(QImage &image, double x, double y)
{
    KZDC dc(&image);
    MapLikeView(dc, image);
    return dc.LPtoDP(QPoint(int(x), int(y)));
}

// Records what the maths labels ask the typesetter to draw.
class RecordingTypesetter : public KZMathLineTypesetter
{
public:
    QSize Measure(KZDC &, const KZLogFont &, const QString &) const override { return {}; }
    void Draw(KZDC &dc, int x, int y, const KZLogFont &font, const QString &text) const override
    {
        calls.push_back(
            {x, y, font.size, font.logFont.escapement, text, dc.GetTextAlign(), dc.GetBkMode()});
    }

    struct Call
    {
        int x;
        int y;
        int size;
        int escapement;
        QString text;
        unsigned align;
        int backgroundMode;
    };
    mutable std::vector<Call> calls;
};

// A figure written to an archive and read back as the document reads it; null when what was
// read is no figure.
inline std::unique_ptr<KZFigure> ReadBack(KZFigure &figure)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        KZArchive ar(&buffer, KZArchive::Store);
        ar.WriteObject(&figure);
    }
    buffer.close();
    buffer.open(QIODevice::ReadOnly);
    KZArchive ar(&buffer, KZArchive::Load);
    std::unique_ptr<KZObject> object(ar.ReadObject(KZ_RUNTIME_CLASS(KZFigure)));
    auto *read = dynamic_cast<KZFigure *>(object.get());
    if (read)
        object.release();
    return std::unique_ptr<KZFigure>(read);
}

// A figure of the previous file generation as its drawing holds it: the file header, then
// the figure as the first object written (class tag 1, object tag 2, its own source).
inline RecordBytes PreviousDrawing(const char *className, const std::vector<KZPoint> &points)
{
    RecordBytes bytes;
    bytes.Text("KZP2").Word(1).Int(250).Byte(0);
    bytes.Word(1).Word(0xFFFF).Word(1).Word(uint16_t(qstrlen(className))).Append(className);
    bytes.Byte(uint8_t(points.size()));
    for (const KZPoint &p : points)
        bytes.Double(p.x).Double(p.y);
    bytes.Word(2).Int(0).Int(0).Byte(0);
    bytes.Int(0).Int(0).Int(32806).Int(32816);
    return bytes;
}

// A drawing's contents and the figures it holds, written as a seed of the drawing fuzz target.
struct DrawingSeed
{
    const char *name;
    QByteArray contents;
    int figures;
};

// Each drawing is read, then written again and read back: what the drawing fuzz target does
// with its seeds, which this writes when KZ_DRAWING_SEED_DIR names a folder.
inline void ExpectDrawingSeedsOpen(const std::vector<DrawingSeed> &seeds)
{
    const QString folder = qEnvironmentVariable("KZ_DRAWING_SEED_DIR");
    for (const DrawingSeed &seed : seeds) {
        KZP3Doc read;
        ASSERT_TRUE(read.ReadContents(seed.contents, QStringLiteral("seed"))) << seed.name;
        EXPECT_EQ(read.GetFigureCount(), seed.figures) << seed.name;
        KZP3Doc again;
        EXPECT_TRUE(again.ReadContents(read.WriteContents(), QStringLiteral("again"))) << seed.name;
        EXPECT_EQ(again.GetFigureCount(), seed.figures) << seed.name;
        if (folder.isEmpty())
            continue;
        QDir().mkpath(folder);
        QFile file(folder + QLatin1Char('/') + QLatin1String(seed.name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(1, char(1)) + seed.contents);
    }
}

// The stores, tables and settings the geometric figures read, as start-up leaves them: the
// preference rows they use with their defaults, the attraction options, the tool table and
// the string table; a factory of the test's own.
class GeometryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterModelClasses();
        RegisterGeometryClasses();
        GADFigureKindTable::ResetGlobalForTesting();
        RegisterGeometryKinds();
        RegisterGeometryStrings();
        RegisterAttractionStrings();
        ResetModelSettings();
        ResetAttractOptions();
        AttractOptions().SetDefaultAttractOptions();
        KZLocale::SetForTesting(KZLocale(QLatin1Char('.'), true, 44));
        SetShiftHeldForTesting(false);

        KZPreferenceStore &store = ResetMainStore();
        RegisterLinePreferences(store);
        RegisterCirclePreferences(store);
        RegisterPointToEllipsePreferences(store);
        store.CloseRegistration();
        store.LoadPreferences();

        LoadFigureTemplates();
    }

    void TearDown() override
    {
        m_document.reset();
        m_factory.DeleteAll();
        GADFactory::ResetGlobalForTesting();
        GADFigureKindTable::ResetGlobalForTesting();
        KZPreferenceStore::ResetMainForTesting();
        KZPreferenceStore::ResetInternationalForTesting();
        ResetAttractOptions();
        ResetModelSettings();
        KZLocale::ResetForTesting();
        SetShiftHeldForTesting(std::nullopt);
    }

    static void SetUnit(int unit)
    {
        KZPreferenceStore::Main().SetInt(QStringLiteral("Measurement"), QStringLiteral("Length"),
                                         unit);
    }

    // From now on figures are made and added by a drawing, through the process-wide factory.
    KZP3Doc &UseDocument()
    {
        GADFactory::ResetGlobalForTesting();
        m_document = std::make_unique<KZP3Doc>();
        return *m_document;
    }

    // A figure for the tool as the document makes one: with the creating-for-tool flag up.
    template <typename Kind = KZFigure> Kind *CreateForTool(uint32_t tool)
    {
        KZFigure *figure = nullptr;
        if (m_document) {
            figure = m_document->CreateFigureForTool(int(tool));
        } else {
            ModelSettings().newFigureDefaults = true;
            figure = m_factory.CreateFigure(tool);
            ModelSettings().newFigureDefaults = false;
        }
        EXPECT_NE(figure, nullptr) << tool;
        return dynamic_cast<Kind *>(figure);
    }

    // Draws a figure with the tool as the view does for the tool's creation kind: clicks are
    // the points where the mouse goes down and up (a press and release of a drag, or the
    // clicks of a counted or one-click tool); moves are where it goes in between, before the
    // last click. Sets complete to what the last step answered. With a drawing, a completed
    // figure other than a selection band is added to it.
    template <typename Kind = KZFigure>
    Kind *Draw(uint32_t tool, const std::vector<GADAttractedPoint> &clicks,
               const std::vector<GADAttractedPoint> &moves = {}, bool *complete = nullptr)
    {
        bool done = false;
        KZFigure *figure = nullptr;
        const int kind =
            m_document ? m_document->GetCreationKind(int(tool)) : m_factory.GetCreationKind(tool);
        switch (kind) {
        case kzCreateDragTwoPoints:
        case kzCreateSelectionRect:
        case kzCreateTextBox:
            // Created at the first move with the button held.
            figure = CreateForTool(tool);
            figure->SetScale(m_zoom);
            figure->PlaceCreationPoint(clicks.at(0));
            figure->NextCreationStep();
            for (const GADAttractedPoint &move : moves)
                figure->PlaceCreationPoint(move);
            figure->PlaceCreationPoint(clicks.at(1));
            done = figure->NextCreationStep();
            break;
        case kzCreateClickPoint:
            figure = CreateForTool(tool);
            figure->SetScale(m_zoom);
            figure->PlaceCreationPoint(clicks.at(0));
            done = figure->NextCreationStep();
            break;
        case kzCreateThreeClicks:
            figure = CreateForTool(tool);
            figure->SetScale(m_zoom);
            figure->PlaceCreationPoint(clicks.at(0));
            done = figure->NextCreationStep();
            for (size_t i = 1; i < clicks.size() && !done; ++i) {
                for (const GADAttractedPoint &move : moves)
                    figure->PlaceCreationPoint(move);
                figure->PlaceCreationPoint(clicks[i]);
                done = figure->NextCreationStep();
            }
            break;
        default:
            ADD_FAILURE() << "no creation kind for " << tool;
            return nullptr;
        }
        if (complete)
            *complete = done;
        else
            EXPECT_TRUE(done) << tool;
        if (m_document && done && kind != kzCreateSelectionRect) {
            figure->CompleteCreation(QPoint());
            m_document->AddFigure(figure);
            figure->Recalculate();
        }
        return dynamic_cast<Kind *>(figure);
    }

    // The snap candidates a figure offers at figure count 1.
    static std::vector<GADAttractedPoint> SnapPoints(KZFigure &figure)
    {
        GADAttractedPointArray list;
        figure.AddSnapPoints(list, 1);
        return {list.begin(), list.end()};
    }

    kztest::ScopedConfigHome m_home;
    GADFactory m_factory;
    std::unique_ptr<KZP3Doc> m_document;
    double m_zoom = 1.0;
};

// The same, with the attraction engine's strings too: for tests whose figures snap.
class SnappingGeometryTest : public GeometryTest
{
protected:
    void SetUp() override
    {
        GeometryTest::SetUp();
        RegisterAttractionEngineStrings();
    }
};

} // namespace kztest
