/*
 * Shows text in a four-cornered box, either as plain text or as lines typeset by KZSEquation, and
 * lets it be edited in a Qt editor placed over the drawing. DrawFigure records the box in device
 * pixels and the pixel density, and BeginInPlaceEdit uses both to place and size the editor.
 * EndInPlaceEdit stores the typed text, then FitToText measures it and moves the corners.
 * Measuring and drawing of maths lines share MathsText, which works on lines cached by
 * TypesetLines.
 */
#include "figures/annotation/KZFigText.h"

#include "core/KZFont.h"
#include "core/KZLengthValue.h"
#include "core/KZLogPen.h"
#include "core/KZNumeric.h"
#include "core/KZPreferenceStore.h"
#include "figures/geometry/KZCurrentStyle.h"
#include "model/KZModelSettings.h"
#include "platform/KZDC.h"
#include "platform/KZString.h"
#include "platform/KZText.h"
#include "typeset/KZSEquation.h"

#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QPolygon>
#include <QTextOption>

#include <algorithm>
#include <cmath>

KZ_IMPLEMENT_SERIAL(KZFigText, KZFigRectBase, 1)

namespace {

const QString kSection = QStringLiteral("Text");
// Line separator of the stored text. The editor works with a bare \n, so both ends of in-place
// editing convert.
const QString kLineBreak = QStringLiteral("\r\n");
// The editor's tab stops: 20 dialog units, four to an average character.
constexpr double kTabStopCharacters = 20.0 / 4.0;
constexpr int kEditorId = 1;

// 1 is centred, 2 is right, and any other value falls back to left. EditorAlignment follows the
// same mapping, so that text does not jump sideways when editing starts.
unsigned Alignment(int justify)
{
    switch (justify) {
    case 1:
        return TA_CENTER;
    case 2:
        return TA_RIGHT;
    default:
        return TA_LEFT;
    }
}

Qt::Alignment EditorAlignment(int justify)
{
    switch (justify) {
    case 1:
        return Qt::AlignHCenter;
    case 2:
        return Qt::AlignRight;
    default:
        return Qt::AlignLeft;
    }
}

// A side scaled to the length; a side of no length stays so.
KZVector Resized(const KZVector &side, double length)
{
    // A side (3, 4) has length 5, so resizing it to 10 gives (6, 8). The test avoids a division by
    // zero.
    const double now = std::hypot(side.dx, side.dy);
    return now > 0.0 ? side * (length / now) : side;
}

} // namespace

KZFigText::KZFigText() : m_textData(nullptr)
{
    SetEditData(std::make_unique<KZEditDataText>());
    m_textData = static_cast<KZEditDataText *>(&GetEditData());
    // The shape is a member of this object, and Recalculate keeps its corners in step with the
    // control points.
    SetShape(&m_filled);
    GetControlPoints().SetCount(kCorners);
    SetPointCount(kCorners);
    SetTypeId(kTypeId);
    SetTypeText(kSection);
    ReadCurrentStyle(*m_textData);
    const KZPreferenceStore &store = KZPreferenceStore::Main();
    KZEditDataText &data = *m_textData;
    data.justify = store.GetInt(kSection, QStringLiteral("Justify"));
    data.verticalJustify = store.GetInt(kSection, QStringLiteral("VertJustify"));
    data.margin = store.GetInt(kSection, QStringLiteral("Margin"));
    data.rotatable = store.GetBool(kSection, QStringLiteral("Rotatable"));
    data.font.Copy(store.GetFont(kSection, QStringLiteral("Font")));
}

KZFigText::~KZFigText()
{
    // The editor is a child of the view, so it would outlive this figure if it were not deleted
    // here. With no editor the pointer is null and delete does nothing.
    delete m_editor.data();
}

QStringList KZFigText::SplitLines(const QString &text)
{
    // Empty lines become a single space, so "a\r\n\r\nb" gives "a", " " and "b". Empty text still
    // gives one line, so the result is never an empty list.
    QStringList lines = text.split(kLineBreak);
    for (QString &line : lines) {
        if (line.isEmpty())
            line = QStringLiteral(" ");
    }
    return lines;
}

