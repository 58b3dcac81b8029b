/*
 * Checks how the registry of property editors chooses what to run for a figure. Editors are
 * registered against a runtime class and reached through EditProperties, while kind dialogs are
 * looked up directly by type id and role. The registry and the message box keep state that
 * outlives a test, so the fixture resets both before and after each one, and beep counts can be
 * compared as absolute numbers.
 */
#include "model/KZPropertyEditors.h"

#include "model/KZFigure.h"
#include "platform/KZMessageBox.h"

#include <gtest/gtest.h>

namespace {

class KZPropertyEditorsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KZPropertyEditors::ResetForTesting();
        KZMessageBox::ResetForTesting();
        KZMessageBox::SetHandlerForTesting([](const QString &, const QString &, int) { return 0; });
    }
    // Registered lambdas hold references to locals of the test body, which are gone by now, so
    // they must not stay registered for a later test.
    void TearDown() override
    {
        KZPropertyEditors::ResetForTesting();
        KZMessageBox::ResetForTesting();
    }
};

// A kind below KZFigure and one below that, so that editors can be entered at either level.
class BaseKind : public KZFigure
{
    KZ_DECLARE_SERIAL(BaseKind)
};
class DerivedKind : public BaseKind
{
    KZ_DECLARE_SERIAL(DerivedKind)
};
KZ_IMPLEMENT_SERIAL(BaseKind, KZFigure, 1)
KZ_IMPLEMENT_SERIAL(DerivedKind, BaseKind, 1)

TEST_F(KZPropertyEditorsTest, ABasesEditorServesDerivedKindsAndGetsThePagePoint)
{
    KZPoint seen;
    KZPropertyEditors::Instance().Register(KZ_RUNTIME_CLASS(BaseKind),
                                           [&seen](KZFigure &, const KZPoint &p) {
                                               seen = p;
                                               return 32714;
                                           });
    DerivedKind derived;
    EXPECT_EQ(derived.EditProperties(KZPoint(120, -40)), 32714);
    EXPECT_EQ(seen.x, 120);
    EXPECT_EQ(seen.y, -40);
    EXPECT_EQ(KZMessageBox::BeepCountForTesting(), 0);

    // An editor for a derived kind does not serve its base, so this gives 0 and one beep.
    KZFigure plain;
    EXPECT_EQ(plain.EditProperties(KZPoint(0, 0)), 0);
    EXPECT_EQ(KZMessageBox::BeepCountForTesting(), 1);
}

TEST_F(KZPropertyEditorsTest, AKindEnteredWithoutAnEditorBeepsWhateverItsBaseHas)
{
    int calls = 0;
    KZPropertyEditors &editors = KZPropertyEditors::Instance();
    editors.Register(KZ_RUNTIME_CLASS(BaseKind), [&calls](KZFigure &, const KZPoint &) {
        ++calls;
        return 0;
    });
    // A null editor still counts as an entry: the search ends here with a beep instead of going on
    // to BaseKind's. The one call counted below therefore comes from base, the one beep from
    // derived.
    editors.Register(KZ_RUNTIME_CLASS(DerivedKind), nullptr);
    DerivedKind derived;
    BaseKind base;
    derived.EditProperties(KZPoint(0, 0));
    base.EditProperties(KZPoint(0, 0));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(KZMessageBox::BeepCountForTesting(), 1);
}

TEST_F(KZPropertyEditorsTest, KindDialogsAreFoundByTypeIdAndRoleAndResetEmptiesThem)
{
    using Kind = KZPropertyEditors::KindDialog;
    KZPropertyEditors &editors = KZPropertyEditors::Instance();
    editors.RegisterKindDialog(33000, Kind::Creation, [](KZFigure &) { return 2; });
    editors.RegisterKindDialog(33000, Kind::Properties, nullptr);
    KZFigure figure;
    const KZPropertyEditors::Dialog *creation = editors.FindKindDialog(33000, Kind::Creation);
    ASSERT_NE(creation, nullptr);
    EXPECT_EQ((*creation)(figure), 2);
    EXPECT_EQ(editors.FindKindDialog(33000, Kind::Properties), nullptr);
    EXPECT_EQ(editors.FindKindDialog(32700, Kind::Creation), nullptr);
    // The reference taken earlier is used again afterwards, so the reset has to empty the registry
    // in place.
    KZPropertyEditors::ResetForTesting();
    EXPECT_EQ(editors.FindKindDialog(33000, Kind::Creation), nullptr);
}

} // namespace
