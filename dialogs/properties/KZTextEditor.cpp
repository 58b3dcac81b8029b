/*
 * Runs the text box dialog on a copy of the figure's text data and writes the copied fields back
 * only when it is closed with OK.
 */
#include "dialogs/properties/KZTextEditor.h"

#include "core/KZLengthValue.h"
#include "core/KZPreferenceStore.h"
#include "dialogs/properties/KZPropText.h"
#include "figures/annotation/KZFigText.h"
#include "platform/KZMessageBox.h"

int EditTextProperties(KZFigure &figure, const KZPoint &)
{
    // A figure of an unrelated class makes this reference cast throw std::bad_cast, so the editor
    // may be entered only for text boxes.
    auto &box = dynamic_cast<KZFigText &>(figure);
    KZEditDataText &data = box.GetTextData();
    KZLengthValue margin;
    margin.defaultUnit =
        KZPreferenceStore::Main().GetInt(QStringLiteral("Measurement"), QStringLiteral("Length"));
    margin.unit = margin.defaultUnit;
    KZPropText dialog;
    dialog.text = data.text;
    dialog.mode = data.mode;
    dialog.font.Copy(data.font);
    dialog.justify = data.justify;
    dialog.verticalJustify = data.verticalJustify;
    dialog.rotatable = data.rotatable ? 1 : 0;
    dialog.marginText = margin.FormatValue(data.margin, true, -1);
    dialog.options.CopyFrom(data.options);
    if (dialog.DoModal() == kzIDOK) {
        data.text = dialog.text;
        data.mode = dialog.mode;
        data.font.Copy(dialog.font);
        data.justify = dialog.justify;
        data.verticalJustify = dialog.verticalJustify;
        data.rotatable = dialog.rotatable != 0;
        // The conversion to int drops any fraction in the parsed length.
        data.margin = int(margin.LengthFromText(dialog.marginText));
        data.options.CopyFrom(dialog.options);
    }
    // Runs after Cancel too, with the data as it was before.
    box.Recalculate();
    return 0;
}
