/*
 * Puts option pages into tabs above OK and Cancel and applies them in two passes. OnOK first
 * validates the pages that were shown. Only when none refuses does it call the pages' OK handlers
 * and close, so a refusal leaves nothing half applied.
 */
#include "stats/graphs/KZStatOptionsSheet.h"

#include "stats/graphs/CGOptPages.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

KZStatOptionsSheet::KZStatOptionsSheet(QWidget *parent)
    : KZDialogEx(QStringLiteral("KZStatOptionsSheet"), parent), m_tabs(new QTabWidget)
{
    setWindowTitle(QStringLiteral("Graph Options"));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("1"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("2"));
    connect(buttons, &QDialogButtonBox::accepted, this, &KZStatOptionsSheet::OnOK);
    connect(buttons, &QDialogButtonBox::rejected, this, &KZStatOptionsSheet::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addWidget(buttons);
}

void KZStatOptionsSheet::AddPage(CGOptPage *page)
{
    // Pages with many series are taller than small screens.
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(page);
    // Tabs and m_pages grow together here, since OnOK uses a page's index in m_pages as its tab
    // index.
    m_tabs->addTab(scroll, page->Caption());
    m_pages.push_back(page);
}

void KZStatOptionsSheet::OnOK()
{
    for (size_t i = 0; i < m_pages.size(); ++i) {
        if (m_pages[i]->WasShown() && !m_pages[i]->Validate()) {
            // Brings the refusing page forward and keeps the dialog open.
            m_tabs->setCurrentIndex(int(i));
            return;
        }
    }
    for (CGOptPage *page : m_pages)
        page->OnPageOK();
    EndOK();
}
