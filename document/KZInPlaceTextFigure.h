#pragma once

class KZDC;
class QPlainTextEdit;
class QWidget;

// What the view asks of a text box (32808) to have its text typed in place, in an editor laid
// over the box: the kind implements it beside KZFigure. The figure owns the editor it opens;
// it guards both the editor and the widget that hosts it, so either may go first.
class KZInPlaceTextFigure
{
public:
    virtual ~KZInPlaceTextFigure() = default;

    // The widget the editor becomes a child of: the one whose pixels the box was last drawn in.
    virtual void SetView(QWidget *view) = 0;
    // Opens the editor over the box as last drawn, holding the text, focused; null without a
    // view. An open editor is returned again.
    virtual QPlainTextEdit *BeginInPlaceEdit() = 0;
    // The editor's text becomes the figure's, the editor closes, and the box is fitted to the
    // text as the context measures it (no context: no fitting). True when the text changed.
    virtual bool EndInPlaceEdit(KZDC *dc) = 0;
    virtual bool IsEditingInPlace() const = 0;
    // The box takes the size of its text, corner 0 staying; no context, nothing.
    virtual void FitToText(KZDC *dc) = 0;

protected:
    KZInPlaceTextFigure() = default;
    KZInPlaceTextFigure(const KZInPlaceTextFigure &) = default;
    KZInPlaceTextFigure &operator=(const KZInPlaceTextFigure &) = default;
};
