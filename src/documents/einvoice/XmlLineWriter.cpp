// Line writer of the e-invoice files.
#include "XmlLineWriter.h"

#include <QList>

namespace ordivo::einvoice {

namespace {

// Builds the file in memory as ASCII bytes. The constructor writes the declaration and opens the
// root, open, close and value append lines in call order, and finish closes the root. Nesting is
// not tracked, so the caller must pair the tags. The text functions prepare content before it
// reaches value, and toAscii converts what is left above 127.
const char* const kNamespace = "http://ivaservizi.agenziaentrate.gov.it/docs/xsd/fatture/v1.2";

// Every character above 127 as a numeric character reference: files stay pure ASCII.
QByteArray toAscii(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    // UCS-4 joins surrogate pairs, so each character gives one reference: "è" becomes &#232;. This
    // runs after EscapeXml, which would otherwise escape the reference's own ampersand.
    for (const uint c : text.toUcs4()) {
        if (c < 128)
            out += static_cast<char>(c);
        else
            out += "&#" + QByteArray::number(static_cast<quint32>(c)) + ';';
    }
    return out;
}

}  // namespace

QString PulisciTestoXml(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case 0x2018: case 0x2019: case 0x201A: case 0x2032: out += QLatin1Char('\''); break;
        case 0x201C: case 0x201D: case 0x201E: case 0x2033: out += QLatin1Char('"'); break;
        case 0x2010: case 0x2011: case 0x2012: case 0x2013: case 0x2014: case 0x2015:
            out += QLatin1Char('-');
            break;
        case 0x20AC: out += QLatin1String("EUR"); break;
        case 0x2026: out += QLatin1String("..."); break;
        case '\r': case '\n': case '\t': out += QLatin1Char(' '); break;
        default:
            // Beyond Latin-1 no text element of the schema takes the character.
            out += c.unicode() > 0xFF ? QChar(QLatin1Char('?')) : c;
            break;
        }
    }
    return out;
}

// Apply once per value: a second pass would turn &amp; into &amp;amp;.
QString EscapeXml(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '"': out += QLatin1String("&quot;"); break;
        default: out += c; break;
        }
    }
    return out;
}

QString SoloAscii(const QString& text)
{
    QString out;
    // Cleaning comes first so that curly quotes turn plain instead of "?". Decomposition then
    // splits "à" into "a" and a combining accent, and the accent is dropped.
    for (const QChar c : PulisciTestoXml(text).normalized(QString::NormalizationForm_D)) {
        if (c.unicode() < 128)
            out += c;
        else if (c.category() != QChar::Mark_NonSpacing)
            out += QLatin1Char('?');
    }
    return out;
}

XmlLineWriter::XmlLineWriter()
{
    // With no encoding declared XML defaults to UTF-8, of which the ASCII output is a subset.
    line(0, QStringLiteral("<?xml version=\"1.0\"?>"));
    line(0, QStringLiteral("<q1:FatturaElettronica versione=\"FPR12\" xmlns:q1=\"%1\">")
                .arg(QLatin1String(kNamespace)));
}

void XmlLineWriter::open(int indent, const char* tag)
{
    line(indent, QStringLiteral("<%1>").arg(QLatin1String(tag)));
}

void XmlLineWriter::close(int indent, const char* tag)
{
    line(indent, QStringLiteral("</%1>").arg(QLatin1String(tag)));
}

void XmlLineWriter::value(int indent, const char* tag, const QString& content)
{
    const QLatin1String name(tag);
    line(indent, QLatin1Char('<') + name + QLatin1Char('>') + content + QLatin1String("</") + name
                     + QLatin1Char('>'));
}

// Call it once, after the last element: each call appends another closing tag to the buffer.
QByteArray XmlLineWriter::finish()
{
    line(0, QStringLiteral("</q1:FatturaElettronica>"));
    return m_out;
}

void XmlLineWriter::line(int indent, const QString& text)
{
    m_out += QByteArray(indent, ' ') + toAscii(text) + "\r\n";
}

}  // namespace ordivo::einvoice
