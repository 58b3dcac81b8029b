#pragma once

#include "core/KZPreferenceStore.h"
#include "graph/GraphRegistration.h"
#include "platform/KZMessageBox.h"
#include "tests/common/DialogAnswers.h"

#include <QLineEdit>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace graphtest {

// A fresh preference store with the graph's keys, and every message box noted and answered.
class DialogFixture
{
public:
    DialogFixture()
    {
        KZPreferenceStore::ResetMainForTesting();
        RegisterGraphPreferences(KZPreferenceStore::Main());
        KZPreferenceStore::Main().CloseRegistration();
        KZMessageBox::SetHandlerForTesting([this](const QString &text, const QString &, int) {
            messages.push_back(text);
            return 1;
        });
    }
    ~DialogFixture()
    {
        KZMessageBox::ResetForTesting();
        KZPreferenceStore::ResetMainForTesting();
    }

    std::vector<QString> messages;
};

using kztest::Answer;
using kztest::Find;

// The text typed into the box, as a user's typing notifies.
inline void Type(const QWidget &parent, int id, const QString &text)
{
    QLineEdit *edit = Find<QLineEdit>(parent, id);
    edit->setText(text);
    Q_EMIT edit->textEdited(text);
}

} // namespace graphtest