// --- In-place editing ------------------------------------------------------------------------

void KZFigText::SetView(QWidget *view)
{
    m_view = view;
}

QPlainTextEdit *KZFigText::BeginInPlaceEdit()
{
    // A second call returns the editor already open, without resetting what has been typed in it.
    if (m_editor)
        return m_editor;
    if (!m_view)
        return nullptr;
    const KZEditDataText &data = *m_textData;
    // Sizes go from document units to pixels through the zoom and the density of the last drawing.
    // A font size of 400 at 100 pixels per 1000 units and zoom 1.5 gives 60 pixels. The minimum of
    // 1 is there because Qt needs a positive pixel size.
    const double scale = GetControlPoints().GetScale();
    const int fontHeight =
        std::max(1, int(std::abs(data.font.size * m_pixelsPer1000Y / 1000.0 * scale)));
    const int marginX = int(data.margin * scale * m_pixelsPer1000X / 1000.0);
    const int marginY = int(data.margin * scale * m_pixelsPer1000Y / 1000.0);
    QRect rect = m_deviceRect.adjusted(marginX, marginY, -marginX, -marginY);
    // A very small box still gets an editor two font heights high and three wide.
    rect.setHeight(std::max(rect.height(), 2 * fontHeight));
    rect.setWidth(std::max(rect.width(), 3 * fontHeight));

    QFont font(data.font.logFont.faceName);
    font.setPixelSize(fontHeight);
    font.setBold(data.font.logFont.weight >= FW_BOLD);
    font.setItalic(data.font.logFont.italic != 0);

    auto *editor = new QPlainTextEdit(m_view);
    editor->setObjectName(QString::number(kEditorId));
    editor->setFont(font);
    editor->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    editor->setTabStopDistance(kTabStopCharacters * QFontMetrics(font).averageCharWidth());
    // The option is a copy, so it has to be set on the document again for the alignment to take
    // effect.
    QTextOption option = editor->document()->defaultTextOption();
    option.setAlignment(EditorAlignment(data.justify));
    editor->document()->setDefaultTextOption(option);
    QString shown = KZText::ToDisplay(data.text);
    shown.replace(kLineBreak, QStringLiteral("\n"));
    editor->setPlainText(shown);
    editor->moveCursor(QTextCursor::End);
    editor->setGeometry(rect);
    editor->show();
    editor->setFocus();
    m_editor = editor;
    Recalculate();
    return editor;
}

bool KZFigText::EndInPlaceEdit(KZDC *dc)
{
    bool changed = false;
    if (QPlainTextEdit *editor = m_editor.data()) {
        // Converted back to the stored form before the comparison; otherwise the line breaks alone
        // would make unchanged text count as changed.
        QString text = KZText::FromTyped(editor->toPlainText());
        text.replace(QLatin1Char('\n'), kLineBreak);
        changed = text != m_textData->text;
        m_textData->text = text;
        // Cleared before the box is refitted below, and so that the destructor does not delete an
        // editor already handed to deleteLater.
        m_editor = nullptr;
        editor->hide();
        // The editor may be ending from one of its own events.
        editor->deleteLater();
    }
    // Runs even when no editor was open; the result is then false, but the box is still fitted.
    FitToText(dc);
    Recalculate();
    return changed;
}

