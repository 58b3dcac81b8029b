/*
 * Turns the shortcut list from its stored form, one string with percent signs as separators, into
 * lines of an edit box and back. Loading alternates between two different signs, while writing
 * maps both of them to the same one.
 */
#include "typeset/KZSMacrosPropPage.h"

#include "platform/KZText.h"
#include "typeset/KZSMacroEdit.h"
#include "typeset/KZSOptions.h"
#include "typeset/KZSPropPageText.h"

#include <QGroupBox>
#include <QVBoxLayout>

namespace {

constexpr QChar kPercent(QLatin1Char('%'));
constexpr QChar kArrow(187); // parts a shortcut's name from its expansion

} // namespace

KZSMacrosPropPage::KZSMacrosPropPage() : KZSPropPage(5, QStringLiteral("Shortcuts"))
{
    auto *page = new QVBoxLayout(this);
    auto *group = new QGroupBox(QStringLiteral("Shortcuts"));
    auto *layout = new QVBoxLayout(group);
    m_macros = new KZSMacroEdit;
    m_macros->setObjectName(QStringLiteral("1013"));
    layout->addWidget(m_macros);
    page->addWidget(group);
}

void KZSMacrosPropPage::LoadControls(KZSOptions &source)
{
    // Name "%" expansion "%" name ...: the signs become, in turn, the arrow and a line break.
    QString lines = source.MacroList.GetValue();
    // The first sign follows a name, so the arrow comes first: a%b%c%d becomes a»b on one line and
    // c»d on the next.
    bool arrow = true;
    for (QChar &c : lines) {
        if (c == kPercent) {
            c = arrow ? kArrow : QLatin1Char('\n');
            arrow = !arrow;
        }
    }
    m_macros->setPlainText(KZText::ToDisplay(lines + kzListBoxPadding));
    ShowListBoxStart(m_macros);
}

void KZSMacrosPropPage::WriteControls(KZSOptions &target)
{
    QString list = KZText::FromTyped(ListBoxText(m_macros));
    list.replace(QLatin1Char('\n'), kPercent);
    list.replace(kArrow, kPercent);
    // Blank lines at the end of the box have become percent signs by now and would stay in the
    // stored list.
    TrimTrailing(list, kPercent);
    target.MacroList.SetValue(list);
}

void KZSMacrosPropPage::PaintPage()
{
    ShowListBoxStart(m_macros);
}
