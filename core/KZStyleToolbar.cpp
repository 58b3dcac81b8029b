/*
 * Sets up the font and the naming that the style toolbars' controls share.
 */
#include "core/KZStyleToolbar.h"

#include "platform/KZString.h"

#include <QWidget>

QFont KZStyleToolbarFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(8.5);
    return font;
}

void KZNameStyleControl(QWidget &control, int id)
{
    // The id as decimal text lets findChild locate the control by its number.
    control.setObjectName(QString::number(id));
    const QString tip = KZStringTip(id);
    control.setToolTip(tip);
    control.setAccessibleName(tip);
    control.setStatusTip(KZStringPrompt(id));
}
