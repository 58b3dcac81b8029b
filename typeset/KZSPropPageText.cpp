#include "typeset/KZSPropPageText.h"

#include <QPlainTextEdit>
#include <QTextDocument>

QString ListBoxText(const QPlainTextEdit *box)
{
    // The plain text would turn the no-break spaces typed with Ctrl+Space into blanks.
    QString text = box->document()->toRawText();
    for (QChar &c : text) {
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            c = QLatin1Char('\n');
    }
    return text;
}

void ShowListBoxStart(QPlainTextEdit *box)
{
    box->moveCursor(QTextCursor::Start);
    box->ensureCursorVisible();
}

void TrimTrailing(QString &text, QChar c)
{
    while (text.endsWith(c))
        text.chop(1);
}
