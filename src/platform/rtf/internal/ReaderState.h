// What an RTF group carries: where its text goes and the character and paragraph properties.
#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QTextOption>

namespace ordivo::rtf::internal {

enum class Destination {
    Text,        // the document's own text
    Skip,        // an ignored destination: groups are counted, nothing else
    FontTable,
    ColorTable,
    ListTable,
    ListOverrides,
    Picture,
    ListDefinition,  // an old-style \pn paragraph numbering group
    ShapeInstance,   // a drawing shape: only its pictures are kept
};

enum class ListKind { None, Bullet, Decimal, LowerAlpha, UpperAlpha, LowerRoman, UpperRoman };

struct CharState {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    int vertical = 0;  // 1 superscript, -1 subscript
    int font = -1;
    int halfPoints = 24;
    int foreground = 0;  // colour table index; 0 is the automatic colour
    int highlight = 0;
    bool hidden = false;
};

struct ParaState {
    Qt::Alignment alignment = Qt::AlignLeft;
    int leftIndent = 0;  // twips
    int rightIndent = 0;
    int firstIndent = 0;
    int spaceBefore = 0;
    int spaceAfter = 0;
    int lineSpacing = 0;  // \sl: 0 auto, > 0 at least (or lines with \slmult1), < 0 exactly
    bool lineMultiple = false;
    bool inTable = false;
    bool pageBreakBefore = false;
    int listOverride = 0;  // \ls
    int listLevel = 0;     // \ilvl
    ListKind oldStyleList = ListKind::None;  // \pn
    QList<QTextOption::Tab> tabs;
    QTextOption::TabType nextTabType = QTextOption::LeftTab;
};

struct GroupState {
    Destination destination = Destination::Text;
    CharState chars;
    ParaState para;
    int unicodeSkip = 1;  // \uc
    bool starred = false;  // "\*" just seen: the next word must be known or the group is skipped
};

struct FontEntry {
    QString name;
    int codePage = 0;
};

}  // namespace ordivo::rtf::internal