void KZFigText::FitToText(KZDC *dc)
{
    if (!dc)
        return;
    const KZEditDataText &data = *m_textData;
    double width = 0.0;
    double height = 0.0;
    // The size for empty text is used as it stands, without margins, so the figure keeps a box
    // that can be seen and picked.
    if (data.text.isEmpty()) {
        width = kEmptyWidth;
        height = kEmptyHeight;
    } else {
        if (!IsEditingInPlace()) {
            QSize text;
            // Both modes measure at scale 1 because the corners are in document units. In maths
            // mode this also refills the line cache for scale 1, so a drawing at another zoom
            // typesets again.
            if (data.mode == KZEditDataText::kMathsMode) {
                text = MathsText(*dc, 1.0, KZPoint(0, 0), false);
            } else {
                KZLogFont font = FontFor(*dc, 1.0);
                text = MeasureTextInRect(*dc, data.text, TextCorners(1.0, data.margin),
                                         Alignment(data.justify), font);
            }
            width = text.width();
            height = text.height();
        }
        // One margin on each side: text 2000 wide with a margin of 100 needs 2200.
        width += 2.0 * data.margin;
        height += 2.0 * data.margin;
    }
    KZControlPointArray &points = GetControlPoints();
    // Corner 0 stays put and the sides towards corners 1 and 3 keep their directions, so a turned
    // box keeps its angle. Both sides are computed before any corner is written, as they depend on
    // the old positions.
    const KZPoint corner = points.GetPointRef(0);
    const KZVector first = Resized(points.GetPointRef(1) - corner, width);
    const KZVector second = Resized(points.GetPointRef(3) - corner, height);
    points.GetPointRef(1) = corner + first;
    points.GetPointRef(2) = corner + first + second;
    points.GetPointRef(3) = corner + second;
    Recalculate();
}

// --- Drawing ---------------------------------------------------------------------------------

KZTextCorners KZFigText::TextCorners(double scale, double margin) const
{
    const KZControlPointArray &points = GetControlPoints();
    GADRectangle box;
    const auto corner = [&](int i) {
        const KZPoint p = points.GetPoint(i);
        return KZPoint(p.x * scale, p.y * scale);
    };
    box.SetCorners(corner(0), corner(1), corner(2), corner(3));
    // The corners are already scaled here, so the margin has to be scaled as well.
    box.Deflate(margin * scale, margin * scale);
    return {box.corners[0], box.corners[1], box.corners[2], box.corners[3]};
}

KZLogFont KZFigText::FontFor(const KZDC &dc, double scale) const
{
    KZLogFont font;
    font.Copy(m_textData->font);
    // In MM_TEXT the height stored in the font is used and the scale is ignored; in other map
    // modes the size is scaled and truncated.
    font.size = dc.GetMapMode() == MM_TEXT ? font.logFont.height : int(font.size * scale);
    return font;
}

int KZFigText::LineSpacing() const
{
    // Reading applies the range rule: a value outside it is the middle of the range.
    return m_textData->options.VerticalSpacing.GetValue();
}

void KZFigText::TypesetLines(double scale)
{
    // The lines are reused while scale, text and options are all unchanged. Anything else that
    // comes to affect typesetting must join this test, or old lines will be drawn.
    if (!m_mathsLines.empty() && m_mathsScale == scale && m_mathsText == m_textData->text &&
        m_mathsOptions.HoldsCopyOf(m_textData->options))
        return;
    m_mathsOptions.CopyFrom(m_textData->options);
    m_mathsOptions.SizeFactor = scale;
    m_mathsLines.clear();
    for (const QString &line : SplitLines(m_textData->text)) {
        auto equation = std::make_unique<KZSEquation>();
        equation->SetText(line, m_mathsOptions);
        m_mathsLines.push_back(std::move(equation));
    }
    // Clearing before resizing discards every old drawing; resize alone would keep those of the
    // previous text. There has to be one drawing per line, as MathsText uses the same index for
    // both.
    m_mathsDrawings.clear();
    m_mathsDrawings.resize(m_mathsLines.size());
    m_mathsScale = scale;
    m_mathsText = m_textData->text;
}

