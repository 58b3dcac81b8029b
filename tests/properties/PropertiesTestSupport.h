/*
 * Gives the property dialog tests a fixture with known global state. SetUp registers figure
 * classes and texts, replaces the locale, shell and message box, loads a new preference store and
 * then fills the dialog table. A test finds controls by id, answers modal dialogs and looks at the
 * store or the caught messages. TearDown resets the replaced globals.
 */
#pragma once

#include "core/CorePreferences.h"
#include "core/KZPickerTables.h"
#include "core/KZPreferenceStore.h"
#include "core/KZShellServices.h"
#include "dialogs/properties/PropertiesRegistration.h"
#include "document/DocumentRegistration.h"
#include "figures/annotation/AnnotationRegistration.h"
#include "figures/annotation/CurveRegistration.h"
#include "figures/annotation/DiagramRegistration.h"
#include "figures/annotation/TextRegistration.h"
#include "figures/geometry/GeometryRegistration.h"
#include "model/KZPropertyEditors.h"
#include "model/KZModelSettings.h"
#include "model/ModelRegistration.h"
#include "platform/KZLocale.h"
#include "platform/KZMessageBox.h"
#include "tests/common/TestSupport.h"

#include <QApplication>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace kztest {

// The preference rows the dialogs write, the picker texts and the dialog table, with message
// boxes caught and a private preference folder; the shell's keyboard counter starts at 0.
class PropertiesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterModelClasses();
        RegisterGeometryClasses();
        RegisterAnnotationClasses();
        RegisterPickerStrings();
        // Fixes the decimal point, so that number texts do not follow the machine running the
        // tests.
        KZLocale::SetForTesting(KZLocale(QLatin1Char('.'), true, 44));
        ResetModelSettings();
        KZShellServices::ResetForTesting();
        KZShellServices::SetInstance(&m_shell);
        KZMessageBox::ResetForTesting();
        // The handler captures the fixture, so TearDown has to remove it before m_messages goes
        // away. It answers OK at once, and no box waits for a user.
        KZMessageBox::SetHandlerForTesting([this](const QString &text, const QString &, int) {
            m_messages << text;
            return kzIDOK;
        });
        LoadStore();
        KZPropertyEditors::ResetForTesting();
        RegisterPropertyEditors();
    }

    void TearDown() override
    {
        KZPropertyEditors::ResetForTesting();
        KZPreferenceStore::ResetMainForTesting();
        KZMessageBox::ResetForTesting();
        KZShellServices::ResetForTesting();
        KZLocale::ResetForTesting();
        ResetModelSettings();
    }

    // A fresh main store read from the preference folder: what the next start would see.
    static void LoadStore()
    {
        // The old store goes first, so a test that calls this halfway reads saved values and not
        // those left in memory. Rows are registered before registration closes and the file is
        // loaded.
        KZPreferenceStore::ResetMainForTesting();
        KZPreferenceStore &store = KZPreferenceStore::Main();
        RegisterCorePreferences(store);
        RegisterCurrentPreferences(store);
        RegisterLinePreferences(store);
        RegisterRulerPreferences(store);
        RegisterCirclePreferences(store);
        RegisterPointToEllipsePreferences(store);
        RegisterArcPreferences(store);
        RegisterProtractorPreferences(store);
        RegisterAngleMarkPreferences(store);
        RegisterDiagramPreferences(store);
        RegisterNormalCurvePreferences(store);
        RegisterTextPreferences(store);
        RegisterAnnotatedPointPreferences(store);
        RegisterAnnotationBoxPreferences(store);
        RegisterSmoothLinePreferences(store);
        RegisterBezierPreferences(store);
        RegisterDocumentPreferences(store);
        store.CloseRegistration();
        store.LoadPreferences();
    }

    static KZPreferenceStore &Store() { return KZPreferenceStore::Main(); }

    template <typename Control> static Control *Find(QWidget &dialog, int id)
    {
        // Controls carry their decimal id as object name. EXPECT is used because ASSERT cannot
        // leave a function that returns a value; a miss is reported and null is returned.
        auto *control = dialog.findChild<Control *>(QString::number(id));
        EXPECT_NE(control, nullptr) << id;
        return control;
    }

    // Answers the next modal dialog shown with the action, which gets the dialog.
    static void AnswerNextDialog(std::function<void(QWidget &dialog)> action)
    {
        // The qualified name reaches the free function; without it the call would find this member
        // and recurse.
        kztest::AnswerNextDialog(std::move(action));
    }

    // Constructed before SetUp and destroyed after TearDown, so the folder is there for as long as
    // the store is used.
    ScopedConfigHome m_home;
    KZDefaultShellServices m_shell;
    QStringList m_messages;
};

} // namespace kztest
