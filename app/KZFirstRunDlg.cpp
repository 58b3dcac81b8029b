/*
 * Shows a welcome dialog with two sign-up buttons and a check box for update checks. The
 * constructor builds the widgets, OnInitDialog() puts the given state into the check box, and
 * OnOK() copies the user's choice back to m_checkForUpdates. The buttons call openPage with their
 * number and do not end the dialog themselves.
 */
#include "app/KZFirstRunDlg.h"

#include "app/KZStartupDialogKit.h"

#include <QCheckBox>
#include <QIcon>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

KZFirstRunDlg::KZFirstRunDlg(bool checkForUpdates, bool checkEnabled,
                             std::function<void(int button)> openPage, QWidget *parent)
    : KZDialogEx(QStringLiteral("KZFirstRunDlg"), parent), m_checkForUpdates(checkForUpdates),
      m_checkEnabled(checkEnabled)
{
    using namespace KZStartupDialogKit;
    setWindowTitle(QStringLiteral("Orvanta Software"));
    auto *layout = new QVBoxLayout(this);
    AddLabel(layout, 1096, QStringLiteral("Welcome to Plenmark"), 16, true, kBlue);
    auto *buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    // The number is both the button's object name and what openPage receives, so the caller's
    // function has to know 1090 and 1089.
    for (const auto &[id, text, icon] :
         {std::tuple(1090, "Register for Quick/Easy Email Tutorials", "mail-message-new"),
          std::tuple(1089, "Register for the Orvanta Email Newsletter", "internet-news-reader")}) {
        // Icons 2501 and 2500: the desktop's own, or a plain one where its theme lacks them.
        const QIcon image = QIcon::fromTheme(QString::fromLatin1(icon),
                                             style()->standardIcon(QStyle::SP_DialogOkButton));
        auto *button = new QPushButton(image, QString::fromLatin1(text));
        button->setObjectName(QString::number(id));
        button->setIconSize(QSize(48, 48));
        // Enter answers OK, never a sign-up page.
        button->setAutoDefault(false);
        buttons->addWidget(button);
        // Each button keeps its own copy of openPage and of the number, as the parameter and the
        // loop's tuples are gone by the time of a click.
        connect(button, &QPushButton::clicked, this, [openPage, id = id] { openPage(id); });
    }
    AddLabel(layout, 1091, QStringLiteral("Internet Access Required"), 14, false, kRed);
    AddLabel(layout, 0,
             QStringLiteral("The tutorials are short e-mails that show, one step at a time, how "
                            "to draw with Plenmark. The newsletter brings news of Orvanta's "
                            "programs a few times a year."),
             0, false, 0)
        ->setWordWrap(true);
    AddLabel(layout, 0,
             QStringLiteral("Plenmark can also look for a new version now and then; it fetches "
                            "a short list of versions from Orvanta's web server and sends "
                            "nothing about you."),
             0, false, 0)
        ->setWordWrap(true);
    auto *checkRow = new QHBoxLayout;
    layout->addLayout(checkRow);
    m_check = new QCheckBox;
    m_check->setObjectName(QStringLiteral("1094"));
    checkRow->addWidget(m_check);
    QLabel *checkLabel =
        AddLabel(checkRow, 1095, QStringLiteral("Check for Updates"), 14, false, kRed);
    // The box has no text of its own; the buddy link ties it to its label, where accessibility
    // tools find its name.
    checkLabel->setBuddy(m_check);
    checkRow->addStretch();
    AddLabel(layout, 1097,
             QStringLiteral("You can access these features through the Help menu at a later date"),
             9, true, kBlue);
    AddOkButton(layout, this);
}

bool KZFirstRunDlg::OnInitDialog()
{
    KZDialogEx::OnInitDialog();
    m_check->setChecked(m_checkForUpdates);
    // A disabled box keeps its check mark and the user cannot change it, so OnOK() then stores the
    // same value that was given to the constructor.
    m_check->setEnabled(m_checkEnabled);
    return true;
}

void KZFirstRunDlg::OnOK()
{
    // Stored before EndOK(), so the choice is already in place when the dialog ends.
    m_checkForUpdates = m_check->isChecked();
    EndOK();
}
