// Reads RTF tokens into a QTextDocument through a DocumentBuilder, tracking group state.
#pragma once

#include "platform/rtf/internal/DocumentBuilder.h"
#include "platform/rtf/internal/ReaderState.h"
#include "platform/rtf/internal/Tokenizer.h"

#include <QColor>
#include <QList>
#include <QMap>
#include <QTextBlockFormat>
#include <QTextCharFormat>

namespace ordivo::rtf::internal {

class RtfParser {
public:
    RtfParser(QByteArrayView input, QTextDocument& document);
    void run();

private:
    struct Picture {
        QByteArray data;
        int nibble = -1;   // high half of a byte whose low half is still to come
        int format = 0;    // 1 PNG, 2 JPEG, 0 something we cannot show
        int width = 0;     // \picw, \pich
        int height = 0;
        int goalWidth = 0; // \picwgoal, \pichgoal (twips)
        int goalHeight = 0;
        int scaleX = 100;
        int scaleY = 100;
    };

    void groupStart();
    void groupEnd();
    void word(const Token& token);
    void symbol(char c);
    void text(QByteArrayView bytes);
    void hexByte(char byte);

    bool destinationWord(const QByteArray& w);
    bool specialCharWord(const QByteArray& w, const Token& t);
    bool charWord(const QByteArray& w, const Token& t);
    bool paraWord(const QByteArray& w, const Token& t);
    bool tableWord(const QByteArray& w, const Token& t);
    bool documentWord(const QByteArray& w, const Token& t);
    void fontTableWord(const QByteArray& w, const Token& t);
    void colorTableWord(const QByteArray& w, const Token& t);
    void listTableWord(const QByteArray& w, const Token& t);
    void pictureWord(const QByteArray& w, const Token& t);
    void oldListWord(const QByteArray& w, const Token& t);

    void appendChars(const QString& chars);
    void flush();
    void paragraphMark();
    void pageBreak();
    void commitFont();
    void finishPicture();
    int currentCodePage() const;
    QTextCharFormat charFormat() const;
    QTextBlockFormat blockFormat() const;
    ListRef listRef() const;

    Tokenizer m_tokens;
    DocumentBuilder m_builder;
    GroupState m_state;
    QList<GroupState> m_stack;
    int m_overflowDepth = 0;  // groups nested beyond the limit, counted but not kept
    bool m_done = false;

    int m_codePage = 1252;
    int m_defaultFont = 0;
    int m_skipChars = 0;
    QString m_pending;  // text read with the current character state, not yet added
    bool m_afterSection = false;  // a section ended and the next one has no content yet

    QMap<int, FontEntry> m_fonts;
    int m_fontIndex = -1;
    int m_fontCodePage = 0;
    QByteArray m_fontName;

    QList<QColor> m_colors;
    int m_red = 0, m_green = 0, m_blue = 0;
    bool m_colorSet = false;

    QMap<int, QList<ListKind>> m_listLevels;  // \listid -> kind per level
    QList<ListKind> m_levelsBeingRead;
    QMap<int, int> m_overrides;               // \ls -> \listid
    int m_overrideListId = 0;
    int m_oldListRun = 1;

    QList<int> m_cellEdges;
    Picture m_picture;
};

}  // namespace ordivo::rtf::internal
