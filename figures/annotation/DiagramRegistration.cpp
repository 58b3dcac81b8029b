/*
 * Registers the teaching diagrams: graph paper, normal curve, number line, unit circle and tree
 * diagram, with the Venn group called at the end of each of the three table functions. Classes,
 * kinds and strings go to global tables; default settings and tip templates go to a store passed
 * in by the caller. The settings are split over two functions, and so are the templates, because
 * other sections have to be registered between them. Small local helpers build the pens and the
 * repeated rows.
 */
#include "figures/annotation/DiagramRegistration.h"

#include "core/KZLogFont.h"
#include "core/KZLogPen.h"
#include "core/KZPreferenceStore.h"
#include "figures/annotation/KZEditDataGridDot.h"
#include "figures/annotation/KZEditDataNorm.h"
#include "figures/annotation/KZEditDataNumberLine.h"
#include "figures/annotation/KZEditDataUnitCircle.h"
#include "figures/annotation/KZEditDataVenn.h"
#include "figures/annotation/KZFigGridDot.h"
#include "figures/annotation/KZFigNorm.h"
#include "figures/annotation/KZFigNumberLine.h"
#include "figures/annotation/KZFigTreeDiagram.h"
#include "figures/annotation/KZFigUnitCircle.h"
#include "figures/annotation/VennRegistration.h"
#include "figures/geometry/GeometryRegistration.h"
#include "model/GADFigureKind.h"
#include "platform/KZString.h"

namespace {

// Pen widths of the diagram rows, in hundredths of a millimetre.
constexpr double kThreePoints = 105.8333265;

// Rows keyed by a kTypeId hold a prompt, a line break and a short name; rows keyed by a plain
// number hold a name alone. The unit circle and the tree diagram have just the first sort here.
const KZStringEntry kDiagramStrings[] = {
    {KZFigGridDot::kTypeId, "Draw Graph Paper and Dots\nGraph Papers"},
    {21, "Grid / Dots"},
    {KZFigNorm::kTypeId, "Draws a normal distribution curve\nNormal Distribution Curve"},
    {25, "Normal Distribution Curve"},
    {KZFigNumberLine::kTypeId, "Draws a number line\nNumber Line"},
    {26, "Number Line"},
    {KZFigUnitCircle::kTypeId, "Draw a unit circle diagram\nUnit Circle"},
    {KZFigTreeDiagram::kTypeId, "Construct a tree diagram\nTree Diagram"},
};

// The width is in hundredths of a millimetre, not in points: three points are 3 x 25.4 / 72 =
// 1.0583 mm, passed as 105.83.
KZLogPen SolidPen(KZColorRef colour, double width)
{
    KZLogPen pen;
    pen.kind = KZPK_GEOMETRIC;
    pen.style = kSolidPenStyle;
    pen.colour = colour;
    pen.width = width;
    return pen;
}

// Stores a pen as three separate rows whose keys start with the prefix: Sin gives SinPenStyle,
// SinPenWidth and SinPenColor. The width stays text with its unit, such as 0.75pt, so it must not
// be mixed up with the numeric width SolidPen takes.
void DefinePenText(KZPreferenceStore &store, const QString &s, const QString &prefix,
                   const QString &width, KZColorRef colour)
{
    store.DefineInt(s, prefix + QStringLiteral("PenStyle"), KZLS_SOLID, 0, 0);
    store.DefineString(s, prefix + QStringLiteral("PenWidth"), width);
    store.DefineColour(s, prefix + QStringLiteral("PenColor"), colour);
}

// Serves the diagrams that are placed by dragging between two points and need no set-up callback.
// The tool id doubles as the stored id, so changing a kTypeId would change both.
void RegisterDragKind(int typeId, const KZRuntimeClass *figureClass)
{
    GADFigureKind kind;
    kind.typeId = typeId;
    kind.storedTypeId = typeId;
    kind.figureClass = figureClass;
    kind.creationKind = kzCreateDragTwoPoints;
    GADFigureKindTable::Global().Register(kind);
}

} // namespace

void RegisterDiagramClasses()
{
    // The records for two and three Venn sets are entered here, ahead of RegisterVennClasses,
    // rather than left to that call. A maintainer looking for them in the Venn group's own
    // registration should look here first.
    for (const KZRuntimeClass *runtimeClass :
         {KZ_RUNTIME_CLASS(KZEditDataGridDot), KZ_RUNTIME_CLASS(KZFigGridDot),
          KZ_RUNTIME_CLASS(KZEditDataNumberLine), KZ_RUNTIME_CLASS(KZEditDataVenn2),
          KZ_RUNTIME_CLASS(KZEditDataVenn3), KZ_RUNTIME_CLASS(KZEditDataUnitCircle),
          KZ_RUNTIME_CLASS(KZFigUnitCircle)})
        KZRuntimeClass::Register(runtimeClass);
    for (const KZRuntimeClass *runtimeClass :
         {KZ_RUNTIME_CLASS(KZEditDataNorm), KZ_RUNTIME_CLASS(KZFigNorm),
          KZ_RUNTIME_CLASS(KZFigNumberLine)})
        KZRuntimeClass::Register(runtimeClass);
    RegisterVennClasses();
}