QSize KZFigText::MathsText(KZDC &dc, double scale, const KZPoint &anchor, bool draw)
{
    TypesetLines(scale);
    const int spacing = int(LineSpacing() * scale);
    dc.SetTextAlign(Alignment(m_textData->justify) | TA_TOP);
    int width = 0;
    int offset = 0;
    int previousHeight = 0;
    bool first = true;
    for (size_t i = 0; i < m_mathsLines.size(); ++i) {
        KZSEquation &equation = *m_mathsLines[i];
        const KZSMetrics metrics = equation.Measure(dc, m_mathsOptions);
        const int lineHeight = std::abs(metrics.height);
        // Spacing goes between lines, so neither the first nor the last line adds any outside the
        // block.
        if (!first)
            offset += previousHeight + spacing;
        if (draw) {
            // The offset is subtracted because y grows upwards in these coordinates.
            const QPoint at(SaturateToInt(anchor.x), SaturateToInt(anchor.y - offset));
            m_mathsDrawings[i].Draw(dc, at,
                                    [&] { equation.Draw(dc, at.x(), at.y(), m_mathsOptions); });
        }
        // A negative width counts as 0.
        width = std::max(width, std::max(metrics.width, 0));
        previousHeight = lineHeight;
        first = false;
    }
    return {width, offset + previousHeight};
}

void KZFigText::DrawFill(KZDC &dc)
{
    // The editor covers the box while it is open, so no fill is painted beneath it.
    if (IsEditingInPlace())
        return;
    dc.Polygon(GetControlPoints().GetScaledPolygon(0, kCorners));
}

void KZFigText::DrawFigure(KZDC &dc, int)
{
    KZControlPointArray &points = GetControlPoints();
    // Outline mode draws the bare box and leaves the recorded device rectangle and density alone.
    if (GetDrawMode() == kzDrawOutline) {
        DrawFill(dc);
        return;
    }
    const double scale = points.GetScale();
    const KZEditDataText &data = *m_textData;
    const KZPoint c0 = points.GetScaledPoint(0);
    const KZPoint c2 = points.GetScaledPoint(2);
    // Recorded before the editing test below, so the values stay current even while an editor is
    // open.
    const QPoint d0 = dc.LPtoDP(QPoint(SaturateToInt(c0.x), SaturateToInt(c0.y)));
    const QPoint d2 = dc.LPtoDP(QPoint(SaturateToInt(c2.x), SaturateToInt(c2.y)));
    m_deviceRect = QRect(d0, d2).normalized();
    // The density is measured on 1000 units to limit rounding. The sign is dropped because a map
    // mode with a flipped axis can give a negative extent.
    const QSize perThousand = dc.LPtoDP(QSize(1000, 1000));
    m_pixelsPer1000X = std::abs(perThousand.width());
    m_pixelsPer1000Y = std::abs(perThousand.height());
    if (IsEditingInPlace())
        return;

    // Keeps the text background from being painted over the fill.
    dc.SetBkMode(TRANSPARENT);
    const KZTextCorners corners = TextCorners(scale, data.margin);
    if (data.mode == KZEditDataText::kMathsMode) {
        // Maths lines are placed by one anchor, taken from the upright bounds of the corners. The
        // top is the largest y, as y grows upwards.
        double left = corners[0].x;
        double right = left;
        double top = corners[0].y;
        for (const KZPoint &p : corners) {
            left = std::min(left, p.x);
            right = std::max(right, p.x);
            top = std::max(top, p.y);
        }
        // For bounds from 100 to 500 the anchor is 100 for left, 300 for centred and 500 for
        // right, matching the text alignment MathsText sets.
        const double x = data.justify == 1 ? (left + right) / 2 : data.justify == 2 ? right : left;
        KZFont font(FontFor(dc, scale), 1.0);
        // The font must be selected before MathsText, which measures and draws on this context,
        // and released afterwards.
        font.Select(dc, true);
        MathsText(dc, scale, KZPoint(x, top), true);
        font.Release(dc);
    } else {
        DrawTextInRect(dc, data.text, corners, Alignment(data.justify), FontFor(dc, scale));
    }
}

