#pragma once

#include <functional>
#include <memory>

class KZP3View;
class KZVariableSubstitutions;

// The floating window of a view in which the graph constants are set, animated and drawn as
// families. The graph layer provides it; without a provider a view has none.
class KZConstantsPanel
{
public:
    virtual ~KZConstantsPanel() = default;

    // Run on every paint with animationChange clear and after every animation step with it
    // set: shows the controls of the constants the substitutions mark in use, without taking
    // the focus, or hides the window when none is.
    virtual void Attach(KZVariableSubstitutions *substitutions, bool animationChange) = 0;
    virtual void Hide() = 0;
    // One tick of the view's animation timer: false when nothing moved.
    virtual bool AnimationStep() = 0;

    using Factory = std::function<std::unique_ptr<KZConstantsPanel>(KZP3View &view)>;
    static void SetFactory(Factory factory);
    // Null while no factory is installed.
    static std::unique_ptr<KZConstantsPanel> Create(KZP3View &view);
};
