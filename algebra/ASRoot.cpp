/*
 * Supplies the defaults; UpdateText caches whatever the derived class's GetName returns.
 */
#include "algebra/ASRoot.h"

QString ASRoot::GetName() const
{
    return QStringLiteral("ASRoot");
}

void ASRoot::UpdateText()
{
    text = GetName();
}

void ASRoot::ToTokens(ASExecArray &) const {}
