/*
 * Registers the text box with the global tables: its classes, the four tools that create it, its
 * strings and its preferences. The tools share one figure class and one stored type; they differ
 * in two flags, for the bare style and for maths mode, which RegisterTextTool turns into settings
 * of the kind.
 */
#include "figures/annotation/TextRegistration.h"

#include "core/KZLogFont.h"
#include "core/KZPreferenceStore.h"
#include "figures/annotation/KZEditDataText.h"
#include "figures/annotation/KZFigText.h"
#include "model/GADFigureKind.h"
#include "platform/KZString.h"

namespace {

const KZStringEntry kTextStrings[] = {
    {KZFigText::kTypeId, "Draw a text box\nText Box"},
    {KZFigText::kEquationTool, "Draw an equation box\nEquation Box"},
    {KZFigText::kStyledTextTool, "Draw a text box\nText Box"},
    {KZFigText::kStyledEquationTool, "Draw an equation box\nEquation Box"},
    {KZFigText::kStatusStringId, "Text Box"},
};

void RegisterTextTool(uint32_t tool, bool bare, bool maths)
{
    GADFigureKind kind;
    kind.typeId = tool;
    // All four tools store the same type id, so the stored type cannot tell an equation box from a
    // text box; the mode in the figure's text data does.
    kind.storedTypeId = KZFigText::kTypeId;
    kind.figureClass = KZ_RUNTIME_CLASS(KZFigText);
    kind.creationKind = kzCreateTextBox;
    kind.noFill = bare;
    kind.noLine = bare;
    if (maths) {
        kind.setUp = [](KZFigure &figure) {
            // The cast relies on figureClass above being KZFigText; a kind with another class must
            // not reuse this lambda.
            static_cast<KZFigText &>(figure).GetTextData().mode = KZEditDataText::kMathsMode;
        };
    }
    GADFigureKindTable::Global().Register(kind);
}

} // namespace

void RegisterTextClasses()
{
    KZRuntimeClass::Register(KZ_RUNTIME_CLASS(KZEditDataText));
    KZRuntimeClass::Register(KZ_RUNTIME_CLASS(KZFigText));
}

void RegisterTextKinds()
{
    RegisterTextTool(KZFigText::kTypeId, true, false);
    RegisterTextTool(KZFigText::kEquationTool, true, true);
    RegisterTextTool(KZFigText::kStyledTextTool, false, false);
    RegisterTextTool(KZFigText::kStyledEquationTool, false, true);
}

void RegisterTextStrings()
{
    KZStringTable::Add(kTextStrings);
}

void RegisterTextPreferences(KZPreferenceStore &store)
{
    const QString s = QStringLiteral("Text");
    // The numbers after the name are the default, then the low and high bounds.
    store.DefineInt(s, QStringLiteral("Justify"), 0, 0, 2);
    store.DefineInt(s, QStringLiteral("VertJustify"), 0, 0, 2);
    store.DefineInt(s, QStringLiteral("Margin"), 100, 0, 2500);
    store.DefineBool(s, QStringLiteral("Rotatable"), true);
    store.DefineFont(s, QStringLiteral("Font"), KZLogFont());
}

void RegisterTextFigureTemplate(KZPreferenceStore &internationalStore)
{
    internationalStore.DefineString(QStringLiteral("Figure"), QStringLiteral("Text"),
                                    QStringLiteral("$font $size"));
}
