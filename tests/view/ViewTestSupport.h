#pragma once

#include "core/CoreRegistration.h"
#include "core/KZShellServices.h"
#include "document/DocumentRegistration.h"
#include "document/KZCurrentFormat.h"
#include "document/KZDocumentDialogs.h"
#include "document/KZP3Doc.h"
#include "document/KZP3View.h"
#include "document/KZP3ViewClientDC.h"
#include "figures/geometry/GeometryRegistration.h"
#include "figures/geometry/KZModifierKeys.h"
#include "model/GADFactory.h"
#include "model/GADFigureKind.h"
#include "model/KZAOptionArray.h"
#include "model/KZModelSettings.h"
#include "model/ModelRegistration.h"
#include "platform/KZLocale.h"
#include "platform/KZMessageBox.h"
#include "tests/common/DocumentPreferences.h"
#include "tests/common/TestSupport.h"
#include "tests/figures/geometry/GeometryTestSupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QWindow>

#include <cmath>
#include <initializer_list>
#include <memory>
#include <vector>

namespace kztest {

// Drawings of the real geometric figures: every layer's classes and figure kinds registered
// afresh, the shell's and the document's process-wide objects fresh, message boxes recorded
// and answered OK, a private config folder.
class DrawingTest : public ::testing::Test
{
protected:
    // The preferences of core and document and those that more defines, as start-up loads them.
    void SetUpDrawing(std::initializer_list<void (*)(KZPreferenceStore &)> more)
    {
        KZMessageBox::SetHandlerForTesting([this](const QString &text, const QString &, int) {
            messages.push_back(text);
            return kzIDOK;
        });
        KZShellServices::ResetForTesting();
        KZDocumentDialogs::ResetForTesting();
        ResetModelSettings();
        ResetCurrentFormat();
        ResetAttractOptions();
        RegisterCoreClasses();
        RegisterModelClasses();
        RegisterDocumentClasses();
        RegisterGeometryClasses();
        GADFigureKindTable::ResetGlobalForTesting();
        RegisterDocumentKinds();
        RegisterGeometryKinds();
        GADFactory::ResetGlobalForTesting();
        LoadDocumentPreferences(more);
    }

    // The drawing deleted and everything SetUpDrawing touched put back.
    void TearDownDrawing()
    {
        doc.reset();
        GADFactory::ResetGlobalForTesting();
        GADFigureKindTable::ResetGlobalForTesting();
        KZPreferenceStore::ResetMainForTesting();
        KZDocumentDialogs::ResetForTesting();
        KZShellServices::ResetForTesting();
        KZMessageBox::ResetForTesting();
        ResetAttractOptions();
        ResetModelSettings();
    }

    ScopedConfigHome home;
    std::vector<QString> messages;
    std::unique_ptr<KZP3Doc> doc;
};

constexpr int kLineTool = 32702;
constexpr int kCircleTool = 32703;
constexpr int kThreePointCircleTool = 32734;
constexpr int kSelectTool = 32706;
constexpr int kTextBoxTool = 32808; // no figure kind of it is built

// A drawing and its view as start-up leaves them: the preferences of core, document and the
// line and circle figures with their defaults, the geometric tools, a private config folder.
class ViewTest : public DrawingTest
{
protected:
    void SetUp() override
    {
        KZP3Doc::ResetPickCycling();
        KZLocale::SetForTesting(KZLocale(QLatin1Char('.'), true, 44));
        SetShiftHeldForTesting(false);
        SetUpDrawing({RegisterLinePreferences, RegisterCirclePreferences});
        RegisterModelStrings();
        RegisterAttractionStrings();
        RegisterDocumentStrings();
        RegisterGeometryStrings();
        LoadFigureTemplates();

        doc = std::make_unique<KZP3Doc>();
        view = std::make_unique<KZP3View>(doc.get());
        view->resize(800, 600);
        view->OnInitialUpdate();
    }

    void TearDown() override
    {
        view.reset();
        TearDownDrawing();
        KZPreferenceStore::ResetInternationalForTesting();
        KZLocale::ResetForTesting();
        SetShiftHeldForTesting(std::nullopt);
    }

    // The viewport pixel showing a document point.
    QPoint Device(double x, double y) const
    {
        KZP3ViewClientDC client(*view);
        const double zoom = view->GetZoom();
        return client.DC().LPtoDP(QPoint(int(std::lround(x * zoom)), int(std::lround(y * zoom))));
    }

    void UseTool(int tool) { doc->OnCommand(tool); }

    void Drag(double x0, double y0, double x1, double y1,
              Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        view->OnMouseMove(keys, Device(x0, y0));
        view->OnLButtonDown(keys, Device(x0, y0));
        const int steps = 4;
        for (int i = 1; i <= steps; ++i)
            view->OnMouseMove(keys, Device(x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps));
        view->OnLButtonUp(keys, Device(x1, y1));
    }

    void Click(double x, double y, Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        view->OnLButtonDown(keys, Device(x, y));
        view->OnLButtonUp(keys, Device(x, y));
    }

    KZFigure *AddLine(const KZPoint &a, const KZPoint &b)
    {
        KZFigure *line = doc->CreateFigureForTool(kLineTool);
        line->SetScale(view->GetZoom());
        KZControlPointArray &points = line->GetControlPoints();
        points.GetPointRef(0) = a;
        points.GetPointRef(1) = b;
        line->Recalculate();
        doc->AddFigure(line);
        return line;
    }

    // Paints the way the window system asks for it.
    void ShowAndPaint()
    {
        view->show();
        for (int i = 0; i < 100 && !(view->windowHandle() && view->windowHandle()->isExposed());
             ++i)
            QCoreApplication::processEvents();
        view->viewport()->repaint();
    }

    int Transactions() { return doc->GetUndo().GetTransactionCounter(); }

    // What the view paints over its viewport, through its own mapping.
    QImage Paint()
    {
        QImage image(view->viewport()->size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        KZDC dc(&image);
        view->OnPrepareDC(dc);
        view->OnDraw(dc);
        return image;
    }

    // Pixels that the window's image shows apart from a full repaint.
    int DifferingFromFull(const QImage &window) { return DifferingFrom(Paint(), window); }
    // Pixels apart by more than antialiasing at the edges of a damaged area.
    static int DifferingFrom(const QImage &full, const QImage &window)
    {
        int differing = 0;
        for (int y = 0; y < full.height(); ++y)
            for (int x = 0; x < full.width(); ++x) {
                const QRgb a = full.pixel(x, y);
                const QRgb b = window.pixel(x, y);
                differing += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                                 std::abs(qBlue(a) - qBlue(b)) >
                             60;
            }
        return differing;
    }

    std::unique_ptr<KZP3View> view;
};

} // namespace kztest
