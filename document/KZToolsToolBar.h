#pragma once

#include <QToolBar>

// The toolbar class of the tool bars: 5-pixel borders all round, and the number of columns the
// main frame lays the tools out in.
class KZToolsToolBar : public QToolBar
{
    Q_OBJECT

public:
    static constexpr int kBorder = 5;
    static constexpr int kDefaultColumnCount = 2;

    explicit KZToolsToolBar(const QString &title, QWidget *parent = nullptr);

    int GetColumnCount() const { return kDefaultColumnCount; }
};
