/*
 * Edits the unit list as one word a line, while the options hold it as a single comma-separated
 * string. Loading turns commas into line breaks and writing turns them back, so a comma typed
 * inside a line splits it at the next load.
 */
#include "typeset/KZSUnitsPropPage.h"

#include "platform/KZText.h"
#include "typeset/KZSOptions.h"
#include "typeset/KZSPropPageText.h"

#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

KZSUnitsPropPage::KZSUnitsPropPage() : KZSPropPage(3, QStringLiteral("Units"))
{
    auto *page = new QVBoxLayout(this);
    auto *group = new QGroupBox(QStringLiteral("Units"));
    auto *layout = new QVBoxLayout(group);
    m_units = new QPlainTextEdit;
    m_units->setObjectName(QStringLiteral("1013"));
    layout->addWidget(m_units);
    auto *note = new QLabel(QStringLiteral("Anything listed here will be detected as a unit and "
                                           "will be displayed using the \"units\" settings."));
    note->setWordWrap(true);
    layout->addWidget(note);
    page->addWidget(group);
}

void KZSUnitsPropPage::LoadControls(KZSOptions &source)
{
    QString lines = source.UnitsList.GetValue();
    lines.replace(QLatin1Char(','), QLatin1Char('\n'));
    m_units->setPlainText(KZText::ToDisplay(lines + kzListBoxPadding));
    ShowListBoxStart(m_units);
}

void KZSUnitsPropPage::WriteControls(KZSOptions &target)
{
    QString list = KZText::FromTyped(ListBoxText(m_units));
    // Trimming has to follow this replacement, since line breaks left at the end have only now
    // become commas: "m", "kg" and a blank line give "m,kg," and then "m,kg".
    list.replace(QLatin1Char('\n'), QLatin1Char(','));
    TrimTrailing(list, QLatin1Char(','));
    target.UnitsList.SetValue(list);
}

void KZSUnitsPropPage::PaintPage()
{
    ShowListBoxStart(m_units);
}
