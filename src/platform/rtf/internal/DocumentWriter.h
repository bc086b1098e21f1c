// Walks a QTextDocument's frames, tables and blocks and writes each as RTF.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QStringList>

class QTextBlock;
class QTextCharFormat;
class QTextDocument;
class QTextFrame;
class QTextImageFormat;
class QTextList;
class QTextTable;

namespace ordivo::rtf::internal {

// Turns one document into one RTF byte array. The lookups that return font and colour numbers are
// const, so they cannot add an entry: m_fonts and m_colors must be filled before the first number
// is requested.
class DocumentWriter {
public:
    explicit DocumentWriter(const QTextDocument& document);
    QByteArray write();

private:
    void collect();
    void writeHeader();
    void writeListTable();
    void writeFrame(const QTextFrame* frame, bool inTable);
    void writeTable(const QTextTable* table);
    void writeBlock(const QTextBlock& block, bool inTable, const char* ending);
    void writeParagraphFormat(const QTextBlock& block);
    void writeRun(const QString& text, const QTextCharFormat& format);
    void writeImage(const QTextImageFormat& format);
    QByteArray charProperties(const QTextCharFormat& format);
    int fontIndex(const QTextCharFormat& format) const;
    int colorIndex(const QColor& color) const;
    QList<int> columnEdges(const QTextTable* table) const;

    // A reference, not a copy, so the document must outlive the writer.
    const QTextDocument& m_document;
    QByteArray m_out;
    QStringList m_fonts;
    QList<QColor> m_colors;  // index 0 is the automatic colour
    // Borrowed pointers: the lists belong to the document, and an entry is usable only while its
    // list exists there.
    QList<const QTextList*> m_lists;
};

}  // namespace ordivo::rtf::internal
