#pragma once

#include "core/KZDialogEx.h"

#include <QStringList>

class QCheckBox;
class QTextBrowser;

// "Tip of the Day": the local tip pages "tipNNN.html" of the tip folder, walked by their
// numbers with wrap-around.
class KZTipOfTheDayDlg : public KZDialogEx
{
    Q_OBJECT

public:
    // tipFiles: names without folder, in the order of their numbers; tipFolder ends with "/".
    KZTipOfTheDayDlg(bool showTips, int currentTip, const QStringList &tipFiles,
                     const QString &tipFolder, QWidget *parent = nullptr);

    bool ShowTips() const { return m_showTips; }
    int CurrentTip() const { return m_currentTip; }
    const QString &CurrentPage() const { return m_currentPage; }

    // A walk that finds no file stays on its page.
    void OnNext();
    void OnPrevious();
    // The number of "tip007.html"; -1 for a name without three digits after "tip".
    static int TipNumber(const QString &fileName);

protected:
    bool OnInitDialog() override;

private:
    void ShowTip(int index);

    bool m_showTips;
    int m_currentTip;
    QStringList m_tipFiles;
    QString m_tipFolder;
    QString m_currentPage;
    QTextBrowser *m_browser;
    QCheckBox *m_showCheck;
};