void RegisterDiagramKinds()
{
    RegisterDragKind(KZFigGridDot::kTypeId, KZ_RUNTIME_CLASS(KZFigGridDot));
    RegisterDragKind(KZFigUnitCircle::kTypeId, KZ_RUNTIME_CLASS(KZFigUnitCircle));
    // The tree diagram hands over its own static class object instead of using KZ_RUNTIME_CLASS,
    // and the class lists above do not name it.
    RegisterDragKind(KZFigTreeDiagram::kTypeId, &KZFigTreeDiagram::kFactoryClass);
    RegisterDragKind(KZFigNorm::kTypeId, KZ_RUNTIME_CLASS(KZFigNorm));
    RegisterDragKind(KZFigNumberLine::kTypeId, KZ_RUNTIME_CLASS(KZFigNumberLine));
    RegisterVennKinds();
}

void RegisterDiagramStrings()
{
    KZStringTable::Add(kDiagramStrings);
    RegisterVennStrings();
}

void RegisterNormalCurvePreferences(KZPreferenceStore &store)
{
    const QString s = QStringLiteral("NormDist");
    store.DefineBool(s, QStringLiteral("Inverse"), false);
    // These five switches share the default true, so they are entered in a loop; Inverse is
    // separate because it starts false.
    for (const char *key : {"Shade", "ShowxScale", "ShowyScale", "ShowxAxis", "ShowyAxis"})
        store.DefineBool(s, QString::fromLatin1(key), true);
    // Limits and steps are kept as text, not numbers. The x span from -4 to 4 holds four major
    // steps of 2, and each of those holds four minor steps of 0.5. On y a major step of 0.2 also
    // holds four minor ones of 0.05, but the span of 0.45 is no whole number of major steps.
    store.DefineString(s, QStringLiteral("xMaxShowS"), QStringLiteral("4"));
    store.DefineString(s, QStringLiteral("xMinShowS"), QStringLiteral("-4"));
    store.DefineString(s, QStringLiteral("yMaxShowS"), QStringLiteral("0.45"));
    store.DefineString(s, QStringLiteral("yMinShowS"), QStringLiteral("0"));
    store.DefineString(s, QStringLiteral("xMajorS"), QStringLiteral("2"));
    store.DefineString(s, QStringLiteral("xMinorS"), QStringLiteral("0.5"));
    store.DefineString(s, QStringLiteral("yMajorS"), QStringLiteral("0.2"));
    store.DefineString(s, QStringLiteral("yMinorS"), QStringLiteral("0.05"));
    store.DefineFont(s, QStringLiteral("Font"), KZLogFont());

    // This row belongs to the Venn section, not to NormDist, so it names its section outright
    // instead of using s.
    store.DefineFont(QStringLiteral("Venn"), QStringLiteral("Font"), KZLogFont());
}

