#pragma once

#include "stats/data/KZStatCompatibility.h"

#include <QDialog>

#include <initializer_list>
#include <utility>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;

// "Statistics Preferences": edits a copy of the calculation conventions. The controls carry
// their dialog ids as object names; OK takes their values into the copy.
class CKZSysOptions : public QDialog
{
    Q_OBJECT

public:
    explicit CKZSysOptions(QWidget *parent = nullptr);

    void SetConventions(const KZStatCompatibility &conventions);
    const KZStatCompatibility &Conventions() const { return m_conventions; }

private:
    void DoDataExchange(bool save);
    QButtonGroup *AddRadioGroup(const QString &title,
                                const std::initializer_list<std::pair<int, const char *>> &radios);
    QAbstractButton *AddPushButton(int id, const QString &text);

    KZStatCompatibility m_conventions;
    QButtonGroup *m_quartiles = nullptr;
    QButtonGroup *m_percentiles = nullptr;
    QButtonGroup *m_seasonalised = nullptr;
    QCheckBox *m_sampleSD = nullptr;
};
