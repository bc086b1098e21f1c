// The RTF state machine: destinations, character and paragraph properties, tables and pictures.
// Anything it does not know is skipped; malformed input ends in a readable document.
#include "platform/rtf/internal/RtfParser.h"

#include "platform/rtf/internal/CodePage.h"
#include "platform/rtf/internal/Units.h"

#include <QImage>
#include <QSet>

#include <algorithm>

namespace ordivo::rtf::internal {

namespace {

// Deeper nesting than any real document; beyond it groups are counted and share one state.
constexpr int kMaxDepth = 4096;

// Groups whose content must not reach the body, with or without "\*" in front. Some would show
// things twice: "listtext" and "pntext" hold a ready-made list marker, and "nonshppict" holds a
// fallback copy of a picture. Others, such as "fldinst", hold instructions; the field's visible
// result sits in "fldrslt", which is read.
const QSet<QByteArray>& skippedDestinations()
{
    static const QSet<QByteArray> words = {
        "stylesheet", "info", "fldinst", "pntext", "listtext", "header", "headerl", "headerr",
        "headerf", "footer", "footerl", "footerr", "footerf", "footnote", "shprslt",
        "nonshppict", "themedata", "colorschememapping", "datastore", "latentstyles",
        "xmlnstbl", "rsidtbl", "generator", "revtbl", "pgdsctbl", "objdata", "bkmkstart",
        "bkmkend", "field_hidden", "xe", "tc", "txe", "annotation", "atnid", "atnauthor",
        "private", "userprops", "filetbl", "docvar", "listpicture", "mmathPr", "pnseclvl",
        "template", "comment", "title", "subject", "author", "operator", "keywords",
        "doccomm", "company", "ftnsep", "ftnsepc", "aftnsep", "aftnsepc"};
    return words;
}

// Destinations the parser understands, so "\*" before them does not skip them.
const QSet<QByteArray>& knownDestinations()
{
    // Being listed here only cancels the skip. Words such as "shppict" or "fldrslt" have no branch
    // in destinationWord(), so their group keeps the destination it inherited and its content is
    // read as usual.
    static const QSet<QByteArray> words = {
        "fonttbl", "colortbl", "pict", "listtable", "listoverridetable", "pn", "shppict",
        "shpinst", "shp", "fldrslt", "field", "sp", "sv", "sn", "result", "object",
        "listoverride", "list", "listlevel"};
    return words;
}

// Maps the number of \levelnfc to a list kind. An unlisted format falls back to Decimal, so such a
// list still counts; only 255 means that there is no marker.
ListKind kindOfNumberFormat(int nfc)
{
    switch (nfc) {
    case 0: return ListKind::Decimal;
    case 1: return ListKind::UpperRoman;
    case 2: return ListKind::LowerRoman;
    case 3: return ListKind::UpperAlpha;
    case 4: return ListKind::LowerAlpha;
    case 23: return ListKind::Bullet;
    case 255: return ListKind::None;
    default: return ListKind::Decimal;
    }
}

int param(const Token& t, int absent) { return t.hasParam ? t.param : absent; }
// Toggle words are on when bare: \b and \b1 give true, \b0 gives false.
bool onUnless0(const Token& t) { return !t.hasParam || t.param != 0; }

}  // namespace

RtfParser::RtfParser(QByteArrayView input, QTextDocument& document)
    : m_tokens(input), m_builder(document)
{
}

// Pulls tokens until the input ends or the outermost group closes. Characters collect in m_pending
// and reach the builder through flush(), which formats them with the current m_state. Whatever
// changes that state must therefore flush first, or earlier text would take on the later
// formatting. Groups save and restore m_state on m_stack, while the font, colour and list tables
// are shared by the whole document.
void RtfParser::run()
{
    while (!m_done) {
        Token t = m_tokens.next();
        switch (t.kind) {
        case TokenKind::End: m_done = true; break;
        case TokenKind::GroupStart: groupStart(); break;
        case TokenKind::GroupEnd: groupEnd(); break;
        case TokenKind::Word: word(t); break;
        case TokenKind::Symbol: symbol(t.word.at(0)); break;
        case TokenKind::Hex: hexByte(t.data.at(0)); break;
        case TokenKind::Text: text(t.data); break;
        }
    }
    flush();  // a truncated file keeps what was read
    m_builder.finish(blockFormat(), listRef());
}

void RtfParser::groupStart()
{
    flush();
    m_skipChars = 0;
    // Past the limit nothing is pushed, so groupEnd() must undo these levels by counting down
    // before it touches the stack. Otherwise it would pop a state that belongs to an outer group.
    if (m_stack.size() >= kMaxDepth || m_overflowDepth > 0) {
        ++m_overflowDepth;
        return;
    }
    m_stack.append(m_state);
    // The saved copy keeps the flag; the new group starts without it, since "\*" applies to the
    // word right after it.
    m_state.starred = false;
}

void RtfParser::groupEnd()
{
    flush();
    m_skipChars = 0;
    if (m_overflowDepth > 0) {
        --m_overflowDepth;
        return;
    }
    if (m_stack.isEmpty()) {
        m_done = true;  // the document's own group closed: what follows is not RTF
        return;
    }
    // Both values are taken before the pop because takeLast() overwrites m_state with the outer
    // group's state, and the steps below need to know what has just ended.
    const Destination closing = m_state.destination;
    const ListKind closingList = m_state.para.oldStyleList;
    m_state = m_stack.takeLast();
    if (closing == Destination::ListDefinition && m_state.destination == Destination::Text)
        m_state.para.oldStyleList = closingList;  // the numbering group belongs to its paragraph
    // Catches a last font name that had no closing ';'. For "{\f0 Arial;}" the ';' has already
    // committed and cleared the name, so nothing happens here.
    if (closing == Destination::FontTable && !m_fontName.isEmpty())
        commitFont();
    // A plain group nested inside a picture inherits the Picture destination. Its closing brace
    // must not finish the image early, so the outer destination is checked too.
    if (closing == Destination::Picture && m_state.destination != Destination::Picture)
        finishPicture();
    if (m_stack.isEmpty())
        m_done = true;
}

void RtfParser::word(const Token& t)
{
    const QByteArray& w = t.word;
    // Comes before the destination checks because the raw bytes may contain braces or backslashes.
    // They have to be taken out of the token stream even in a skipped group, or they would be read
    // as RTF and upset the nesting. A negative length counts as 0.
    if (w == "bin") {
        const QByteArray bytes = m_tokens.takeBinary(std::max(0, t.param));
        if (m_state.destination == Destination::Picture)
            m_picture.data += bytes;
        return;
    }
    if (m_state.destination == Destination::Skip)
        return;
    // The flag is used up by the first word after "\*", known or not. An unknown word turns the
    // rest of its group into Skip; groupEnd() brings back the outer destination.
    if (m_state.starred) {
        m_state.starred = false;
        if (!knownDestinations().contains(w) && !skippedDestinations().contains(w)) {
            m_state.destination = Destination::Skip;
            return;
        }
    }
    if (destinationWord(w))
        return;
    switch (m_state.destination) {
    case Destination::FontTable: fontTableWord(w, t); return;
    case Destination::ColorTable: colorTableWord(w, t); return;
    case Destination::ListTable:
    case Destination::ListOverrides: listTableWord(w, t); return;
    case Destination::Picture: pictureWord(w, t); return;
    case Destination::ListDefinition: oldListWord(w, t); return;
    case Destination::ShapeInstance:
    case Destination::Skip: return;
    case Destination::Text: break;
    }
    if (specialCharWord(w, t))
        return;
    flush();
    // Words none of these know are skipped, as readers of RTF must.
    charWord(w, t) || paraWord(w, t) || tableWord(w, t) || documentWord(w, t);
}

// Changes the destination of the current group only, and groupEnd() restores the outer one.
// Returns false for a word that opens no destination, which lets word() hand it to the handler of
// the destination already in force.
bool RtfParser::destinationWord(const QByteArray& w)
{
    Destination& d = m_state.destination;
    if (skippedDestinations().contains(w)) {
        d = Destination::Skip;
    } else if (w == "fonttbl") {
        d = Destination::FontTable;
    } else if (w == "colortbl") {
        d = Destination::ColorTable;
        // A later colour table replaces the earlier one instead of extending it, so indexes count
        // from 0 again.
        m_colors.clear();
        m_colorSet = false;
    } else if (w == "listtable" || w == "listoverridetable") {
        d = w == "listtable" ? Destination::ListTable : Destination::ListOverrides;
    } else if (w == "pict") {
        d = Destination::Picture;
        // Starts from an empty picture, so no data, size or half-read hex digit of the previous
        // one carries over.
        m_picture = Picture{};
    } else if (w == "pn" && d == Destination::Text) {
        d = Destination::ListDefinition;
        // Decimal stands until a word in the group names another kind. It is set on the inner
        // group's state; groupEnd() copies the result out to the paragraph.
        m_state.para.oldStyleList = ListKind::Decimal;
    } else if (w == "shpinst") {
        d = Destination::ShapeInstance;
    } else {
        return false;
    }
    return true;
}

bool RtfParser::specialCharWord(const QByteArray& w, const Token& t)
{
    static const QMap<QByteArray, QChar> chars = {
        {"tab", u'\t'}, {"line", QChar(0x2028)}, {"emdash", QChar(0x2014)},
        {"endash", QChar(0x2013)}, {"bullet", QChar(0x2022)}, {"lquote", QChar(0x2018)},
        {"rquote", QChar(0x2019)}, {"ldblquote", QChar(0x201C)}, {"rdblquote", QChar(0x201D)},
        {"emspace", QChar(0x2003)}, {"enspace", QChar(0x2002)}, {"qmspace", QChar(0x2005)},
        {"nestcell", u'\t'}, {"zwj", QChar(0x200D)}, {"zwnj", QChar(0x200C)}};
    if (w == "u" && t.hasParam) {
        const int code = t.param < 0 ? t.param + 65536 : t.param;
        appendChars(code >= 0 && code <= 0xFFFF ? QString(QChar(code)) : QString(QChar(0xFFFD)));
        m_skipChars = m_state.unicodeSkip;
        return true;
    }
    const auto it = chars.constFind(w);
    if (it == chars.constEnd())
        return false;
    if (m_skipChars > 0) {
        --m_skipChars;
        return true;
    }
    appendChars(QString(*it));
    return true;
}

// Changes only m_state.chars, so the effect ends with the group. word() has flushed by now, which
// leaves earlier text in its old format.
bool RtfParser::charWord(const QByteArray& w, const Token& t)
{
    CharState& c = m_state.chars;
    if (w == "plain") {
        c = CharState{};
    } else if (w == "b") {
        c.bold = onUnless0(t);
    } else if (w == "i") {
        c.italic = onUnless0(t);
    } else if (w == "ulnone") {
        // Must be tested before the "ul" prefix below, which would match "ulnone" too and switch
        // underlining on. "ulc" is kept out there because it sets a colour. The other underline
        // styles all become a plain underline.
        c.underline = false;
    } else if (w.startsWith("ul") && w != "ulc") {
        c.underline = onUnless0(t);
    } else if (w == "strike" || w == "striked") {
        c.strike = onUnless0(t);
    } else if (w == "f") {
        c.font = param(t, m_defaultFont);
    } else if (w == "fs") {
        // Sizes are in half points: \fs21 is 10.5 pt. The clamp keeps the result between 1 and
        // 1638 pt.
        c.halfPoints = std::clamp(param(t, 24), 2, 3276);
    } else if (w == "cf") {
        c.foreground = param(t, 0);
    } else if (w == "highlight" || w == "cb" || w == "chcbpat") {
        c.highlight = param(t, 0);
    } else if (w == "super") {
        c.vertical = 1;
    } else if (w == "sub") {
        c.vertical = -1;
    } else if (w == "nosupersub") {
        c.vertical = 0;
    } else if (w == "v") {
        c.hidden = onUnless0(t);
    } else {
        return false;
    }
    return true;
}

// Most words here only store a property. blockFormat() reads them when the paragraph ends, so a
// property given after the text but before \par still applies to the whole paragraph.
bool RtfParser::paraWord(const QByteArray& w, const Token& t)
{
    ParaState& p = m_state.para;
    if (w == "par") {
        paragraphMark();
    } else if (w == "sect") {
        // Ends its paragraph, if one is open; the new section starts a page unless its own
        // properties say otherwise.
        pageBreak();
        // Set after pageBreak(), which may end a paragraph and thereby clear the flag. While it is
        // set, \sbknone or \sbkcol can still take the break back; text, a picture or a paragraph
        // mark ends that chance.
        m_afterSection = true;
    } else if (w == "sbknone" || w == "sbkcol") {
        if (m_afterSection)
            m_builder.cancelPageBreak();
    } else if (w == "page") {
        pageBreak();
    } else if (w == "pard") {
        // Also clears the table flag, tab stops and list membership, so a paragraph in a table or
        // list has to state these again after \pard.
        p = ParaState{};
    } else if (w == "ql" || w == "qr" || w == "qc" || w == "qj" || w == "qd") {
        p.alignment = w == "qr" ? Qt::AlignRight
                      : w == "qc" ? Qt::AlignHCenter
                      : w == "ql" ? Qt::AlignLeft : Qt::AlignJustify;
    } else if (w == "li" || w == "lin") {
        p.leftIndent = param(t, 0);
    } else if (w == "ri" || w == "rin") {
        p.rightIndent = param(t, 0);
    } else if (w == "fi") {
        p.firstIndent = param(t, 0);
    } else if (w == "sb") {
        p.spaceBefore = param(t, 0);
    } else if (w == "sa") {
        p.spaceAfter = param(t, 0);
    } else if (w == "sl") {
        p.lineSpacing = param(t, 0);
    } else if (w == "slmult") {
        p.lineMultiple = param(t, 0) == 1;
    } else if (w == "pagebb") {
        p.pageBreakBefore = onUnless0(t);
    } else if (w == "tqr" || w == "tqc" || w == "tqdec") {
        // Applies to the next tab stop only. \tqr\tx2000\tx4000 gives a right tab at 2000 twips
        // and a left tab at 4000.
        p.nextTabType = w == "tqr" ? QTextOption::RightTab
                        : w == "tqc" ? QTextOption::CenterTab : QTextOption::DelimiterTab;
    } else if (w == "tx" || w == "tb") {
        QTextOption::Tab tab(unitsFromTwips(param(t, 0)), p.nextTabType,
                             p.nextTabType == QTextOption::DelimiterTab ? QChar(u',') : QChar());
        p.tabs.append(tab);
        p.nextTabType = QTextOption::LeftTab;
    } else if (w == "ls") {
        p.listOverride = param(t, 0);
    } else if (w == "ilvl") {
        p.listLevel = std::clamp(param(t, 0), 0, 8);
    } else {
        return false;
    }
    return true;
}

bool RtfParser::tableWord(const QByteArray& w, const Token& t)
{
    if (w == "intbl") {
        m_state.para.inTable = true;
    } else if (w == "itap") {
        // A bare \itap counts as depth 1, and \itap0 leaves the table. Deeper levels are not told
        // apart.
        m_state.para.inTable = param(t, 1) > 0;
    } else if (w == "trowd") {
        m_cellEdges.clear();
    } else if (w == "cellx") {
        // Edges add up until the next \trowd, and the row is defined afresh at each one:
        // \cellx2880\cellx5760 passes {2880}, then {2880, 5760}. The last call describes the full
        // row.
        m_cellEdges.append(param(t, 0));
        m_builder.defineRow(m_cellEdges);
    } else if (w == "cell" && !m_state.para.inTable) {
        paragraphMark();  // a cell mark outside any table only ends its paragraph
    } else if (w == "cell") {
        m_builder.endCell(blockFormat(), listRef());
    } else if (w == "row") {
        m_builder.endRow();
    } else if (w == "nestrow") {
        paragraphMark();
    } else {
        return false;
    }
    return true;
}

bool RtfParser::documentWord(const QByteArray& w, const Token& t)
{
    if (w == "ansicpg") {
        m_codePage = param(t, 1252) > 0 ? param(t, 1252) : 1252;
    } else if (w == "ansi") {
        m_codePage = 1252;
    } else if (w == "mac") {
        m_codePage = 10000;
    } else if (w == "pc") {
        m_codePage = 437;
    } else if (w == "pca") {
        m_codePage = 850;
    } else if (w == "deff") {
        m_defaultFont = param(t, 0);
    } else if (w == "uc") {
        m_state.unicodeSkip = std::clamp(param(t, 1), 0, 16);
    } else {
        return false;
    }
    return true;
}

// Collects one font at a time in m_fontName, m_fontIndex and m_fontCodePage; commitFont() stores
// it. A name still waiting when the next \f arrives had no ';' and must be committed before the
// index changes, or it would be filed under the wrong number.
void RtfParser::fontTableWord(const QByteArray& w, const Token& t)
{
    if (w == "f") {
        if (!m_fontName.isEmpty())
            commitFont();
        m_fontIndex = param(t, 0);
        m_fontCodePage = 0;
    } else if (w == "fcharset") {
        m_fontCodePage = codePageOfCharset(param(t, 0));
    } else if (w == "cpg") {
        m_fontCodePage = param(t, 0);
    }
}

void RtfParser::colorTableWord(const QByteArray& w, const Token& t)
{
    const int value = std::clamp(param(t, 0), 0, 255);
    if (w == "red")
        m_red = value;
    else if (w == "green")
        m_green = value;
    else if (w == "blue")
        m_blue = value;
    else
        return;
    // Marks the entry as a real colour, so that \red0\green0\blue0 gives black while an entry
    // without components stays automatic.
    m_colorSet = true;
}

// The two tables meet in listRef(): \ls leads to a list id, and the id to its level kinds. Both
// parts depend on word order. In the list table \listid files the levels read so far; in the
// override table \listid comes first and \ls then links to it, so \listid5\ls1 stores 1 -> 5.
void RtfParser::listTableWord(const QByteArray& w, const Token& t)
{
    if (w == "list") {
        m_levelsBeingRead.clear();
    } else if (w == "listlevel") {
        // Adds the level at once, so one without a number format still holds its place and later
        // levels keep their index.
        m_levelsBeingRead.append(ListKind::Decimal);
    } else if ((w == "levelnfc" || w == "levelnfcn") && !m_levelsBeingRead.isEmpty()) {
        m_levelsBeingRead.last() = kindOfNumberFormat(param(t, 0));
    } else if (w == "listid" && m_state.destination == Destination::ListTable) {
        m_listLevels.insert(param(t, 0), m_levelsBeingRead);
    } else if (w == "listid") {
        m_overrideListId = param(t, 0);
    } else if (w == "ls" && m_state.destination == Destination::ListOverrides) {
        m_overrides.insert(param(t, 0), m_overrideListId);
    }
}

// Format 1 is PNG, 2 is JPEG, and 0 makes finishPicture() drop the image. The words only record
// values; nothing is decoded before the group closes.
void RtfParser::pictureWord(const QByteArray& w, const Token& t)
{
    Picture& p = m_picture;
    if (w == "pngblip")
        p.format = 1;
    else if (w == "jpegblip")
        p.format = 2;
    else if (w == "emfblip" || w == "wmetafile" || w == "macpict" || w == "dibitmap"
             || w == "wbitmap" || w == "pmmetafile")
        p.format = 0;
    else if (w == "picw")
        p.width = param(t, 0);
    else if (w == "pich")
        p.height = param(t, 0);
    else if (w == "picwgoal")
        p.goalWidth = param(t, 0);
    else if (w == "pichgoal")
        p.goalHeight = param(t, 0);
    else if (w == "picscalex")
        p.scaleX = param(t, 100);
    else if (w == "picscaley")
        p.scaleY = param(t, 100);
}

// A \pnlvlbody leaves a bullet as it is but turns any other kind into Decimal, so a letter or
// Roman format counts only when its word comes later.
void RtfParser::oldListWord(const QByteArray& w, const Token&)
{
    ListKind& kind = m_state.para.oldStyleList;
    if (w == "pnlvlblt")
        kind = ListKind::Bullet;
    else if (w == "pndec" || w == "pnlvlbody")
        kind = kind == ListKind::Bullet && w == "pnlvlbody" ? kind : ListKind::Decimal;
    else if (w == "pnucltr")
        kind = ListKind::UpperAlpha;
    else if (w == "pnlcltr")
        kind = ListKind::LowerAlpha;
    else if (w == "pnucrm")
        kind = ListKind::UpperRoman;
    else if (w == "pnlcrm")
        kind = ListKind::LowerRoman;
}

void RtfParser::symbol(char c)
{
    if (c == '*') {
        m_state.starred = true;
        return;
    }
    QString chars;
    switch (c) {
    case '\\': case '{': case '}': chars = QChar(QLatin1Char(c)); break;
    case '~': chars = QChar(0x00A0); break;
    case '-': chars = QChar(0x00AD); break;
    case '_': chars = QChar(0x2011); break;
    case '\t': chars = u'\t'; break;
    default: return;  // \: \| and unknown symbols carry nothing we show
    }
    // An escaped character in a font table is part of the font's name, not of the document.
    if (m_state.destination == Destination::FontTable) {
        m_fontName += chars.toLatin1();
        return;
    }
    if (m_state.destination != Destination::Text)
        return;
    if (m_skipChars > 0) {
        --m_skipChars;
        return;
    }
    appendChars(chars);
}

void RtfParser::text(QByteArrayView bytes)
{
    switch (m_state.destination) {
    case Destination::Text:
        break;
    case Destination::Picture:
        // Picture data is written as hex digits, so each character goes through hexByte(), which
        // pairs them up.
        for (char c : bytes)
            hexByte(c);
        return;
    case Destination::FontTable:
        for (char c : bytes) {
            if (c == ';')
                commitFont();
            else
                m_fontName += c;
        }
        return;
    case Destination::ColorTable:
        for (char c : bytes) {
            if (c != ';')
                continue;
            // Each ';' closes one entry, even an empty one, so that indexes match the file. The
            // usual leading ';' stores an invalid colour at index 0, the automatic one.
            m_colors.append(m_colorSet ? QColor(m_red, m_green, m_blue) : QColor());
            m_red = m_green = m_blue = 0;
            m_colorSet = false;
        }
        return;
    default:
        return;
    }
    if (m_skipChars > 0) {
        // Fallback is counted in bytes here and may span tokens: with 3 to skip and "ab" at hand,
        // both go and 1 is left for the next token.
        const qsizetype dropped = std::min<qsizetype>(m_skipChars, bytes.size());
        m_skipChars -= static_cast<int>(dropped);
        bytes = bytes.sliced(dropped);
    }
    if (!bytes.isEmpty())
        appendChars(decodeCodePage(bytes, currentCodePage()));
}

// In a picture the argument is one hex digit as a character; elsewhere it is a finished byte.
// Non-digits, such as line breaks in the data, are ignored.
void RtfParser::hexByte(char byte)
{
    if (m_state.destination == Destination::Picture) {
        static const QByteArray digits = "0123456789abcdef";
        const int v = static_cast<int>(digits.indexOf(static_cast<char>(std::tolower(byte))));
        if (v < 0)
            return;
        // The first digit waits in nibble, where -1 means none is waiting, and the second
        // completes the byte: 'f' then '8' gives 15 * 16 + 8 = 248. The pair may be split across
        // two text tokens.
        if (m_picture.nibble < 0) {
            m_picture.nibble = v;
        } else {
            m_picture.data.append(static_cast<char>(m_picture.nibble * 16 + v));
            m_picture.nibble = -1;
        }
        return;
    }
    if (m_state.destination == Destination::FontTable) {
        m_fontName.append(byte);
        return;
    }
    if (m_state.destination != Destination::Text)
        return;
    if (m_skipChars > 0) {
        --m_skipChars;
        return;
    }
    appendChars(decodeCodePage(QByteArrayView(&byte, 1), currentCodePage()));
}

// Hidden text is dropped on arrival, so m_pending holds only characters that will be shown.
void RtfParser::appendChars(const QString& chars)
{
    if (!m_state.chars.hidden)
        m_pending += chars;
}

void RtfParser::flush()
{
    if (m_pending.isEmpty())
        return;
    // Reached only when there is text to write, so a flush with nothing pending does not end the
    // time in which a section break can be cancelled.
    m_afterSection = false;
    m_builder.addText(m_pending, charFormat(), m_state.para.inTable);
    m_pending.clear();
}

// Expects pending text to be flushed already, as word() does before it calls the handlers that
// lead here.
void RtfParser::paragraphMark()
{
    m_afterSection = false;
    m_builder.endParagraph(blockFormat(), listRef(), m_state.para.inTable);
    // Neighbouring old-style items keep the same run number and so form one list; any paragraph
    // outside such a list ends the run.
    if (m_state.para.oldStyleList == ListKind::None)
        ++m_oldListRun;  // the next old-style list starts counting afresh
}

// Ignored inside a table. Elsewhere an open paragraph is ended first, but at a paragraph start no
// mark is added, which avoids an empty paragraph before the break.
void RtfParser::pageBreak()
{
    if (m_state.para.inTable)
        return;
    if (!m_builder.atParagraphStart())
        paragraphMark();
    m_builder.pageBreak();
}

void RtfParser::commitFont()
{
    // The name is decoded as a whole, so a multi-byte character spread over several \' escapes
    // comes out right. Without a code page of its own the font's name is read as 1252.
    QString name = decodeCodePage(m_fontName, m_fontCodePage > 0 ? m_fontCodePage : 1252).trimmed();
    m_fontName.clear();
    // A font without a valid index or name is dropped, and a repeated index replaces the earlier
    // entry.
    if (m_fontIndex >= 0 && !name.isEmpty())
        m_fonts.insert(m_fontIndex, FontEntry{name, m_fontCodePage});
}

void RtfParser::finishPicture()
{
    const Picture& p = m_picture;
    if (p.format == 0 || p.data.isEmpty())
        return;  // metafiles and device bitmaps are not shown
    QImage image;
    // Tries the declared format first, then lets Qt detect it from the data, so a mislabelled
    // picture still loads.
    if (!image.loadFromData(p.data, p.format == 1 ? "PNG" : "JPEG") && !image.loadFromData(p.data))
        return;
    const double scaleX = std::clamp(p.scaleX, 1, 10000) / 100.0;
    const double scaleY = std::clamp(p.scaleY, 1, 10000) / 100.0;
    // The goal size comes first; without one the pixel size is converted to twips. The scale is a
    // percentage applied afterwards: a goal of 2880 at 50 gives 1440 twips. The clamps keep a zero
    // or huge value from producing an unusable size.
    const double widthTwips = p.goalWidth > 0 ? p.goalWidth : image.width() * kTwipsPerUnit;
    const double heightTwips = p.goalHeight > 0 ? p.goalHeight : image.height() * kTwipsPerUnit;
    const double width = std::clamp(unitsFromTwips(widthTwips * scaleX), 1.0, 20000.0);
    const double height = std::clamp(unitsFromTwips(heightTwips * scaleY), 1.0, 20000.0);
    m_afterSection = false;
    m_builder.addImage(image, width, height, m_state.para.inTable);
}

// The font's code page takes precedence over the document's. An unknown font yields a default
// entry with page 0 and so falls through to m_codePage.
int RtfParser::currentCodePage() const
{
    const int font = m_state.chars.font >= 0 ? m_state.chars.font : m_defaultFont;
    const int fontPage = m_fonts.value(font).codePage;
    return fontPage > 0 ? fontPage : m_codePage;
}

QTextCharFormat RtfParser::charFormat() const
{
    const CharState& c = m_state.chars;
    QTextCharFormat f;
    if (c.bold)
        f.setFontWeight(QFont::Bold);
    if (c.italic)
        f.setFontItalic(true);
    if (c.underline)
        f.setFontUnderline(true);
    if (c.strike)
        f.setFontStrikeOut(true);
    if (c.vertical != 0)
        f.setVerticalAlignment(c.vertical > 0 ? QTextCharFormat::AlignSuperScript
                                              : QTextCharFormat::AlignSubScript);
    f.setFontPointSize(c.halfPoints / 2.0);
    const auto font = m_fonts.constFind(c.font >= 0 ? c.font : m_defaultFont);
    if (font != m_fonts.constEnd())
        f.setFontFamilies(QStringList{font->name});
    // Index 0, an index beyond the table and an automatic entry all leave the colour unset, so the
    // default applies.
    if (c.foreground > 0 && c.foreground < m_colors.size() && m_colors[c.foreground].isValid())
        f.setForeground(m_colors[c.foreground]);
    if (c.highlight > 0 && c.highlight < m_colors.size() && m_colors[c.highlight].isValid())
        f.setBackground(m_colors[c.highlight]);
    return f;
}

QTextBlockFormat RtfParser::blockFormat() const
{
    const ParaState& p = m_state.para;
    QTextBlockFormat f;
    f.setAlignment(p.alignment);
    // List items get no margin or text indent from here. A level whose kind is None has no marker
    // and keeps the paragraph's own indents.
    if (listRef().kind == ListKind::None) {
        f.setLeftMargin(unitsFromTwips(p.leftIndent));
        f.setTextIndent(unitsFromTwips(p.firstIndent));
    }
    f.setRightMargin(unitsFromTwips(p.rightIndent));
    f.setTopMargin(unitsFromTwips(p.spaceBefore));
    f.setBottomMargin(unitsFromTwips(p.spaceAfter));
    // With \slmult1 the value is in 240ths of a line: 360 gives 150 percent.
    if (p.lineSpacing > 0 && p.lineMultiple)
        f.setLineHeight(p.lineSpacing * 100.0 / 240.0, QTextBlockFormat::ProportionalHeight);
    else if (p.lineSpacing > 0)
        f.setLineHeight(unitsFromTwips(p.lineSpacing), QTextBlockFormat::MinimumHeight);
    else if (p.lineSpacing < 0)
        f.setLineHeight(unitsFromTwips(-static_cast<double>(p.lineSpacing)),
                        QTextBlockFormat::FixedHeight);
    if (!p.tabs.isEmpty())
        f.setTabPositions(p.tabs);
    if (p.pageBreakBefore)
        f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    return f;
}

// \ls wins over old-style numbering. An \ls without an override entry is taken as the list id
// itself, and a level the list does not define becomes a bullet.
ListRef RtfParser::listRef() const
{
    const ParaState& p = m_state.para;
    if (p.listOverride > 0) {
        const int listId = m_overrides.value(p.listOverride, p.listOverride);
        const QList<ListKind> levels = m_listLevels.value(listId);
        const ListKind kind = p.listLevel < levels.size() ? levels[p.listLevel] : ListKind::Bullet;
        return {kind, p.listOverride, p.listLevel};
    }
    if (p.oldStyleList != ListKind::None)
        return {p.oldStyleList, -m_oldListRun, 0};
    return {};
}

}  // namespace ordivo::rtf::internal
