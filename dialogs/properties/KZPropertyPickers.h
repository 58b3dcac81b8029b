#pragma once

#include "core/KZStyleCombos.h"

// The mark pickers of the figure dialogs, named by their ids and drawing their samples in the
// current line and fill colours.
KZArrowCombo *MakeEndMarkPicker(int id, KZArrowCombo::MarkPosition end);
KZPointCombo *MakePointMarkPicker(int id);
