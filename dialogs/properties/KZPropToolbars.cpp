/*
 * Shows one check box for each toolbar and a column count, and offers a reset that closes the
 * dialog like OK. The constructor ties each box to an int member in m_flags, and both exchange
 * methods loop over that list, so a new toolbar needs just a member and a table row.
 */
#include "dialogs/properties/KZPropToolbars.h"

#include "core/KZValidation.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

KZPropToolbars::KZPropToolbars()
    : KZPropertyDialog(QStringLiteral("KZPropToolbars"), QStringLiteral("Toolbars Properties"),
                       true),
      m_columns(MakeEdit(1173))
{
    const std::tuple<int KZPropToolbars::*, int, const char *> rows[] = {
        {&KZPropToolbars::standard, 1074, "Standard"},
        {&KZPropToolbars::drawingTools, 1080, "Drawing Tools"},
        {&KZPropToolbars::layout, 1075, "Layout"},
        {&KZPropToolbars::grouping, 1076, "Grouping"},
        {&KZPropToolbars::gadLevel, 1077, "GAD Level"},
        {&KZPropToolbars::lineStyle, 1078, "Line Style"},
        {&KZPropToolbars::fillStyle, 1079, "Fill Style"},
        {&KZPropToolbars::rotate, 1081, "Rotate"},
        {&KZPropToolbars::reflect, 1082, "Reflect"},
    };
    auto *top = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    int row = 0;
    // Fills columns of five: entry 4 goes to row 4 of column 0, entry 5 to row 0 of column 1.
    for (const auto &[member, id, text] : rows) {
        QCheckBox *box = MakeCheckBox(id, QString::fromLatin1(text));
        m_flags.push_back({member, box});
        grid->addWidget(box, row % 5, row / 5);
        ++row;
    }
    // In the dialog but bound to nothing.
    grid->addWidget(MakeCheckBox(1083, QStringLiteral("Web Graphics")), row % 5, row / 5);
    top->addLayout(grid);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Drawing Tools Columns"), m_columns);
    top->addLayout(form);
    QDialogButtonBox *buttons = AddButtons(top, 0);
    QPushButton *resetButton =
        buttons->addButton(QStringLiteral("Reset Toolbars"), QDialogButtonBox::ActionRole);
    NameControl(resetButton, 1060);
    // Keeps Enter from triggering the reset when the button has the focus.
    resetButton->setAutoDefault(false);
    connect(resetButton, &QPushButton::clicked, this, &KZPropToolbars::OnResetToolbars);
}

void KZPropToolbars::OnResetToolbars()
{
    // A refused column count leaves the dialog open and reset false. The flag is set before EndOK
    // so that it is in place when the dialog closes.
    if (!ExchangeFromControls())
        return;
    reset = true;
    EndOK();
}

void KZPropToolbars::ExchangeToControls()
{
    for (const Flag &flag : m_flags)
        flag.box->setChecked(this->*flag.member != 0);
    m_columns->setText(QString::number(drawingToolsColumns));
}

bool KZPropToolbars::ExchangeFromControls()
{
    // The flags are taken before the count is checked, so they have changed even when this returns
    // false.
    for (const Flag &flag : m_flags)
        this->*flag.member = flag.box->isChecked() ? 1 : 0;
    return ExchangeInt(m_columns, drawingToolsColumns, kColumnsMin, kColumnsMax);
}
