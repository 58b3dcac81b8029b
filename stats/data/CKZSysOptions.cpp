/*
 * Shows the statistics conventions as three radio groups and a check box, working on a copy of its
 * own. SetConventions fills the copy and then the controls, and DoDataExchange moves the values
 * either way. OK saves the controls into the copy before accepting, so the caller reads
 * Conventions afterwards; Cancel saves nothing.
 */
#include "stats/data/CKZSysOptions.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Dialog template and control ids.
constexpr int kDialogId = 21032;
constexpr int kOkId = 1;
constexpr int kCancelId = 2;
constexpr int kShowSampleSDId = 21072;

} // namespace

CKZSysOptions::CKZSysOptions(QWidget *parent) : QDialog(parent)
{
    setObjectName(QString::number(kDialogId));
    setWindowTitle(QStringLiteral("Statistics Preferences"));
    // Has to exist before the groups are added, because AddRadioGroup appends each box to the
    // dialog's layout.
    auto *layout = new QVBoxLayout(this);
    // A button's place in its list is the value stored for it: "Exclude Median" is 0, "Include
    // Median" 1 and "Use P75 and P25" 2. Reordering a list would change what saved values mean.
    m_quartiles = AddRadioGroup(
        QStringLiteral("Calculating Quartiles"),
        {{21279, "Exclude Median"}, {21149, "Include Median"}, {21136, "Use P75 and P25"}});
    m_percentiles = AddRadioGroup(QStringLiteral("Calculating Percentiles"),
                                  {{21066, "Interpolated (Excel style)"}, {21135, "Discrete"}});
    m_seasonalised = AddRadioGroup(QStringLiteral("Seasonalised Data"),
                                   {{21280, "Method One"}, {21151, "Method Two"}});
    m_sampleSD = new QCheckBox(QStringLiteral("Show Sample Standard Deviation"), this);
    m_sampleSD->setObjectName(QString::number(kShowSampleSDId));
    layout->addWidget(m_sampleSD);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *ok = AddPushButton(kOkId, QStringLiteral("OK"));
    auto *cancel = AddPushButton(kCancelId, QStringLiteral("Cancel"));
    static_cast<QPushButton *>(ok)->setDefault(true);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(ok, &QAbstractButton::clicked, this, [this] {
        // Saved before accept, so whoever reacts to the accepted dialog already finds the new
        // values.
        DoDataExchange(true);
        accept();
    });
    connect(cancel, &QAbstractButton::clicked, this, &QDialog::reject);
    // Shows the values of a newly built copy until SetConventions replaces them.
    DoDataExchange(false);
}

void CKZSysOptions::SetConventions(const KZStatCompatibility &conventions)
{
    m_conventions.CopyFrom(conventions);
    DoDataExchange(false);
}

QButtonGroup *
CKZSysOptions::AddRadioGroup(const QString &title,
                             const std::initializer_list<std::pair<int, const char *>> &radios)
{
    auto *box = new QGroupBox(title, this);
    auto *boxLayout = new QVBoxLayout(box);
    // The group is not a widget: it makes the buttons exclusive and numbers them, and the box owns
    // it.
    auto *group = new QButtonGroup(box);
    int value = 0;
    for (const auto &[id, text] : radios) {
        auto *radio = new QRadioButton(QString::fromLatin1(text), box);
        radio->setObjectName(QString::number(id));
        boxLayout->addWidget(radio);
        group->addButton(radio, value++);
    }
    // The cast holds because the constructor gives the dialog a QVBoxLayout before its first call.
    static_cast<QVBoxLayout *>(layout())->addWidget(box);
    return group;
}

QAbstractButton *CKZSysOptions::AddPushButton(int id, const QString &text)
{
    auto *button = new QPushButton(text, this);
    button->setObjectName(QString::number(id));
    return button;
}

// A stored value that no button stands for checks none; it is kept unless the user picks one.
void CKZSysOptions::DoDataExchange(bool save)
{
    struct Binding
    {
        QButtonGroup *group;
        // Refers into m_conventions, so a save through the binding changes the copy itself.
        int32_t &value;
    };
    const Binding bindings[] = {{m_percentiles, m_conventions.CalcPercentile},
                                {m_quartiles, m_conventions.CalcQuartile},
                                {m_seasonalised, m_conventions.CalcSeasonalised}};
    for (const Binding &binding : bindings) {
        if (save) {
            // checkedId is -1 when nothing is checked. A stored quartile value of 7, which has no
            // button, is therefore still 7 after OK.
            if (binding.group->checkedId() >= 0)
                binding.value = binding.group->checkedId();
            continue;
        }
        QAbstractButton *button = binding.group->button(binding.value);
        if (button) {
            button->setChecked(true);
        } else if (QAbstractButton *checked = binding.group->checkedButton()) {
            // An exclusive group does not let its checked button be unchecked, so exclusivity is
            // lifted for this one call. Otherwise the previous choice would stay checked, and a
            // save would put it in place of the stored value.
            binding.group->setExclusive(false);
            checked->setChecked(false);
            binding.group->setExclusive(true);
        }
    }
    if (save)
        m_conventions.ShowSampleSD = m_sampleSD->isChecked();
    else
        m_sampleSD->setChecked(m_conventions.ShowSampleSD);
}
