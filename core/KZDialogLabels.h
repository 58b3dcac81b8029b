#pragma once

#include <QString>

class QLabel;
class QWidget;

// The mnemonic markers of the dialogs' labels, written as the dialog texts have always been
// written: "&t" marks the key of the control the label names, "&&" is one "&". Qt draws them
// so only for a label that has a buddy and shows them as typed otherwise, so every caption
// label with a marker gets the next control of its dialog as its buddy, or, when nothing
// follows it, loses its markers. A label with a control id shows what the code puts in it
// (titles, file names), as it stands.
namespace KZDialogLabels {

// The caption labels of the dialog, once each.
void Apply(QWidget &dialog);
// Apply for every dialog of the program as it is shown; Qt's own dialogs and message boxes,
// whose texts are the user's, are left as they are. Start-up calls it once.
void InstallForApplication();

// Whether the label, as Qt draws it, shows a mnemonic marker as text ("&t" or "&&").
bool ShowsMarker(const QLabel &label);

} // namespace KZDialogLabels
