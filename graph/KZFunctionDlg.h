#pragma once

#include "core/KZPropertyDialog.h"
#include "graph/KZGraphData3.h"
#include "graph/KZGraphDialogKit.h"

#include <QString>

#include <array>

class KZPreviewArea;
class QCheckBox;
class QLineEdit;
class QScrollBar;

// "Function Properties": one of the ten user functions at a time (its definition and domain,
// its asymptote, arrow, domain-end and derivative marks and its line), on the dialog's own
// copy of the graph data. Moving to another function keeps the edits of the one left.
class KZFunctionDlg : public KZPropertyDialog
{
    Q_OBJECT

public:
    KZFunctionDlg();

    KZGraphData3 Data;                      // the caller copies in before, out after OK
    int FunctionNumber = 1;                 // 1-10: the function shown
    KZOptionGraph3 *GraphOptions = nullptr; // the figure's live record, for "Set As Default"

    // The function text, then for a domain of more than one character the separator that
    // suits the user's decimal separator ("; " after a point, ": " after a comma) and the
    // domain.
    static QString JoinDefinition(const QString &function, const QString &domain);
    // What the two boxes show of a defined function.
    static QString FunctionTextOf(const KZFunction3 &function);
    static QString DomainTextOf(const KZFunction3 &function);

    // Empties the definition of the function shown.
    void OnDelete();
    // The line of the function shown and the marks of all ten become the graph's defaults.
    void OnSetAsDefault();

protected:
    bool OnInitDialog() override;
    void ExchangeToControls() override;
    bool ExchangeFromControls() override;

private:
    enum Mark { kVAsym, kHAsym, kArrows, kLow, kHigh, kFirst, kSecond, kMarkCount };

    KZFunction3 &Current() { return Data.Functions[size_t(FunctionNumber - 1)]; }
    void LoadFunction();
    // The fields into the function shown; a refused field changes nothing: false.
    bool StoreFunction();
    // Stores the function shown, then shows the other; refused, the function shown stays.
    void MoveTo(int number);
    // The number into its box and bar without reacting to them.
    void ShowNumber();
    void UpdatePreviews();

    QLineEdit *m_function;
    QLineEdit *m_domain;
    std::array<QCheckBox *, kMarkCount> m_marks;
    QLineEdit *m_number;
    QScrollBar *m_numberBar;
    KZPenRow m_line;
    KZPreviewArea *m_functionPreview;
    KZPreviewArea *m_domainPreview;
};
