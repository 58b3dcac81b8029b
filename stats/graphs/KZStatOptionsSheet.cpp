#include "stats/graphs/KZStatOptionsSheet.h"

#include "stats/graphs/CGOptPages.h"

#include <QDialogButtonBox>
#include <QPushButton>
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
    m_tabs->addTab(page, page->Caption());
}

void KZStatOptionsSheet::OnOK()
{
    for (int i = 0; i < m_tabs->count(); ++i) {
        auto *page = static_cast<CGOptPage *>(m_tabs->widget(i));
        if (page->WasShown() && !page->Validate()) {
            m_tabs->setCurrentIndex(i);
            return;
        }
    }
    for (int i = 0; i < m_tabs->count(); ++i)
        static_cast<CGOptPage *>(m_tabs->widget(i))->OnPageOK();
    EndOK();
}
