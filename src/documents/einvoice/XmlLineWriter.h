// Line-by-line writer of e-invoice files: fixed indentation, CRLF, pure ASCII output.
#pragma once

#include <QByteArray>
#include <QString>

namespace ordivo::einvoice {

// Replaces what an element cannot take: typographic quotes and dashes by plain ones, the euro
// sign by "EUR", line breaks and tabs by a space.
QString PulisciTestoXml(const QString& text);

// Escapes the characters XML reserves in a value written as stored (no change of case).
QString EscapeXml(const QString& text);

// Folds a text to plain ASCII letters for elements limited to the basic Latin block
// ("città" -> "citta"); what has no plain form becomes "?".
QString SoloAscii(const QString& text);

class XmlLineWriter {
public:
    XmlLineWriter();

    void open(int indent, const char* tag);
    void close(int indent, const char* tag);
    // `content` must already be escaped; non-ASCII characters become numeric references.
    void value(int indent, const char* tag, const QString& content);
    // The root's closing line and the finished file.
    QByteArray finish();

private:
    void line(int indent, const QString& text);
    QByteArray m_out;
};

}  // namespace ordivo::einvoice
