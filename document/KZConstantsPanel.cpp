/*
 * Keeps the one installed panel factory and makes a view's panel through it.
 */
#include "document/KZConstantsPanel.h"

namespace {

KZConstantsPanel::Factory &InstalledFactory()
{
    // Built on first use, so SetFactory works even from another file's static initialiser.
    static KZConstantsPanel::Factory factory;
    return factory;
}

} // namespace

void KZConstantsPanel::SetFactory(Factory factory)
{
    InstalledFactory() = std::move(factory);
}

std::unique_ptr<KZConstantsPanel> KZConstantsPanel::Create(KZP3View &view)
{
    return InstalledFactory() ? InstalledFactory()(view) : nullptr;
}
