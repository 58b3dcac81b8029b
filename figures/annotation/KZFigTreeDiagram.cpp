/*
 * Turns a dragged box and a short text description into a group of line figures that together form
 * a probability tree. The drag sets the group's four corners in two steps, then CompleteCreation
 * runs the creation dialog on m_settings and BuildLines adds the members in a frame of 1000 by
 * 1000 units. GeometryChanged has to follow BuildLines, because the new lines hold only frame
 * coordinates until then. EditProperties rebuilds nothing; it can only answer with the command
 * that ungroups the tree.
 */
#include "figures/annotation/KZFigTreeDiagram.h"

#include "core/KZNumberFormat.h"
#include "core/KZPreferenceStore.h"
#include "figures/annotation/KZTreeDescription.h"
#include "figures/geometry/KZFigLine.h"
#include "model/GADFactory.h"
#include "model/KZPropertyEditors.h"
#include "platform/KZMessageBox.h"

namespace {

KZObject *CreateTree()
{
    return new KZFigTreeDiagram;
}

// Where a branch's label sits along it; a continuation keeps the line's own place.
constexpr double kBranchTextPosition = 0.75;
constexpr KZColorRef kWhite = 0xFFFFFF;
constexpr int kDecimals = 2;

// "1/n" as a maths text, or 1/n with two decimals.
QString Probability(int64_t n, bool fraction)
{
    // n counts equally likely outcomes and must be at least 1. For n = 3 the fraction form keeps
    // the exact text 1/3, while the decimal form rounds to 0.33.
    const KZNumberFormat format;
    if (fraction)
        return QStringLiteral("1/") + FormatNumber(format, double(n), -1);
    return FormatNumber(format, 1.0 / double(n), kDecimals);
}

} // namespace

const KZRuntimeClass KZFigTreeDiagram::kFactoryClass = {"KZFigTreeDiagram", 1, &CreateTree,
                                                        KZ_RUNTIME_CLASS(KZFigGroup)};

// The description, the spacing and the three flags get fixed values on each call; the marks, their
// sizes and the font follow the stored preferences.
void KZTreeSettings::LoadDefaults(const KZPreferenceStore &store)
{
    const QString s = QStringLiteral("Tree");
    description = QStringLiteral("2,3,3");
    spacePosition = 3;
    branchProbabilities = vertexProbabilities = fractions = false;
    startMark = store.GetInt(s, QStringLiteral("Start"));
    middleMark = store.GetInt(s, QStringLiteral("Mid"));
    stopMark = store.GetInt(s, QStringLiteral("Stop"));
    startSize = store.GetInt(s, QStringLiteral("Start_Size"));
    middleSize = store.GetInt(s, QStringLiteral("Mid_Size"));
    stopSize = store.GetInt(s, QStringLiteral("Stop_Size"));
    font.Copy(store.GetFont(s, QStringLiteral("Font")));
}

KZFigTreeDiagram::KZFigTreeDiagram()
{
    SetTypeId(kTypeId);
    m_settings.LoadDefaults(KZPreferenceStore::Main());
}

// At step 0 all four corners fall on the pressed point. From step 1 corner 0 stays and the others
// follow the pointer: a press at (10, 20) dragged to (110, 80) gives (10, 20), (110, 20), (110,
// 80), (10, 80). This order makes corners 0 and 2 opposite, and BuildLines passes it on to the
// frame.
void KZFigTreeDiagram::PlaceCreationPoint(const GADAttractedPoint &attracted)
{
    KZControlPointArray &points = GetControlPoints();
    const KZPoint p = attracted.position;
    const KZPoint p0 = GetCreationStep() == 0 ? p : points.GetPoint(0);
    const KZPoint corners[kCorners] = {p0, KZPoint(p.x, p0.y), p, KZPoint(p0.x, p.y)};
    for (int i = 0; i < kCorners; ++i)
        points.GetPointRef(i) = corners[i];
    Recalculate();
}

// The first call returns false and moves on to the dragging step; the second returns true, which
// ends the placing of points.
bool KZFigTreeDiagram::NextCreationStep()
{
    const int step = GetCreationStep();
    SetCreationStep(step + 1);
    return step >= 1;
}

bool KZFigTreeDiagram::CompleteCreation(const QPoint &)
{
    const KZPropertyEditors::Dialog *dialog = KZPropertyEditors::Instance().FindKindDialog(
        kTypeId, KZPropertyEditors::KindDialog::Creation);
    // A dialog that could not run builds nothing; closing it builds the tree it opened with,
    // and without a dialog the tree is the opening one.
    if (!dialog || (*dialog)(*this) != 0)
        BuildLines();
    GeometryChanged();
    Recalculate();
    return true;
}

