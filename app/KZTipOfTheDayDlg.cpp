/*
 * Shows tip pages one at a time in a text browser, moving by tip number and not by list position,
 * so gaps in the numbering do not matter. OnInitDialog opens on the tip after the one passed in.
 * The Next and Previous buttons lead through OnNext and OnPrevious to ShowTip, which sets the
 * current number and page together for the caller to read back.
 */
#include "app/KZTipOfTheDayDlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Past the last tip number, so that Previous from the first tip wraps to the last.
constexpr int kAfterLastTip = 1000;

} // namespace

KZTipOfTheDayDlg::KZTipOfTheDayDlg(bool showTips, int currentTip, const QStringList &tipFiles,
                                   const QString &tipFolder, QWidget *parent)
    : KZDialogEx(QStringLiteral("KZTipOfTheDayDlg"), parent), m_showTips(showTips),
      m_currentTip(currentTip), m_tipFiles(tipFiles), m_tipFolder(tipFolder)
{
    setWindowTitle(QStringLiteral("Tip of the Day"));
    auto *layout = new QVBoxLayout(this);
    m_browser = new QTextBrowser;
    m_browser->setObjectName(QStringLiteral("1090"));
    // The pages are ours and local; a link in them goes nowhere.
    m_browser->setOpenLinks(false);
    m_browser->setMinimumSize(420, 260);
    layout->addWidget(m_browser);
    m_showCheck = new QCheckBox(QStringLiteral("Show tips at startup "));
    m_showCheck->setObjectName(QStringLiteral("1105"));
    // clicked comes from the user and not from setChecked, so the call in OnInitDialog does not
    // write back to m_showTips.
    connect(m_showCheck, &QCheckBox::clicked, this, [this](bool on) { m_showTips = on; });
    auto *buttons = new QDialogButtonBox;
    buttons->addButton(m_showCheck, QDialogButtonBox::ActionRole);
    QPushButton *previous =
        buttons->addButton(QStringLiteral("&Previous"), QDialogButtonBox::ActionRole);
    previous->setObjectName(QStringLiteral("1106"));
    QPushButton *next = buttons->addButton(QStringLiteral("&Next"), QDialogButtonBox::ActionRole);
    next->setObjectName(QStringLiteral("1107"));
    next->setDefault(true);
    next->setFocus(); // Enter walks on
    previous->setAutoDefault(false);
    QPushButton *close = buttons->addButton(QStringLiteral("Close"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("1"));
    connect(previous, &QPushButton::clicked, this, &KZTipOfTheDayDlg::OnPrevious);
    connect(next, &QPushButton::clicked, this, &KZTipOfTheDayDlg::OnNext);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

bool KZTipOfTheDayDlg::OnInitDialog()
{
    KZDialogEx::OnInitDialog();
    m_showCheck->setChecked(m_showTips);
    OnNext();
    return true;
}

int KZTipOfTheDayDlg::TipNumber(const QString &fileName)
{
    const QString digits = fileName.mid(3, 3);
    bool ok = false;
    const int number = digits.toInt(&ok);
    // toInt alone would take "+12" as 12, and the "7" left of a short name as 7, so exactly three
    // digits are asked for.
    const bool allDigits =
        digits.size() == 3 && std::all_of(digits.begin(), digits.end(), [](QChar c) {
            return c >= QLatin1Char('0') && c <= QLatin1Char('9');
        });
    return ok && allDigits ? number : -1;
}

void KZTipOfTheDayDlg::OnNext()
{
    if (m_tipFiles.isEmpty())
        return;
    // Resetting to 0 makes the search below find the lowest number above 0: with tips 1, 2 and 5,
    // Next from 5 shows 1. A tip numbered 0 is therefore passed over on wrapping.
    if (m_currentTip >= TipNumber(m_tipFiles.last()))
        m_currentTip = 0;
    for (int i = 0; i < m_tipFiles.size(); ++i) {
        if (TipNumber(m_tipFiles[i]) > m_currentTip) {
            ShowTip(i);
            return;
        }
    }
}

void KZTipOfTheDayDlg::OnPrevious()
{
    if (m_tipFiles.isEmpty())
        return;
    int first = TipNumber(m_tipFiles.first());
    // Because Next wraps past tip 0, the second file counts as the first here: with tips 0, 1 and
    // 4, Previous from 1 goes to 4.
    if (first == 0 && m_tipFiles.size() >= 2)
        first = TipNumber(m_tipFiles[1]);
    if (first >= m_currentTip)
        m_currentTip = kAfterLastTip;
    for (int i = m_tipFiles.size() - 1; i >= 0; --i) {
        if (TipNumber(m_tipFiles[i]) < m_currentTip) {
            ShowTip(i);
            return;
        }
    }
}

void KZTipOfTheDayDlg::ShowTip(int index)
{
    m_currentTip = TipNumber(m_tipFiles[index]);
    m_currentPage = m_tipFolder + m_tipFiles[index];
    m_browser->setSource(QUrl::fromLocalFile(m_currentPage));
}
