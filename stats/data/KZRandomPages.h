#pragma once

#include "core/KZDialogEx.h"

#include <QStringList>
#include <QWidget>

#include <vector>

class QComboBox;
class QLineEdit;
class QTabWidget;
struct KZStatFormulaSyntax;

// One page of "Random Number Generators": a sentence around its fields, the column the
// numbers go into, and the formula of its random function. Fields are texts, kept as typed.
class CRandPage : public QWidget
{
    Q_OBJECT

public:
    // A field: its control id, the name its message uses and its first text.
    struct Field
    {
        int id;
        const char *name;
        QString text;
    };
    // One piece of the sentence: a text, or the field of that index (-1 the column list).
    struct Piece
    {
        Piece(const char *text) : text(text) {}
        Piece(int field) : field(field) {}
        const char *text = nullptr;
        int field = -2;
    };
    static constexpr int kColumnList = -1;

    QString Caption() const { return m_caption; }
    // Fields in the order the page shows them.
    QLineEdit *FieldEdit(int index) const { return m_edits[size_t(index)]; }
    QString FieldText(int index) const;
    void SetFieldText(int index, const QString &text);

    // The target column (0 to 25); the list follows.
    int Column() const;
    void SetColumn(int column);

    // False, with the message shown, while a field is no number.
    bool CheckFields() const;
    QString Formula(const KZStatFormulaSyntax &syntax) const;

protected:
    // arguments: field indices in the function's order.
    CRandPage(const char *caption, const char *function, std::vector<Field> fields,
              std::vector<int> arguments, const std::vector<std::vector<Piece>> &lines);

private:
    QString m_caption;
    const char *m_function;
    std::vector<Field> m_fields;
    std::vector<int> m_arguments;
    std::vector<QLineEdit *> m_edits;
    QComboBox *m_columnList;
};

class CRandBetween : public CRandPage
{
public:
    CRandBetween();
};

class CRandUniform : public CRandPage
{
public:
    CRandUniform();
};

class CRandNormal : public CRandPage
{
public:
    CRandNormal();
};

class CRandBernoulli : public CRandPage
{
public:
    CRandBernoulli();
};

class CRandBinomial : public CRandPage
{
public:
    CRandBinomial();
};

class CRandHyperGeometric : public CRandPage
{
public:
    CRandHyperGeometric();
};

class CRandGeometric : public CRandPage
{
public:
    CRandGeometric();
};

class CRandNegBinomial : public CRandPage
{
public:
    CRandNegBinomial();
};

// "Random Number Generators": the eight pages in a tab widget; the page shown when OK is
// pressed is the one that fills its column.
class CRandomSheet : public KZDialogEx
{
    Q_OBJECT

public:
    explicit CRandomSheet(QWidget *parent = nullptr);

    // Every page's target column.
    void SetColumn(int column);
    CRandPage *ActivePage() const;
    CRandPage *Page(int index) const;
    QTabWidget *Tabs() const { return m_tabs; }

    void OnOK() override;

protected:
    bool OnInitDialog() override;

private:
    QTabWidget *m_tabs;
};
