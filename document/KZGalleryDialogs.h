#pragma once

#include <QDialog>
#include <QString>

class KZFigGallery;
class KZGalleryCollection;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

// The small modal dialogs of the galleries. Each control carries its control id as its object
// name; the caller fills the public members before the dialog shows and reads them after OK.

// "Select Gallery to Add Figure" (170): the gallery that Save To Gallery adds to. With no
// gallery listed it offers Create New Gallery, and a gallery made there is the one chosen.
class KZGalAddFigure : public QDialog
{
    Q_OBJECT

public:
    explicit KZGalAddFigure(QWidget *parent = nullptr);

    KZGalleryCollection *collection = nullptr;
    int chosenGallery = -1; // an index of the collection

    void accept() override;

protected:
    void showEvent(QShowEvent *event) override;
    // A double click on the dialog acts as OK, as one on the list does.
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void Fill();
    void CreateGallery();

    QListWidget *m_list;
    QPushButton *m_create;
    QPushButton *m_ok;
};

// "Change Gallery Title" (167).
class KZGalChangeTitle : public QDialog
{
    Q_OBJECT

public:
    explicit KZGalChangeTitle(QWidget *parent = nullptr);

    QString currentTitle;
    QString newTitle;

    void accept() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    class QLabel *m_current;
    QLineEdit *m_new;
};

// "Create New Gallery" (169).
class KZGalCreate : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kMaxTitleLength = 250;

    explicit KZGalCreate(QWidget *parent = nullptr);

    QString title;

    void accept() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QLineEdit *m_title;
};

// "Delete Gallery Figure" (168): shows the figure and asks "Really Delete?".
class KZGalDeleteFig : public QDialog
{
    Q_OBJECT

public:
    explicit KZGalDeleteFig(QWidget *parent = nullptr);

    KZFigGallery *figure = nullptr;
};

// "Change Description" (177).
class KZGalDescription : public QDialog
{
    Q_OBJECT

public:
    explicit KZGalDescription(QWidget *parent = nullptr);

    QString text;

    void accept() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QPlainTextEdit *m_text;
};
