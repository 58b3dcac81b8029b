/*
 * Makes the "&" key markers in dialog labels work by giving each such label a buddy, the control
 * its key should reach, or removes the markers where no control follows. An application-wide
 * filter calls Apply whenever one of the program's own dialogs is shown, and code may call it
 * earlier. Each label handled is marked with a property, so repeated calls leave it alone.
 */
#include "core/KZDialogLabels.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QLabel>

namespace KZDialogLabels {

namespace {

const char *const kDoneProperty = "kzMnemonicsDone";

bool IsPlainText(const QLabel &label)
{
    return label.textFormat() == Qt::PlainText ||
           (label.textFormat() == Qt::AutoText && !Qt::mightBeRichText(label.text()));
}

// An "&" before a space or at the end is ordinary text, as in "Fish & Chips". A doubled "&&"
// counts as a marker, because it has to be shown as one.
bool HasMarker(const QString &text)
{
    for (qsizetype i = text.indexOf(QLatin1Char('&')); i >= 0 && i + 1 < text.size();
         i = text.indexOf(QLatin1Char('&'), i + 2)) {
        if (!text[i + 1].isSpace())
            return true;
    }
    return false;
}

// "&&" becomes "&", a marker before a character goes.
QString WithoutMarkers(const QString &text)
{
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Skipping the marker and then adding the next character covers both cases: "&Name"
        // becomes "Name" and "A && B" becomes "A & B", while "R & D" stays as it is.
        if (text[i] == QLatin1Char('&') && i + 1 < text.size() && !text[i + 1].isSpace())
            ++i;
        shown += text[i];
    }
    return shown;
}

// The control the key of the label reaches: the next one that takes the focus, in the order
// the dialog's controls were made, as the key of a dialog's static text always has.
QWidget *NextControl(QLabel &label, const QWidget &dialog)
{
    // The focus chain is a ring, so the search ends when it comes back to the label or reaches the
    // dialog.
    for (QWidget *next = label.nextInFocusChain(); next && next != &label && next != &dialog;
         next = next->nextInFocusChain()) {
        if (!dialog.isAncestorOf(next))
            return nullptr;
        // Controls that take the focus by mouse only are passed over, as are hidden ones.
        if ((next->focusPolicy() & Qt::TabFocus) && !next->isHidden() &&
            !qobject_cast<QLabel *>(next))
            return next;
    }
    return nullptr;
}

bool IsOwnDialog(const QObject &object)
{
    // The widget test comes first because the cast after it is unchecked.
    if (!object.isWidgetType() || !static_cast<const QWidget &>(object).isWindow() ||
        !qobject_cast<const QDialog *>(&object))
        return false;
    // Qt's own dialogs mark their keys themselves; a message box's text is the user's.
    for (const char *qtDialog :
         {"QMessageBox", "QFileDialog", "QColorDialog", "QFontDialog", "QInputDialog",
          "QProgressDialog", "QErrorMessage", "QAbstractPrintDialog", "QPageSetupDialog",
          "QPrintPreviewDialog", "QWizard"}) {
        // The test by class name also catches classes derived from these and needs none of their
        // headers.
        if (object.inherits(qtDialog))
            return false;
    }
    return true;
}

class ShowFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && IsOwnDialog(*watched))
            Apply(*static_cast<QWidget *>(watched));
        // The event goes on to the dialog, which gets it after its labels are done.
        return false;
    }
};

} // namespace

void Apply(QWidget &dialog)
{
    for (QLabel *label : dialog.findChildren<QLabel *>()) {
        // Labels with an object name or a buddy are left alone, as are rich texts, where "&" can
        // begin an entity.
        if (label->property(kDoneProperty).toBool() || !label->objectName().isEmpty() ||
            label->buddy() || !IsPlainText(*label) || !HasMarker(label->text()))
            continue;
        // Without this mark a second show would strip again: "A &&B" becomes "A &B" the first time
        // and would then lose its "&".
        label->setProperty(kDoneProperty, true);
        // QLabel turns "&" into an underlined key only when it has a buddy; otherwise it would
        // show the character itself.
        if (QWidget *control = NextControl(*label, dialog))
            label->setBuddy(control);
        else
            label->setText(WithoutMarkers(label->text()));
    }
}

void InstallForApplication()
{
    static ShowFilter *filter = nullptr;
    // A call made before the application object exists leaves the pointer null, so a later call
    // can still install the filter.
    if (filter || !qApp)
        return;
    filter = new ShowFilter(qApp);
    qApp->installEventFilter(filter);
}

// True while the label would show its "&" literally, that is, when Apply has not dealt with a
// marker in it.
bool ShowsMarker(const QLabel &label)
{
    return !label.buddy() && IsPlainText(label) && HasMarker(label.text());
}

} // namespace KZDialogLabels
