#pragma once

#include "core/KZPreferenceStore.h"
#include "graph/GraphRegistration.h"
#include "platform/KZMessageBox.h"

#include <QApplication>
#include <QLineEdit>
#include <QString>
#include <QTimer>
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

template <class Control> Control *Find(const QWidget &parent, int id)
{
    auto *control = parent.findChild<Control *>(QString::number(id));
    EXPECT_NE(control, nullptr) << id;
    return control;
}

// The text typed into the box, as a user's typing notifies.
inline void Type(const QWidget &parent, int id, const QString &text)
{
    QLineEdit *edit = Find<QLineEdit>(parent, id);
    edit->setText(text);
    Q_EMIT edit->textEdited(text);
}

// Runs answer on the modal dialog of the class as soon as it is shown; cancels it after
// unless the answer closed it.
template <class Dialog> void Answer(std::function<void(Dialog &)> answer)
{
    QTimer::singleShot(0, [answer] {
        auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        answer(*dialog);
        if (dialog->isVisible())
            dialog->reject();
    });
}

} // namespace graphtest
