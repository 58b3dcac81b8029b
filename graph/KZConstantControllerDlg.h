#pragma once

#include "document/KZConstantsPanel.h"

#include <QDialog>

#include <array>

class KZAnimationDlg;
class KZConstantController;
class KZFamilyDlg;
class KZP3View;
class KZVariableSubstitutions;

// "Constant": the modeless window of a view with one control per constant in use, in the
// order m, a, b, c, d. Value changes, animations and families go into the attached
// substitutions as requests that the graphs take up when they draw; the animation runs on
// the view's timer.
class KZConstantControllerDlg : public QDialog, public KZConstantsPanel
{
    Q_OBJECT

public:
    static constexpr int kCount = 5;
    static constexpr int kPitch = 100;
    static constexpr int kHeight = 100;

    explicit KZConstantControllerDlg(KZP3View &view);
    ~KZConstantControllerDlg() override;

    // Gives every view made from now on its Constant window.
    static void Install();

    void Attach(KZVariableSubstitutions *substitutions, bool animationChange) override;
    void Hide() override { hide(); }
    bool AnimationStep() override;

    KZConstantController &Controller(int index) const { return *m_controllers[size_t(index)]; }
    bool IsShown(int index) const { return m_shown[size_t(index)]; }
    bool IsAnimating() const { return m_animating; }

    // What the controls' buttons and value boxes do; public so that tests drive them.
    void OnValueChanged(int index);
    void OnAnimate(int index);
    void OnFamily(int index);

    // The Animation and Family dialogs; tests put fakes here. A false answer is Cancel.
    std::function<bool(KZAnimationDlg &)> runAnimationDialog;
    std::function<bool(KZFamilyDlg &)> runFamilyDialog;

private:
    // Places the shown controls side by side and sizes the window to them.
    void Arrange();
    void StopAnimation();
    void Redraw(int index);

    KZP3View &m_view;
    KZVariableSubstitutions *m_substitutions = nullptr;
    std::array<KZConstantController *, kCount> m_controllers{};
    std::array<bool, kCount> m_shown{};
    bool m_resetValues = true;
    bool m_animating = false;
    bool m_animationChange = false;
};
