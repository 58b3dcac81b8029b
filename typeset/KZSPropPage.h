#pragma once

#include <QString>
#include <QWidget>

#include <utility>
#include <vector>

class KZOptionInt;
class KZSOptions;
class QBoxLayout;
class QButtonGroup;
class QCheckBox;
class QLineEdit;

// One page of the Equation Preferences sheet. It loads its controls from the source option set
// when the user first shows it, and writes them into an option set only if it was shown; every
// paint makes it the page the sheet opens on next time. Controls carry their dialog ids as
// object names.
class KZSPropPage : public QWidget
{
public:
    int Index() const { return m_index; }
    QString Caption() const { return m_caption; }
    void SetSource(KZSOptions *source) { m_source = source; }
    bool IsInitialised() const { return m_initialised; }

    // Checks the number boxes; false, with the refusal shown and the box focused, when one does
    // not hold a number from 0 to 100.
    bool TakeValues();
    // Nothing when the page was never shown.
    void ApplyTo(KZSOptions &options);

protected:
    KZSPropPage(int index, const QString &caption);

    // The controls from the options, which first bring their ints into range and cut their
    // texts to length; and the controls into the options.
    virtual void LoadControls(KZSOptions &source) = 0;
    virtual void WriteControls(KZSOptions &target) = 0;
    // Further painting of the page, after the last page painted is noted.
    virtual void PaintPage() {}

    KZSOptions *Source() const { return m_source; }

    QCheckBox *AddCheckBox(QBoxLayout *layout, int id, const QString &label);
    // Buttons with their ids and labels; the group numbers them from 0 in that order.
    QButtonGroup *AddRadioGroup(QBoxLayout *layout,
                                const std::vector<std::pair<int, QString>> &buttons);
    // One more button of a group, numbered after the others.
    static void AddRadioButton(QButtonGroup *group, QBoxLayout *layout, int id,
                               const QString &label);
    QLineEdit *AddNumberBox(int id);

    // A length in hundredths of a millimetre shown in whole millimetres, and written back.
    static void ShowMillimetres(QLineEdit *box, const KZOptionInt &option);
    static void WriteMillimetres(const QLineEdit *box, KZOptionInt &option);
    // A choice shown as the checked button, none for a value outside the group; written as
    // the checked button's number, -1 for none, through the option's range.
    static void ShowChoice(QButtonGroup *group, const KZOptionInt &option);
    static void WriteChoice(const QButtonGroup *group, KZOptionInt &option);

    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    const int m_index;
    const QString m_caption;
    KZSOptions *m_source = nullptr;
    bool m_initialised = false;
    std::vector<QLineEdit *> m_numberBoxes;
};
