#pragma once

#include <QDialog>
#include <QString>

// "About Plenmark 3": the program's icon, its version and the maker's notice.
class CAboutDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CAboutDlg(QWidget *parent = nullptr);

    // "Plenmark V3.012.4" for product version 3.12 and file build 4.
    static QString VersionText(int major, int minor, int build);
    const QString &GetVersionText() const { return m_versionText; }

private:
    QString m_versionText;
};

// "About Orvanta": the maker's contact page as a link.
class KZAboutOrvanta : public QDialog
{
    Q_OBJECT

public:
    static constexpr const char *kContactPage = "https://www.orvanta.com/contact";

    explicit KZAboutOrvanta(QWidget *parent = nullptr);
};

// Exit with an embedded drawing: Yes (1) updates the container, No (7) returns without
// updating, Cancel (2) keeps the program running.
class PMExitDocument : public QDialog
{
    Q_OBJECT

public:
    enum : int { kYes = 1, kCancel = 2, kNo = 7 };

    explicit PMExitDocument(QWidget *parent = nullptr);

    // Escape and the close box answer Cancel, never a result that would go on to exit.
    void reject() override { done(kCancel); }
};
