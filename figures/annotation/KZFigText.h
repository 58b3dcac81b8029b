#pragma once

#include "core/KZTextBlock.h"
#include "document/KZInPlaceTextFigure.h"
#include "figures/annotation/KZEditDataText.h"
#include "figures/geometry/KZFigRectBase.h"
#include "model/GADFilledRect.h"
#include "platform/KZRecordedDrawing.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QRect>
#include <QStringList>

#include <memory>
#include <vector>

// A box of text on the page (type 32808 for all four text tools): plain text word-wrapped in
// one font, or maths text typeset line by line. It is drawn by dragging, its text is typed in
// an editor laid over it, and when editing ends it takes the size of its text.
class KZSEquation;

class KZFigText : public KZFigRectBase, public KZInPlaceTextFigure
{
    KZ_DECLARE_SERIAL(KZFigText)

public:
    static constexpr int kTypeId = 32808;
    // The other text tools; each makes a figure of kTypeId.
    static constexpr int kEquationTool = 32809;
    static constexpr int kStyledTextTool = 32958;
    static constexpr int kStyledEquationTool = 32959;
    // "Text Box".
    static constexpr int kStatusStringId = 33;
    // An empty text's box, margin included.
    static constexpr int kEmptyWidth = 300;
    static constexpr int kEmptyHeight = 500;

    // The "Current" style and the "Text" defaults; plain mode, no text.
    KZFigText();
    // Closes an open editor without fitting.
    ~KZFigText() override;

    KZEditDataText &GetTextData() { return *m_textData; }
    const KZEditDataText &GetTextData() const { return *m_textData; }
    // The text's lines; an empty line is " " so that it keeps a height.
    static QStringList SplitLines(const QString &text);
    // The editor while it is open.
    QPlainTextEdit *GetEditor() const { return m_editor; }

    void SetView(QWidget *view) override;
    QPlainTextEdit *BeginInPlaceEdit() override;
    bool EndInPlaceEdit(KZDC *dc) override;
    bool IsEditingInPlace() const override { return !m_editor.isNull(); }
    void FitToText(KZDC *dc) override;

    // Border and fill, except while the editor is open.
    void DrawFill(KZDC &dc) override;
    // The text in normal mode (none while editing), the box's outline in outline mode.
    void DrawFigure(KZDC &dc, int outputKind) override;
    // The common style; from another text box also its font, justification and margin.
    void CopyStyleFrom(const KZFigure &other) override;
    void FixOldTextSize() override;
    // "$font", "$size".
    int GetVariableCount(const KZParameter &parameter) const override;
    QString GetVariableName(int index, const KZParameter &parameter) const override;
    QString GetVariableValue(const QString &name, const KZParameter &parameter) const override;
    void CopyEditData(KZEditData &destination, const KZEditData &source) override;
    std::unique_ptr<KZEditData> CreateEditData() const override;
    // A previous-generation box has no border line and a quarter-point thickness.
    void AfterLoad() override;
    // The whole interior attracts.
    std::unique_ptr<GADBase> CreateGeometry() const override;
    // Plain rotatable text turns with its box; any other box only moves its middle.
    void Rotate(double degrees, const KZPoint &centre) override;
    // The box's outline in the working-line colour, then the handles.
    void DrawControlPoints(KZDC &dc) override;
    void Recalculate() override;
    // End e is corner 3 - e.
    KZPoint GetEndPoint(int index) override;
    QString GetStatusText() const override;

private:
    // The scaled corners moved in by the margin.
    KZTextCorners TextCorners(double scale, double margin) const;
    // The font of the record at the context's mapping and the scale.
    KZLogFont FontFor(const KZDC &dc, double scale) const;
    // The widest line and the total height of maths mode, drawn at the anchor when draw is set.
    QSize MathsText(KZDC &dc, double scale, const KZPoint &anchor, bool draw);
    // The lines of maths mode typeset for the scale, kept while the text, the maths options
    // and the scale stay.
    void TypesetLines(double scale);
    int LineSpacing() const;

    KZEditDataText *m_textData;
    GADFilledRect m_filled;
    QPointer<QWidget> m_view;
    QPointer<QPlainTextEdit> m_editor;
    // The box as last drawn, in device pixels, and the pixels per 1000 logical units.
    QRect m_deviceRect;
    double m_pixelsPer1000X = 0.0;
    double m_pixelsPer1000Y = 0.0;
    // The typeset lines of maths mode and what they were made from.
    std::vector<std::unique_ptr<KZSEquation>> m_mathsLines;
    // Each line's calls as it last drew them: the line draws the same again until it is
    // typeset afresh or drawn at another place or in another context.
    std::vector<KZRecordedDrawing> m_mathsDrawings;
    KZSOptions m_mathsOptions;
    double m_mathsScale = 0.0;
    QString m_mathsText;
};
