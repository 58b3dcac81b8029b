#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QWidget>

// A dialog control by its object name, the control id; a missing one fails the test.
template <class Control> Control *Find(QWidget &parent, const QString &name)
{
    auto *control = parent.findChild<Control *>(name);
    EXPECT_NE(control, nullptr) << name.toStdString();
    return control;
}
