#pragma once

#include <QHBoxLayout>
#include <QLabel>
#include <QString>

class QBoxLayout;
class QDialog;

// The formatted labels and the OK row the start-up services' dialogs share.
namespace KZStartupDialogKit {

constexpr unsigned kRed = 0x0000FF;  // RGB(255, 0, 0) as a colour reference
constexpr unsigned kBlue = 0xFF0000; // RGB(0, 0, 255)

// A plain-text label with the control id as its object name; size 0 keeps the dialog's font
// and colour 0 its text colour.
QLabel *AddLabel(QBoxLayout *layout, int id, const QString &text, int pointSize, bool bold,
                 unsigned colour);
void AddOkButton(QBoxLayout *layout, QDialog *dialog);

} // namespace KZStartupDialogKit
