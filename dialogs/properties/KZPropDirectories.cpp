/*
 * Shows two folder paths in edit boxes and copies them back as plain text.
 */
#include "dialogs/properties/KZPropDirectories.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QLineEdit>

KZPropDirectories::KZPropDirectories()
    : KZPropertyDialog(QStringLiteral("KZPropDirectories"), QStringLiteral("System Directories"),
                       true),
      m_defaultFolder(MakeEdit(1169)), m_galleryFolder(MakeEdit(1022))
{
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    m_defaultFolder->setMinimumWidth(320);
    form->addRow(QStringLiteral("Default File Location"), m_defaultFolder);
    form->addRow(QStringLiteral("Gallery Location"), m_galleryFolder);
    layout->addLayout(form);
    AddButtons(layout, 0);
}

void KZPropDirectories::ExchangeToControls()
{
    m_defaultFolder->setText(defaultFolder);
    m_galleryFolder->setText(galleryFolder);
}

// No check is made that a folder exists, and an empty text is accepted, so the exchange cannot
// fail; code that uses the paths has to allow for both.
bool KZPropDirectories::ExchangeFromControls()
{
    defaultFolder = m_defaultFolder->text();
    galleryFolder = m_galleryFolder->text();
    return true;
}
