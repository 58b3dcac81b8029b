#pragma once

#include <QString>

class QLineEdit;

// The refusals of typed numbers that every dialog shows, word for word.
QString EnterIntegerMessage();
QString EnterNumberMessage();
QString EnterIntegerBetweenMessage(int minimum, int maximum);
QString EnterNumberBetweenMessage(double minimum, double maximum);

// Reads the box's text into value. A text that is not a number, or lies outside the range,
// shows the refusal, puts the focus into the box and leaves value alone: false. Numbers are
// read in the C locale with blanks around them allowed.
bool ExchangeInt(QLineEdit *box, int &value);
bool ExchangeInt(QLineEdit *box, int &value, int minimum, int maximum);
bool ExchangeDouble(QLineEdit *box, double &value);
bool ExchangeDouble(QLineEdit *box, double &value, double minimum, double maximum);

// The same grammar without a box: whether the whole text (blanks aside) is an integer or a
// decimal number with an optional exponent.
bool ReadIntText(const QString &text, int &value);
bool ReadNumberText(const QString &text, double &value);
