// Text functions with the run time's 1-based positions, argument checks and compare methods.
#pragma once

#include "platform/vb/Operators.h"

#include <QString>
#include <QStringList>

namespace ordivo::vb {

// The longest text the run time builds, far above any real one: a count or a concatenation
// beyond it is error 14 ("Spazio stringa esaurito") before anything is allocated, so a runaway
// String(2000000000, "x") or x = x & x in a loop cannot exhaust memory.
inline constexpr qsizetype kMaxStringLength = 64 * 1024 * 1024;
// Error 14 when a text of this many characters would pass the limit.
void requireStringSpace(qsizetype length);
// a then b, within the limit: the "&" and "+" of texts.
QString joinText(const QString& a, const QString& b);
// text count times over (a negative count is error 5), within the limit.
QString repeatText(const QString& text, int count);

// A negative length or a start below 1 is error 5, as in the run time.
QString Left(const QString& text, int length);
QString Right(const QString& text, int length);
QString Mid(const QString& text, int start, int length = -1);  // -1: to the end
int Len(const QString& text);

// Position of what in text from start (1-based), 0 when absent; an empty what gives start.
int InStr(const QString& text, const QString& what);
int InStr(int start, const QString& text, const QString& what,
          CompareMethod method = CompareMethod::Binary);
// Searching backwards from start (-1: the end).
int InStrRev(const QString& text, const QString& what, int start = -1,
             CompareMethod method = CompareMethod::Binary);

// Only the blank (character 32) is trimmed.
QString Trim(const QString& text);
QString LTrim(const QString& text);
QString RTrim(const QString& text);
QString UCase(const QString& text);  // accented letters too
QString LCase(const QString& text);

// As the run time: the result begins at start; count -1 replaces all.
QString Replace(const QString& text, const QString& find, const QString& with, int start = 1,
                int count = -1, CompareMethod method = CompareMethod::Binary);
QString Space(int count);
QString String(int count, QChar character);
QString String(int count, int characterCode);  // Windows-1252 code

// -1, 0 or 1.
int StrComp(const QString& a, const QString& b, CompareMethod method = CompareMethod::Binary);
// An empty text gives no elements; limit -1 splits at every delimiter.
QStringList Split(const QString& text, const QString& delimiter = QStringLiteral(" "),
                  int limit = -1, CompareMethod method = CompareMethod::Binary);
QString Join(const QStringList& parts, const QString& delimiter = QStringLiteral(" "));

// Characters by their Windows-1252 code: Chr(128) is the euro sign, Chr(180) the acute accent.
QString Chr(int code);         // 0-255, else error 5
int Asc(const QString& text);  // empty text: error 5; characters outside the code page give 63

}  // namespace ordivo::vb