void RegisterDiagramPreferences(KZPreferenceStore &store)
{
    // The variable s is reassigned for each section below, and a row lands in whichever section s
    // names at that point. Moving a row past an assignment would therefore store it under another
    // diagram.
    QString s = QStringLiteral("NumberLine");
    store.DefineString(s, QStringLiteral("Max"), QStringLiteral("5"));
    store.DefineString(s, QStringLiteral("Min"), QStringLiteral("-5"));
    store.DefineString(s, QStringLiteral("Minor"), QStringLiteral("0.5"));
    store.DefineString(s, QStringLiteral("Major"), QStringLiteral("1"));
    store.DefineBool(s, QStringLiteral("ShowScale"), true);
    store.DefineBool(s, QStringLiteral("ShowTicks"), true);
    store.DefineBool(s, QStringLiteral("ShowAxis"), true);
    store.DefineFont(s, QStringLiteral("Font"), KZLogFont());
    store.DefineBool(s, QStringLiteral("Fixed"), false);
    store.DefineString(s, QStringLiteral("Scale"), QStringLiteral("10mm"));
    // The three pens share a width of three points and differ in colour: light blue, light red and
    // light green, in that order.
    store.DefinePen(s, QStringLiteral("Pen1"), SolidPen(KZRGB(128, 128, 255), kThreePoints));
    store.DefinePen(s, QStringLiteral("Pen2"), SolidPen(KZRGB(255, 128, 128), kThreePoints));
    store.DefinePen(s, QStringLiteral("Pen3"), SolidPen(KZRGB(128, 255, 128), kThreePoints));
    store.DefineInt(s, QStringLiteral("ArrowSize"), 300, 0, 0);
    store.DefineInt(s, QStringLiteral("CircleSize"), 150, 0, 0);

    s = QStringLiteral("GridDot");
    // The graph paper's defaults are read from a default-constructed record, so a new figure's
    // built-in values and the store's defaults cannot drift apart. To change a default, change
    // KZEditDataGridDot; only the limits are written here.
    const KZEditDataGridDot paper;
    store.DefineInt(s, QStringLiteral("Style"), paper.style, 0, 1);
    store.DefineInt(s, QStringLiteral("Coord"), paper.coord, 0, 3);
    store.DefineBool(s, QStringLiteral("xLog"), paper.xLog);
    store.DefineBool(s, QStringLiteral("yLog"), paper.yLog);
    store.DefineString(s, QStringLiteral("MajorSize"), paper.majorSize);
    store.DefineString(s, QStringLiteral("MinorSize"), paper.minorSize);
    // The cast drops any fraction, so a default of 22.5 would be entered as 22. Both angles go in
    // as whole numbers.
    store.DefineInt(s, QStringLiteral("MajorAngle"), int(paper.majorAngle), 0, 0);
    store.DefineInt(s, QStringLiteral("MinorAngle"), int(paper.minorAngle), 0, 0);
    store.DefineInt(s, QStringLiteral("PointType"), paper.pointType, 0, 0);
    store.DefinePen(s, QStringLiteral("xGridMajorPen"), paper.xGridMajorPen);
    store.DefinePen(s, QStringLiteral("yGridMajorPen"), paper.yGridMajorPen);
    store.DefinePen(s, QStringLiteral("xGridMinorPen"), paper.xGridMinorPen);
    store.DefinePen(s, QStringLiteral("yGridMinorPen"), paper.yGridMinorPen);

    s = QStringLiteral("UnitCircle");
    for (const char *key : {"ShowScale", "ShowAxes", "ShowSin", "ShowCos", "ShowTan"})
        store.DefineBool(s, QString::fromLatin1(key), true);
    // The cotangent is the one switch of this group that starts off, which is why it stands
    // outside the loop. Its pen rows are still defined below, so they have defaults when it is
    // turned on.
    store.DefineBool(s, QStringLiteral("ShowCot"), false);
    // The default 2 is also the upper limit, so a new arc type needs a wider range here.
    store.DefineInt(s, QStringLiteral("ArcType"), 2, 0, 2);
    DefinePenText(store, s, QStringLiteral("Axis"), QStringLiteral("0.25pt"), KZRGB(0, 0, 0));
    DefinePenText(store, s, QStringLiteral("Line"), QStringLiteral("1.5pt"), KZRGB(0, 0, 255));
    DefinePenText(store, s, QStringLiteral("Sin"), QStringLiteral("0.75pt"), KZRGB(255, 0, 0));
    DefinePenText(store, s, QStringLiteral("Cos"), QStringLiteral("0.75pt"), KZRGB(0, 255, 0));
    DefinePenText(store, s, QStringLiteral("Tan"), QStringLiteral("0.75pt"), KZRGB(100, 100, 100));
    DefinePenText(store, s, QStringLiteral("Cot"), QStringLiteral("0.75pt"), KZRGB(100, 100, 100));

    s = QStringLiteral("Tree");
    // The end mark rows come from the helper the curves use as well, so a change to it affects the
    // Tree section and both curve sections.
    DefineEndMarkPreferences(store, s);
    store.DefineFont(s, QStringLiteral("Font"), KZLogFont());
}

void RegisterNormalCurveTemplates(KZPreferenceStore &internationalStore)
{
    const QString s = QStringLiteral("Figure");
    internationalStore.DefineString(s, QStringLiteral("NormDist"),
                                    QStringLiteral("P($low < z < $high) = $between"));
    // The inverse form has its own key and gives the two tails on separate lines, whereas the
    // plain form above gives the probability between two bounds. A translation has to keep the
    // placeholder names unchanged.
    internationalStore.DefineString(s, QStringLiteral("NormDistInverse"),
                                    QStringLiteral("P(z < $low) = $below\nP(z > $high) = $above"));
    internationalStore.DefineString(s, QStringLiteral("NumberLine"),
                                    QStringLiteral("#$f1\n#$f2\n#$f3"));
}

void RegisterUnitCircleTemplate(KZPreferenceStore &internationalStore)
{
    // The literals join into one text of four lines, one for the angle in degrees and radians and
    // one for each of three functions; the cotangent has no line.
    internationalStore.DefineString(QStringLiteral("Figure"), QStringLiteral("UnitCircle"),
                                    QStringLiteral("#x = $degrees   ($radians)\nsin x = $sin\n"
                                                   "cos x = $cos\ntan x = $tan"));
}
