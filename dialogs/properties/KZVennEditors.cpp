/*
 * Runs the property dialogs of the two- and three-set Venn diagrams through one shared routine.
 * Each editor builds a VennFields table that pairs addresses in the figure's record with addresses
 * in its dialog object, then hands it to RunVennDialog. That routine fills the dialog, runs it and
 * copies back only on OK, so Cancel leaves the record untouched. A text or flag left out of the
 * table is carried in neither direction.
 */
#include "dialogs/properties/KZVennEditors.h"

#include "dialogs/properties/KZPropVenn.h"
#include "figures/annotation/KZFigVenn.h"
#include "platform/KZMessageBox.h"

#include <utility>
#include <vector>

namespace {

// The record's texts and flags beside the dialog's members, each pair copied in and back.
struct VennFields
{
    // The pointers own nothing: they reach into the record and into a dialog local to the editor.
    // The table must not outlive that call, and the record's arrays must not move while the dialog
    // runs.
    std::vector<std::pair<QString *, QString *>> texts; // record, dialog
    std::vector<std::pair<bool *, int *>> shades;
};

// A template because the two editors use different record and dialog types; besides the table it
// needs only a font with Copy on both and DoModal on the dialog.
template <typename Record, typename Dialog>
int RunVennDialog(Record &data, Dialog &dialog, const VennFields &fields)
{
    // The const covers the pair, not what its pointers address. Both halves are QString pointers,
    // so a pair entered in the wrong order would compile and overwrite the record here, before any
    // OK.
    for (const auto &[stored, shown] : fields.texts)
        *shown = *stored;
    for (const auto &[stored, shown] : fields.shades)
        *shown = *stored ? 1 : 0;
    dialog.font.Copy(data.font);
    if (dialog.DoModal() != kzIDOK)
        return 0;
    for (const auto &[stored, shown] : fields.texts)
        *stored = *shown;
    // Any state but 0 counts as shaded: 1 and 2 both store true.
    for (const auto &[stored, shown] : fields.shades)
        *stored = *shown != 0;
    data.font.Copy(dialog.font);
    return 0;
}

} // namespace

int EditVenn2Properties(KZFigure &figure, const KZPoint &)
{
    KZEditDataVenn2 &data = dynamic_cast<KZFigVenn2 &>(figure).GetVennData();
    using R = KZEditDataVenn2;
    KZPropVenn2 dialog;
    // Gives the address of the element, not its value, because RunVennDialog writes back through
    // it.
    const auto text = [&](int index) { return &data.texts[size_t(index)]; };
    const auto shade = [&](int index) { return &data.shade[size_t(index)]; };
    // Two names, four region texts and the universal label make seven texts; the four flags are
    // the 2 x 2 regions that two sets cut, the outside included. The order of the pairs does not
    // matter, since each carries its own index.
    const VennFields fields{{{text(R::kLabelA), &dialog.nameA},
                             {text(R::kLabelB), &dialog.nameB},
                             {text(R::kTextAOnly), &dialog.textAOnly},
                             {text(R::kTextAAndB), &dialog.textAAndB},
                             {text(R::kTextBOnly), &dialog.textBOnly},
                             {text(R::kTextOutside), &dialog.textOutside},
                             {text(R::kUniversalLabel), &dialog.universalLabel}},
                            {{shade(R::kShadeAOnly), &dialog.shadeAOnly},
                             {shade(R::kShadeAAndB), &dialog.shadeAAndB},
                             {shade(R::kShadeBOnly), &dialog.shadeBOnly},
                             {shade(R::kShadeOutside), &dialog.shadeOutside}}};
    return RunVennDialog(data, dialog, fields);
}

int EditVenn3Properties(KZFigure &figure, const KZPoint &)
{
    KZEditDataVenn3 &data = dynamic_cast<KZFigVenn3 &>(figure).GetVennData();
    using R = KZEditDataVenn3;
    KZPropVenn3 dialog;
    const auto text = [&](int index) { return &data.texts[size_t(index)]; };
    const auto shade = [&](int index) { return &data.shade[size_t(index)]; };
    // Three names, eight region texts, three tip texts and the universal label make fifteen; the
    // eight flags are the 2 x 2 x 2 regions of three sets. The tip texts have no flags.
    const VennFields fields{{{text(R::kLabelA), &dialog.nameA},
                             {text(R::kLabelB), &dialog.nameB},
                             {text(R::kLabelC), &dialog.nameC},
                             {text(R::kTextAOnly), &dialog.textAOnly},
                             {text(R::kTextBOnly), &dialog.textBOnly},
                             {text(R::kTextCOnly), &dialog.textCOnly},
                             {text(R::kTextAAndBOnly), &dialog.textAAndBOnly},
                             {text(R::kTextAAndCOnly), &dialog.textAAndCOnly},
                             {text(R::kTextBAndCOnly), &dialog.textBAndCOnly},
                             {text(R::kTextAAndBAndC), &dialog.textAAndBAndC},
                             {text(R::kTextOutside), &dialog.textOutside},
                             {text(R::kTipTextAAndB), &dialog.tipTextAAndB},
                             {text(R::kTipTextAAndC), &dialog.tipTextAAndC},
                             {text(R::kTipTextBAndC), &dialog.tipTextBAndC},
                             {text(R::kUniversalLabel), &dialog.universalLabel}},
                            {{shade(R::kShadeAOnly), &dialog.shadeAOnly},
                             {shade(R::kShadeBOnly), &dialog.shadeBOnly},
                             {shade(R::kShadeCOnly), &dialog.shadeCOnly},
                             {shade(R::kShadeAAndBOnly), &dialog.shadeAAndBOnly},
                             {shade(R::kShadeAAndCOnly), &dialog.shadeAAndCOnly},
                             {shade(R::kShadeBAndCOnly), &dialog.shadeBAndCOnly},
                             {shade(R::kShadeAAndBAndC), &dialog.shadeAAndBAndC},
                             {shade(R::kShadeOutside), &dialog.shadeOutside}}};
    return RunVennDialog(data, dialog, fields);
}
