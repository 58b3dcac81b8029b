#pragma once

#include <QDialog>

#include <array>

class KZPreferenceStore;
class KZSOptions;
class KZSPropPage;
class QTabWidget;

// The Equation Preferences sheet over one option set, the user's default set when the
// document's Equations command opens it: six pages that load the set when first shown and
// write it only when OK is pressed. It opens on the page painted last.
class KZSEquationPrefsSheet : public QDialog
{
public:
    static constexpr int kPageCount = 6;

    explicit KZSEquationPrefsSheet(KZSOptions &options, QWidget *parent = nullptr);

    // After OK: the pages that were shown write into the set, in page order; the whole set
    // then goes into section "Main Equation" of the store, which is saved.
    void ApplyAndSave(KZPreferenceStore &store);

    QTabWidget *Tabs() const { return m_tabs; }
    KZSPropPage *Page(int index) const { return m_pages[size_t(index)]; }

    // A page whose number box is refused keeps the sheet open on it.
    void accept() override;

private:
    // Leaving a page takes its values; a refusal keeps the user on it.
    void OnPageChanged(int index);

    KZSOptions &m_options;
    QTabWidget *m_tabs;
    std::array<KZSPropPage *, kPageCount> m_pages{};
    int m_currentPage = 0;
    bool m_returning = false; // on the way back to the page being left
};

// The document's Equations command: the sheet over the user's default option set, modal; on
// OK the set is written into the preference file. Gives whether OK was pressed, so that the
// document can mark itself modified and redraw.
bool EditEquationPreferences(QWidget *parent);
