// Puts what the RTF parser reads into a QTextDocument: runs, paragraphs, lists, tables, pictures.
#pragma once

#include "platform/rtf/internal/ReaderState.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QTextCursor>

class QImage;
class QTextDocument;
class QTextList;
class QTextTable;

namespace ordivo::rtf::internal {

// Which list a paragraph belongs to: key tells lists apart, level is the nesting (0 first).
struct ListRef {
    ListKind kind = ListKind::None;
    int key = 0;
    int level = 0;
};

class DocumentBuilder {
public:
    explicit DocumentBuilder(QTextDocument& document);

    void addText(const QString& text, const QTextCharFormat& format, bool inTable);
    void addImage(const QImage& image, double width, double height, bool inTable);
    void endParagraph(const QTextBlockFormat& format, const ListRef& list, bool inTable);
    void endCell(const QTextBlockFormat& format, const ListRef& list);
    void endRow();
    // The current paragraph, or the next one when this one has content, starts a page.
    void pageBreak();
    // Takes back a break asked for the next paragraph, while that paragraph has no content yet.
    void cancelPageBreak() { m_pendingPageBreak = false; }
    bool atParagraphStart() const;
    // The last paragraph has no paragraph mark of its own; a final \par adds no empty one.
    void finish(const QTextBlockFormat& format, const ListRef& list);
    // Right edges of the cells of the row being read, in twips.
    void defineRow(const QList<int>& cellRightEdges) { m_cellEdges = cellRightEdges; }

private:
    void enter(bool inTable);
    void startTable();
    void leaveTable();
    void applyParagraph(const QTextBlockFormat& format, const ListRef& list);

    QTextDocument& m_document;
    QTextCursor m_cursor;
    bool m_pendingBreak = false;      // a paragraph ended; the next content opens a new one
    bool m_pendingPageBreak = false;  // the next paragraph starts a page
    bool m_blockBreaksPage = false;   // the current paragraph starts a page
    QTextTable* m_table = nullptr;
    int m_row = 0;                    // cell that content goes to
    int m_column = 0;
    int m_cursorRow = 0;              // cell the cursor is in
    int m_cursorColumn = 0;
    QList<int> m_cellEdges;
    QMap<QPair<int, int>, QTextList*> m_lists;
    int m_imageCount = 0;
};

}  // namespace ordivo::rtf::internal
