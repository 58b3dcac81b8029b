#pragma once

#include <QChar>
#include <QString>

class QPlainTextEdit;

// The list boxes of the Units and Shortcuts pages show their lists one entry a line, with room
// below for new entries.
inline const QString kzListBoxPadding = QString(22, QLatin1Char('\n'));
// The box's text with its lines parted by "\n", no-break spaces kept.
QString ListBoxText(const QPlainTextEdit *box);
// The caret to the start, scrolled into view.
void ShowListBoxStart(QPlainTextEdit *box);
// Removes the character from the end of the text as often as it stands there.
void TrimTrailing(QString &text, QChar c);
