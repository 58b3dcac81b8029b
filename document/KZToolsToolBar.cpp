/*
 * Insets the toolbar's contents by kBorder on all four sides.
 */
#include "document/KZToolsToolBar.h"

KZToolsToolBar::KZToolsToolBar(const QString &title, QWidget *parent) : QToolBar(title, parent)
{
    setContentsMargins(kBorder, kBorder, kBorder, kBorder);
}
