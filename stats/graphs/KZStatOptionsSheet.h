#pragma once

#include "core/KZDialogEx.h"

#include <vector>

class CGOptPage;
class QTabWidget;

// "Graph Options": tabs of option pages with OK and Cancel. OK runs the OK handler of every
// page that was shown, in tab order, once none of them refuses its values; Cancel runs none.
class KZStatOptionsSheet : public KZDialogEx
{
    Q_OBJECT

public:
    explicit KZStatOptionsSheet(QWidget *parent = nullptr);

    // The sheet owns the page; the first page added is the one shown first.
    void AddPage(CGOptPage *page);
    QTabWidget *Tabs() const { return m_tabs; }

    void OnOK() override;

private:
    QTabWidget *m_tabs;
    std::vector<CGOptPage *> m_pages; // in tab order, owned through the tabs
};
