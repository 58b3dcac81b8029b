/*
 * Builds, loads, checks and writes back the controls of one preference page. The helper methods
 * create controls and register number boxes; the first show event then fills them from the source
 * set, so SetSource has to come before the page is shown. TakeValues checks the number boxes, and
 * ApplyTo hands the controls to the page's own WriteControls. The check belongs before the
 * writing, because WriteMillimetres turns a text it can't read into 0 without a message.
 */
#include "typeset/KZSPropPage.h"

#include "core/KZNumeric.h"
#include "core/KZOptionInt.h"
#include "core/KZValidation.h"
#include "platform/KZMessageBox.h"
#include "typeset/KZSOptions.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

#include <optional>

namespace {

// Both limits are themselves accepted: 0 and 100 pass, 100.5 is refused.
constexpr double kNumberMin = 0.0;
constexpr double kNumberMax = 100.0;

QString IdName(int id)
{
    return QString::number(id);
}

// A decimal number with an optional sign and blanks around it, in the C locale.
std::optional<double> ReadNumber(const QString &text)
{
    const QString t = text.trimmed();
    qsizetype i = 0;
    if (i < t.size() && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')))
        ++i;
    // Digits are counted apart from the point so that "", "+" and "." are refused, while "5." and
    // ".5" pass.
    qsizetype digits = 0;
    bool point = false;
    for (; i < t.size(); ++i) {
        if (t[i].isDigit() && t[i].unicode() < 128)
            ++digits;
        else if (t[i] == QLatin1Char('.') && !point)
            point = true;
        else
            return std::nullopt;
    }
    if (digits == 0)
        return std::nullopt;
    return t.toDouble();
}

} // namespace

KZSPropPage::KZSPropPage(int index, const QString &caption) : m_index(index), m_caption(caption) {}

bool KZSPropPage::TakeValues()
{
    // Boxes are checked in the order they were added, and the first refusal ends the check, so the
    // user sees one message at a time.
    for (QLineEdit *box : m_numberBoxes) {
        const std::optional<double> value = ReadNumber(box->text());
        QString refusal;
        if (!value)
            refusal = EnterNumberMessage();
        else if (*value < kNumberMin || *value > kNumberMax)
            refusal = EnterNumberBetweenMessage(kNumberMin, kNumberMax);
        if (!refusal.isEmpty()) {
            KZMessageBox::Show(refusal, QString(), kzMB_OK | kzMB_ICONWARNING);
            box->setFocus();
            box->selectAll();
            return false;
        }
    }
    return true;
}

void KZSPropPage::ApplyTo(KZSOptions &options)
{
    // The controls of a page that was never shown hold no loaded values; writing them would
    // overwrite the options with the controls' initial state.
    if (m_initialised)
        WriteControls(options);
}

QCheckBox *KZSPropPage::AddCheckBox(QBoxLayout *layout, int id, const QString &label)
{
    auto *box = new QCheckBox(label);
    box->setObjectName(IdName(id));
    layout->addWidget(box);
    return box;
}

QButtonGroup *KZSPropPage::AddRadioGroup(QBoxLayout *layout,
                                         const std::vector<std::pair<int, QString>> &buttons)
{
    auto *group = new QButtonGroup(this);
    for (const auto &[id, label] : buttons)
        AddRadioButton(group, layout, id, label);
    return group;
}

void KZSPropPage::AddRadioButton(QButtonGroup *group, QBoxLayout *layout, int id,
                                 const QString &label)
{
    auto *button = new QRadioButton(label);
    button->setObjectName(IdName(id));
    // The count before adding is the new button's number: 0 for the first, 1 for the next.
    // ShowChoice and WriteChoice use these numbers as option values, so the order of adding must
    // match the option's meaning.
    group->addButton(button, int(group->buttons().size()));
    layout->addWidget(button);
}

QLineEdit *KZSPropPage::AddNumberBox(int id)
{
    auto *box = new QLineEdit;
    box->setObjectName(IdName(id));
    // Only boxes registered here are seen by TakeValues.
    m_numberBoxes.push_back(box);
    return box;
}

void KZSPropPage::ShowMillimetres(QLineEdit *box, const KZOptionInt &option)
{
    box->setText(QString::number(option.GetValue() / 100));
}

void KZSPropPage::WriteMillimetres(const QLineEdit *box, KZOptionInt &option)
{
    // "2.5" is stored as 250 hundredths.
    option.SetValue(SaturateToInt(ReadNumber(box->text()).value_or(0.0) * 100.0));
}

void KZSPropPage::ShowChoice(QButtonGroup *group, const KZOptionInt &option)
{
    const int value = option.GetValue();
    if (QAbstractButton *button = group->button(value)) {
        button->setChecked(true);
        return;
    }
    // An exclusive group doesn't let its checked button be unchecked, so exclusivity is off while
    // the buttons are cleared.
    group->setExclusive(false);
    for (QAbstractButton *button : group->buttons())
        button->setChecked(false);
    group->setExclusive(true);
}

void KZSPropPage::WriteChoice(const QButtonGroup *group, KZOptionInt &option)
{
    option.SetValue(group->checkedId());
}

void KZSPropPage::showEvent(QShowEvent *event)
{
    // Loading happens once, so showing the page again keeps what the user has changed. Without a
    // source the flag stays false and a later show tries again.
    if (!m_initialised && m_source) {
        m_initialised = true;
        LoadControls(*m_source);
    }
    QWidget::showEvent(event);
}

void KZSPropPage::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    // This goes straight into the source set, not through ApplyTo.
    if (m_source)
        m_source->LastPreferencePage = m_index;
    PaintPage();
}
