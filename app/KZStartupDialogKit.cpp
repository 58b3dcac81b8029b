/*
 * Builds small pieces of the start-up dialogs and appends them to the caller's layout, which gives
 * them their parent once it belongs to a dialog.
 */
#include "app/KZStartupDialogKit.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

namespace KZStartupDialogKit {

QLabel *AddLabel(QBoxLayout *layout, int id, const QString &text, int pointSize, bool bold,
                 unsigned colour)
{
    auto *label = new QLabel(text);
    // Texts may come from a download: never rendered as markup.
    label->setTextFormat(Qt::PlainText);
    if (id)
        label->setObjectName(QString::number(id));
    QFont font = label->font();
    if (pointSize)
        font.setPointSize(pointSize);
    font.setBold(bold);
    label->setFont(font);
    if (colour) {
        QPalette palette = label->palette();
        // The red byte is the lowest: kBlue, 0xFF0000, unpacks to red 0, green 0, blue 255.
        palette.setColor(QPalette::WindowText,
                         QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF));
        label->setPalette(palette);
    }
    layout->addWidget(label);
    return label;
}

void AddOkButton(QBoxLayout *layout, QDialog *dialog)
{
    auto *buttons = new QDialogButtonBox;
    QPushButton *ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("1"));
    ok->setDefault(true);
    // The button only raises the box's accepted signal; this connection is what closes the dialog.
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    layout->addWidget(buttons);
}

} // namespace KZStartupDialogKit