void KZFigText::DrawControlPoints(KZDC &dc)
{
    const KZGdiPen previous =
        dc.SelectObject(KZGdiPen{PS_SOLID, 0, ModelSettings().workingLineColour});
    QPolygon outline = GetControlPoints().GetScaledPolygon(0, 4);
    // Polyline does not close the figure, so the first corner is added again at the end.
    outline << outline.first();
    dc.Polyline(outline);
    // The earlier pen is put back before the base class draws the control points.
    dc.SelectObject(previous);
    KZFigure::DrawControlPoints(dc);
}

// --- Attributes ------------------------------------------------------------------------------

void KZFigText::CopyStyleFrom(const KZFigure &other)
{
    KZFigure::CopyStyleFrom(other);
    const auto *text = dynamic_cast<const KZFigText *>(&other);
    // The type id is compared as well as the class, so a derived figure with its own id passes on
    // only the general style.
    if (!text || other.GetTypeId() != kTypeId)
        return;
    m_textData->font.Copy(text->m_textData->font);
    m_textData->justify = text->m_textData->justify;
    m_textData->margin = text->m_textData->margin;
}

void KZFigText::FixOldTextSize()
{
    // Truncated, so 301 becomes 376. Each call enlarges the font again, so it must run once per
    // figure.
    m_textData->font.size = int(m_textData->font.size * 1.25);
}

int KZFigText::GetVariableCount(const KZParameter &) const
{
    return 2;
}

QString KZFigText::GetVariableName(int index, const KZParameter &) const
{
    switch (index) {
    case 0:
        return QStringLiteral("$font");
    case 1:
        return QStringLiteral("$size");
    default:
        return QString();
    }
}

QString KZFigText::GetVariableValue(const QString &name, const KZParameter &parameter) const
{
    if (name == QLatin1String("$font"))
        return m_textData->font.logFont.faceName;
    if (name == QLatin1String("$size")) {
        // The size is formatted as a length in points, so the text carries more than the bare
        // number.
        KZLengthValue size;
        size.value = m_textData->font.size;
        size.unit = kzLengthPoint;
        return size.FormatLength(true, -1);
    }
    return KZFigRectBase::GetVariableValue(name, parameter);
}

void KZFigText::CopyEditData(KZEditData &destination, const KZEditData &source)
{
    destination.CopyFrom(source);
}

std::unique_ptr<KZEditData> KZFigText::CreateEditData() const
{
    auto data = std::make_unique<KZEditDataText>();
    data->CopyFrom(*m_textData);
    return data;
}

void KZFigText::AfterLoad()
{
    // Only figures from files of the previous generation are changed: their loaded line style and
    // thickness are replaced, which leaves the box without an outline.
    if (ModelSettings().fileGeneration != kzPreviousFileGeneration)
        return;
    m_textData->lineStyle = KZLS_NOLINE;
    m_textData->lineThickness = QStringLiteral("0.25pt");
}

// --- Geometry --------------------------------------------------------------------------------

std::unique_ptr<GADBase> KZFigText::CreateGeometry() const
{
    return m_filled.Clone();
}

void KZFigText::Rotate(double degrees, const KZPoint &centre)
{
    // The box itself turns only for plain text marked as rotatable. Maths text and fixed text go
    // through TurnMiddleOnly instead.
    if (m_textData->mode == KZEditDataText::kPlainMode && m_textData->rotatable) {
        KZFigure::Rotate(degrees, centre);
        return;
    }
    TurnMiddleOnly(degrees, centre);
}

void KZFigText::Recalculate()
{
    KZFigRectBase::Recalculate();
    const KZControlPointArray &points = GetControlPoints();
    // Must follow every move of the corners, since m_filled is the figure's shape and the source
    // of CreateGeometry's copy.
    m_filled.SetCorners(points.GetPoint(0), points.GetPoint(1), points.GetPoint(2),
                        points.GetPoint(3));
}

KZPoint KZFigText::GetEndPoint(int index)
{
    // Index 0 gives corner 3, and every other index gives corner 2.
    return GetControlPoints().GetPoint(index == 0 ? 3 : 2);
}

QString KZFigText::GetStatusText() const
{
    return KZString(kStatusStringId);
}
