#pragma once

#include "tests/common/TestSupport.h"

#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace kztest {

// The control named by its id below parent; a failure when there is none.
template <class Control> Control *Find(const QWidget &parent, int id)
{
    auto *control = parent.findChild<Control *>(QString::number(id));
    EXPECT_NE(control, nullptr) << id;
    return control;
}

// Runs answer on the modal dialog of the class as soon as it is shown; cancels it after
// unless the answer closed it.
template <class Dialog> void Answer(std::function<void(Dialog &)> answer)
{
    AnswerNextDialog([answer](QWidget &shown) {
        auto *dialog = qobject_cast<Dialog *>(&shown);
        ASSERT_NE(dialog, nullptr);
        answer(*dialog);
        if (dialog->isVisible())
            dialog->reject();
    });
}

} // namespace kztest
