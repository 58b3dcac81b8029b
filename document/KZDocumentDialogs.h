#pragma once

#include <QString>

#include <functional>

// What the snap grid dialog ("Grid Properties") edits: filled by the document before it runs,
// read back after OK.
struct KZGridDialogValues
{
    QString sizeText;
    bool isometric = false;
    bool shown = true;
    bool bigDots = false;
};

// The dialogs that document commands open, filled at start-up by the subsystems that own
// them. A command whose dialog is not filled in is disabled. Each launcher runs its dialog
// modally and answers true for OK; the dialogs that edit preferences write their own values,
// and the document saves the preference file where the command says so.
struct KZDocumentDialogs
{
    std::function<bool(KZGridDialogValues &values)> snapGrid; // 32827
    std::function<void()> graphAxes;                          // 32828, stores its own settings
    std::function<bool()> graphPreferences;                   // 32986
    std::function<bool()> generalPreferences;                 // 32989
    // 32987: the sheet over the default maths-text options; on OK its pages' changes are in
    // the options and written to "Main Equation".
    std::function<bool()> equationPreferences;
    // 32985: edits a copy of the calculation conventions; on OK they are in force and
    // written to "Stat".
    std::function<bool()> statisticsPreferences;
    std::function<bool()> screenAdjust; // 33016
    // The Save As dialog: the path chosen for the proposed one, or empty when cancelled.
    std::function<QString(const QString &proposed)> saveAs;
    // Not a dialog: every new document reads the default maths-text options from "Main
    // Equation", which the typesetting layer owns.
    std::function<void()> readMathTextDefaults;

    // The process-wide table; the reset empties it, for tests.
    static KZDocumentDialogs &Instance();
    static void ResetForTesting();
};
