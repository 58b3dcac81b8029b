/*
 * Collects edits from six tabbed pages over one option set and writes them out after the dialog is
 * accepted. A page that has been initialised hands over its values when the user leaves it, and
 * accept asks the same of the page still showing, so a refusal stops either step.
 * EditEquationPreferences runs the dialog and calls ApplyAndSave after OK; Cancel returns before
 * that call.
 */
#include "typeset/KZSEquationPrefsSheet.h"

#include "core/KZPreferenceStore.h"
#include "platform/KZString.h"
#include "typeset/KZSFontsPropPage.h"
#include "typeset/KZSMacrosPropPage.h"
#include "typeset/KZSMatrixPropPage.h"
#include "typeset/KZSOptions.h"
#include "typeset/KZSStylesPropPage.h"
#include "typeset/KZSUnitsPropPage.h"
#include "typeset/KZSVectorsPropPage.h"
#include "typeset/TypesetStrings.h"

#include <QDialogButtonBox>
#include <QTabWidget>
#include <QVBoxLayout>

KZSEquationPrefsSheet::KZSEquationPrefsSheet(KZSOptions &options, QWidget *parent)
    : QDialog(parent), m_options(options), m_tabs(new QTabWidget)
{
    setWindowTitle(KZString(kzIDS_EQUATION_PREFERENCES));
    m_pages = {new KZSFontsPropPage, new KZSVectorsPropPage, new KZSStylesPropPage,
               new KZSUnitsPropPage, new KZSMatrixPropPage,  new KZSMacrosPropPage};
    for (KZSPropPage *page : m_pages) {
        page->SetSource(&m_options);
        m_tabs->addTab(page, page->Caption());
    }
    const int last = m_options.LastPreferencePage;
    if (last >= 0 && last < kPageCount)
        m_tabs->setCurrentIndex(last);
    // Read back before the signal is connected, so restoring the remembered page does not run
    // OnPageChanged.
    m_currentPage = m_tabs->currentIndex();
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int index) { OnPageChanged(index); });

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addWidget(buttons);
}

void KZSEquationPrefsSheet::ApplyAndSave(KZPreferenceStore &store)
{
    for (KZSPropPage *page : m_pages)
        page->ApplyTo(m_options);
    m_options.WriteToPreferences(store, QString::fromLatin1(kzMainEquationSection));
    store.SavePreferences();
}

void KZSEquationPrefsSheet::accept()
{
    // Checking the visible page is enough here, because the others were checked when they were
    // left.
    KZSPropPage *page = m_pages[size_t(m_tabs->currentIndex())];
    if (page->IsInitialised() && !page->TakeValues())
        return;
    QDialog::accept();
}

// The signal arrives once the tab has already changed. Going from page 0 to page 3, the sheet
// steps back to 0, takes its values, then moves on to 3; if they are refused it stays on 0 and
// m_currentPage is unchanged.
void KZSEquationPrefsSheet::OnPageChanged(int index)
{
    // The setCurrentIndex calls below emit currentChanged again, and this stops them from
    // re-entering the exchange.
    if (m_returning)
        return;
    KZSPropPage *left = m_pages[size_t(m_currentPage)];
    if (!left->IsInitialised()) {
        m_currentPage = index;
        return;
    }
    // Back on the page left, so that a refused box can take the focus there.
    m_returning = true;
    m_tabs->setCurrentIndex(m_currentPage);
    if (left->TakeValues()) {
        m_tabs->setCurrentIndex(index);
        m_currentPage = index;
    }
    m_returning = false;
}

bool EditEquationPreferences(QWidget *parent)
{
    KZSEquationPrefsSheet sheet(DefaultMathsOptions(), parent);
    if (sheet.exec() != QDialog::Accepted)
        return false;
    sheet.ApplyAndSave(KZPreferenceStore::Main());
    return true;
}
