/*
 * Builds end-mark and point-mark pickers, each named by its control id and given the current line
 * and fill colours from the preferences.
 */
#include "dialogs/properties/KZPropertyPickers.h"

#include "core/KZPreferenceStore.h"

namespace {

KZColorRef CurrentColour(const char *key)
{
    return KZPreferenceStore::Main().GetColour(QStringLiteral("Current"), QString::fromLatin1(key));
}

} // namespace

KZArrowCombo *MakeEndMarkPicker(int id, KZArrowCombo::MarkPosition end)
{
    auto *picker = new KZArrowCombo;
    picker->setObjectName(QString::number(id));
    picker->SetEndPosition(end);
    // Looked up once here, so a later change of the current colours does not reach this picker by
    // itself.
    picker->SetMarkColours(CurrentColour("LineColor"), CurrentColour("FillColor"));
    return picker;
}

KZPointCombo *MakePointMarkPicker(int id)
{
    auto *picker = new KZPointCombo;
    picker->setObjectName(QString::number(id));
    picker->SetMarkColours(CurrentColour("LineColor"), CurrentColour("FillColor"));
    return picker;
}
