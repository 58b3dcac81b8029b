/*
 * Builds three small modal dialogs in code: the program's version, a contact link, and the
 * question asked when leaving an embedded drawing. Each constructor creates its widgets, wires its
 * buttons and leaves it to the caller to run the dialog. Texts and buttons made through the two
 * helpers carry control numbers as object names, by which they can be looked up.
 */
#include "app/KZAboutDialog.h"

#include "platform/KZShellOpen.h"

#include <KZVersion.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// The label is created without a parent; the dialog whose layout it joins takes ownership and
// deletes it.
QLabel *AddText(QLayout *layout, const QString &text, const char *id)
{
    auto *label = new QLabel(text);
    label->setObjectName(QLatin1String(id));
    layout->addWidget(label);
    return label;
}

QPushButton *AddButton(QDialogButtonBox *buttons, const QString &text, int id,
                       QDialogButtonBox::ButtonRole role)
{
    // The button box owns the button, so the returned pointer is valid only as long as the box.
    QPushButton *button = buttons->addButton(text, role);
    button->setObjectName(QString::number(id));
    return button;
}

} // namespace

CAboutDlg::CAboutDlg(QWidget *parent)
    : QDialog(parent),
      m_versionText(VersionText(KZ_VERSION_MAJOR, KZ_VERSION_MINOR, KZ_VERSION_PATCH))
{
    setWindowTitle(QStringLiteral("About Plenmark 3"));
    auto *layout = new QHBoxLayout(this);
    auto *icon = new QLabel;
    icon->setObjectName(QStringLiteral("128"));
    // An application without an icon of its own shows the style's information symbol instead of an
    // empty space.
    const QIcon windowIcon = QApplication::windowIcon().isNull()
                                 ? style()->standardIcon(QStyle::SP_MessageBoxInformation)
                                 : QApplication::windowIcon();
    icon->setPixmap(windowIcon.pixmap(48, 48));
    layout->addWidget(icon, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    layout->addLayout(texts);
    AddText(texts, m_versionText, "1061");
    AddText(texts, QStringLiteral("Copyright \u00a9 Orvanta Software. All rights reserved."),
            "1060");
    auto *buttons = new QDialogButtonBox;
    AddButton(buttons, QStringLiteral("OK"), 1, QDialogButtonBox::AcceptRole)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    texts->addWidget(buttons);
}

QString CAboutDlg::VersionText(int major, int minor, int build)
{
    // Only the middle number is padded, to three digits in base 10: 3, 5 and 12 give "V3.005.12".
    // A middle number above 999 is printed in full.
    return QStringLiteral("Plenmark V%1.%2.%3")
        .arg(major)
        .arg(minor, 3, 10, QLatin1Char('0'))
        .arg(build);
}

KZAboutOrvanta::KZAboutOrvanta(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("About Orvanta"));
    auto *layout = new QVBoxLayout(this);
    auto *line = new QHBoxLayout;
    layout->addLayout(line);
    line->addWidget(
        new QLabel(QStringLiteral("Current contact details for Orvanta can be found at ")));
    const QString page = QLatin1String(kContactPage);
    // Both places marked %1 receive the address, so the visible text and the link target are the
    // same.
    QLabel *link = AddText(line, QStringLiteral("<a href=\"%1\">%1</a>").arg(page), "1028");
    link->setTextFormat(Qt::RichText);
    link->setTextInteractionFlags(Qt::TextBrowserInteraction);
    // QLabel does not open external links by itself unless told to; it emits this signal, and the
    // handler passes the address to the desktop.
    connect(link, &QLabel::linkActivated, this,
            [](const QString &address) { KZShellOpen::Open(address); });
    auto *buttons = new QDialogButtonBox;
    AddButton(buttons, QStringLiteral("OK"), 1, QDialogButtonBox::AcceptRole)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
}

PMExitDocument::PMExitDocument(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Exiting Plenmark 2"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Do you want to update the document?")));
    auto *buttons = new QDialogButtonBox;
    QPushButton *yes = AddButton(buttons, QStringLiteral("&Yes"), kYes, QDialogButtonBox::YesRole);
    QPushButton *no = AddButton(buttons, QStringLiteral("&No"), kNo, QDialogButtonBox::NoRole);
    QPushButton *cancel =
        AddButton(buttons, QStringLiteral("Cancel"), kCancel, QDialogButtonBox::RejectRole);
    yes->setDefault(true);
    // The standard results of a dialog are just 1 and 0, too few for three answers, so each button
    // ends the dialog with its own code. The signals of the button box stay unconnected, since
    // they would add a second result.
    connect(yes, &QPushButton::clicked, this, [this] { done(kYes); });
    connect(no, &QPushButton::clicked, this, [this] { done(kNo); });
    connect(cancel, &QPushButton::clicked, this, [this] { done(kCancel); });
    layout->addWidget(buttons);
}
