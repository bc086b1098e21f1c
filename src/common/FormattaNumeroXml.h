// Values of e-invoice elements: numbers with a point, dates as year-month-day, upper-case text.
#pragma once

#include "platform/vb/Variant.h"

#include <QDate>
#include <QDateTime>
#include <QString>

namespace ordivo::common {

// 0 to 4 decimals, rounded half away from zero, a point as separator, no thousands separators;
// any other count of decimals gives the empty text.
QString FormattaNumeroXml(double value, int decimals);

// "YYYY-MM-DD"; a time of day is dropped.
QString FormattaDataXml(const QDate& date);
QString FormattaDataXml(const QDateTime& date);

// Upper case with "&", quotes, "<", ">", the degree sign and stray accents replaced; an accented
// capital vowel (from "città") becomes the letter and an apostrophe: "CITTA'". Null gives "".
QString CodificaTestoXml(const QString& text);
QString CodificaTestoXml(const vb::Variant& text);

}  // namespace ordivo::common
