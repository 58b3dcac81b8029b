/*
 * Builds the page of vector settings, copies them between controls and options, and greys out
 * choices that depend on others. Enabling is worked out from the check states, after each load and
 * again when the user clicks. Writing stores every control, greyed or not, so switching automatic
 * recognition off doesn't lose the choices beneath it.
 */
#include "typeset/KZSVectorsPropPage.h"

#include "typeset/KZSOptions.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>

namespace {

// The group id of "Select Letters", which is its 0-based place in the mode list and not its
// control number 1029; reordering that list means changing this too.
constexpr int kSelectLetters = 2;

// The letter boxes' ids: a to t, then u to z.
int LetterId(int letter)
{
    // The numbering jumps over 1027 to 1029, which the mode buttons use: t (19) gives 1026, u (20)
    // gives 1030 and z (25) gives 1035.
    return letter < 20 ? 1007 + letter : 1030 + (letter - 20);
}

// Takes any box layout, so a group can go into the row of choices or straight onto the page; the
// caller fills the returned layout.
QVBoxLayout *Group(QBoxLayout *page, const QString &title)
{
    auto *box = new QGroupBox(title);
    auto *layout = new QVBoxLayout(box);
    page->addWidget(box);
    return layout;
}

} // namespace

KZSVectorsPropPage::KZSVectorsPropPage() : KZSPropPage(1, QStringLiteral("Vectors"))
{
    auto *page = new QVBoxLayout(this);
    m_automatic =
        AddCheckBox(page, 1037, QStringLiteral("Attempt Automatic Recognition of Vectors"));
    m_columnVectors = AddCheckBox(page, 1036, QStringLiteral("Detect Column Vectors"));
    auto *choices = new QHBoxLayout;
    page->addLayout(choices);
    m_doubleCaps = AddRadioGroup(Group(choices, QStringLiteral("Double Capitals")),
                                 {{1000, QStringLiteral("Ignore")},
                                  {1001, QStringLiteral("Vectors")},
                                  {1002, QStringLiteral("Line Segments")},
                                  {1003, QStringLiteral("Lines")}});
    m_display = AddRadioGroup(Group(choices, QStringLiteral("Displaying Lowercase Vectors")),
                              {{1004, QStringLiteral("Bold")},
                               {1005, QStringLiteral("Line Below")},
                               {1006, QStringLiteral("Tilde Below")},
                               {1038, QStringLiteral("Arrow")}});
    QVBoxLayout *lowerCase = Group(page, QStringLiteral("Lowercase Vectors"));
    auto *modes = new QHBoxLayout;
    lowerCase->addLayout(modes);
    m_lowerCase = AddRadioGroup(modes, {{1027, QStringLiteral("Ignore")},
                                        {1028, QStringLiteral("Best Guess")},
                                        {1029, QStringLiteral("Select Letters")}});
    auto *letters = new QGridLayout;
    lowerCase->addLayout(letters);
    // Two rows of thirteen: m (12) ends the first row and n (13) starts the second at column 0.
    for (int i = 0; i < 26; ++i) {
        auto *box = new QCheckBox(QString(QLatin1Char(char('a' + i))));
        box->setObjectName(QString::number(LetterId(i)));
        letters->addWidget(box, i / 13, i % 13);
        m_letters[size_t(i)] = box;
    }
    page->addStretch();

    // These signals come from user clicks, not from setChecked, so loading the controls doesn't
    // trigger them.
    connect(m_automatic, &QCheckBox::clicked, this, [this] { UpdateEnabling(); });
    // Testing the mode alone is enough, because its buttons can be clicked only while automatic
    // recognition is on.
    connect(m_lowerCase, &QButtonGroup::idClicked, this,
            [this](int mode) { EnableLetters(mode == kSelectLetters); });
}

void KZSVectorsPropPage::LoadControls(KZSOptions &source)
{
    m_automatic->setChecked(source.UseAutomaticVectors.GetValue());
    m_columnVectors->setChecked(source.DetectColumnVectors.GetValue());
    ShowChoice(m_doubleCaps, source.DoubleCaps);
    ShowChoice(m_display, source.DisplayVect);
    ShowChoice(m_lowerCase, source.LowerCase);
    for (size_t i = 0; i < m_letters.size(); ++i)
        m_letters[i]->setChecked(source.Letters[i].GetValue());
    // Must come last, as it reads the check states set above.
    UpdateEnabling();
}

void KZSVectorsPropPage::WriteControls(KZSOptions &target)
{
    target.UseAutomaticVectors.SetValue(m_automatic->isChecked());
    target.DetectColumnVectors.SetValue(m_columnVectors->isChecked());
    WriteChoice(m_doubleCaps, target.DoubleCaps);
    WriteChoice(m_display, target.DisplayVect);
    WriteChoice(m_lowerCase, target.LowerCase);
    for (size_t i = 0; i < m_letters.size(); ++i)
        target.Letters[i].SetValue(m_letters[i]->isChecked());
}

// Column vector detection is left out on purpose of the greying: it stays available whatever the
// automatic box says.
void KZSVectorsPropPage::UpdateEnabling()
{
    const bool automatic = m_automatic->isChecked();
    for (QButtonGroup *group : {m_doubleCaps, m_display, m_lowerCase}) {
        for (QAbstractButton *button : group->buttons())
            button->setEnabled(automatic);
    }
    // With no mode chosen, checkedId is -1 and the letters stay disabled.
    EnableLetters(automatic && m_lowerCase->checkedId() == kSelectLetters);
}

void KZSVectorsPropPage::EnableLetters(bool enabled)
{
    for (QCheckBox *box : m_letters)
        box->setEnabled(enabled);
}