int KZFigTreeDiagram::EditProperties(const KZPoint &)
{
    const KZPropertyEditors::Dialog *dialog = KZPropertyEditors::Instance().FindKindDialog(
        kTypeId, KZPropertyEditors::KindDialog::Properties);
    if (!dialog) {
        KZMessageBox::Beep();
        return 0;
    }
    // Any answer other than OK gives 0, so the tree stays a group.
    return (*dialog)(*this) == kzIDOK ? kUngroupCommand : 0;
}

// Lines are appended to the group's members and old ones are not removed, so a second call would
// add a second tree.
void KZFigTreeDiagram::BuildLines()
{
    const KZTreeDescription tree = KZTreeDescription::Parse(m_settings.description);
    GADFactory &factory = GetTable() ? *GetTable() : GADFactory::Global();
    KZControlPointArray &corners = GetControlPoints();
    const double scale = corners.GetScale();
    // Each line gets the same frame, built from the dragged corners, so its 0 to 1000 coordinates
    // stretch with the box in both directions.
    const GADRectangle frame(corners.GetPoint(0), corners.GetPoint(1), corners.GetPoint(2),
                             corners.GetPoint(3));
    const KZPreferenceStore &store = KZPreferenceStore::Main();
    const QString current = QStringLiteral("Current");
    const int lineStyle = store.GetInt(current, QStringLiteral("LineStyle"));
    const KZColorRef lineColour = store.GetColour(current, QStringLiteral("LineColor"));
    const QString thickness = store.GetString(current, QStringLiteral("LineThickness"));
    const KZTreeSettings &s = m_settings;

    // Adds one line in the current line style and returns its record, so that the caller can still
    // set marks, colour and label after the line has joined the group. Returns null when the
    // factory gives no line figure, and the callers then skip that line.
    const auto addLine = [&](const KZPoint &from, const KZPoint &to) -> KZEditDataLine * {
        auto *line = dynamic_cast<KZFigLine *>(factory.CreateFigure(KZFigLine::kTypeId));
        if (!line)
            return nullptr;
        KZControlPointArray &points = line->GetControlPoints();
        points.GetPointRef(0) = from;
        points.GetPointRef(1) = to;
        points.SetFrame(frame);
        line->SetScale(scale);
        line->SetGroupCount(1);
        KZEditDataLine &data = line->GetLineData();
        data.lineStyle = lineStyle;
        data.lineColour = lineColour;
        data.lineThickness = thickness;
        // The label starts out empty and the end marks are left alone here, because a branch and
        // its continuation need different ones.
        data.infoText.clear();
        data.infoType = KZLI_TEXT;
        data.textVertical = 0.0;
        data.clearBackground = true;
        data.font.Copy(s.font);
        AddMember(line);
        return &data;
    };

    // The space position is in tenths of a column, so the default 3 is passed as 0.3.
    tree.ForEachBranch(
        1000.0, 1000.0, s.spacePosition / 10.0, [&](const KZTreeDescription::Branch &branch) {
            if (KZEditDataLine *data = addLine(branch.start, branch.end)) {
                data->startMark = s.startMark;
                data->stopMark = s.stopMark;
                data->midMark = s.middleMark;
                // The record takes the sizes as single bytes, so the settings must stay within 0
                // to 255.
                data->startSize = uint8_t(s.startSize);
                data->stopSize = uint8_t(s.stopSize);
                data->midSize = uint8_t(s.middleSize);
                data->textHorizontal = kBranchTextPosition;
                if (s.branchProbabilities) {
                    data->infoText = Probability(branch.branches, s.fractions);
                    data->infoType = s.fractions ? KZLI_MATHS : KZLI_TEXT;
                }
            }
            if (KZEditDataLine *data = addLine(branch.end, branch.next)) {
                // White replaces the current line colour, so on a white page only the label of the
                // continuation shows.
                data->lineColour = kWhite;
                if (s.vertexProbabilities) {
                    // The product counts the equally likely vertices of the level: 3 branches from
                    // each of 2 nodes give 6, hence 1/6 or 0.17.
                    data->infoText = Probability(branch.branches * branch.nodes, s.fractions);
                    data->infoType = s.fractions ? KZLI_MATHS : KZLI_TEXT;
                }
            }
        });
}
