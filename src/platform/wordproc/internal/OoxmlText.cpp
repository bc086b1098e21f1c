// Text replaced inside one Office Open XML part, across the runs Word splits a text into.
#include "platform/wordproc/internal/OoxmlText.h"

#include <QList>

#include <algorithm>

namespace ordivo::wordproc::internal {

namespace {

// One <w:t> element of the part: where its content lies and its text.
struct Run {
    qsizetype tagStart = 0;    // '<' of the opening tag
    qsizetype openEnd = 0;     // just after the opening tag's '>'
    qsizetype closeStart = 0;  // '<' of "</w:t>"
    QString text;
};

bool isNameEnd(char c) { return c == '>' || c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

QList<Run> findRuns(const QByteArray& xml) {
    QList<Run> runs;
    static const QByteArray open = "<w:t";
    static const QByteArray close = "</w:t>";
    qsizetype at = 0;
    while ((at = xml.indexOf(open, at)) >= 0) {
        const qsizetype afterName = at + open.size();
        if (afterName >= xml.size() || !isNameEnd(xml[afterName])) {
            at = afterName;  // <w:tab/>, <w:tbl>, <w:t/>: not a text run
            continue;
        }
        const qsizetype gt = xml.indexOf('>', afterName);
        if (gt < 0) break;
        if (xml[gt - 1] == '/') {  // an empty run written as one tag
            at = gt + 1;
            continue;
        }
        const qsizetype end = xml.indexOf(close, gt + 1);
        if (end < 0) break;
        runs.append({at, gt + 1, end,
                     unescapeXmlText(QByteArrayView(xml).sliced(gt + 1, end - gt - 1))});
        at = end + close.size();
    }
    return runs;
}

// The opening tag keeps blanks at the ends of a changed run: Word drops them otherwise.
QByteArray preservedTag(const QByteArray& tag) {
    if (tag.contains("xml:space")) return tag;
    return QByteArray("<w:t xml:space=\"preserve\"") + tag.mid(4);
}

// The first occurrence at or after (run, offset), as the runs and offsets it starts and ends in.
struct Hit {
    int firstRun = -1, firstOffset = 0, lastRun = -1, lastEnd = 0;
};

Hit findHit(const QList<Run>& runs, const QString& find, int fromRun, int fromOffset) {
    QString joined;
    QList<int> startOf;  // where each run's text begins in joined
    for (int i = fromRun; i < runs.size(); ++i) {
        startOf.append(int(joined.size()));
        joined += i == fromRun ? runs[i].text.mid(fromOffset) : runs[i].text;
    }
    const qsizetype pos = joined.indexOf(find);
    if (pos < 0) return {};
    const qsizetype endPos = pos + find.size();
    Hit hit;
    for (int k = 0; k < startOf.size(); ++k) {
        const int runStart = startOf[k];
        const int runEnd = k + 1 < startOf.size() ? startOf[k + 1] : int(joined.size());
        const int base = k == 0 ? fromOffset : 0;
        if (hit.firstRun < 0 && pos >= runStart && pos < runEnd) {
            hit.firstRun = fromRun + k;
            hit.firstOffset = base + int(pos - runStart);
        }
        if (hit.firstRun >= 0 && endPos > runStart && endPos <= runEnd) {
            hit.lastRun = fromRun + k;
            hit.lastEnd = base + int(endPos - runStart);
            break;
        }
    }
    return hit;
}

// One field of the part: the bytes it takes, its instruction and the formatting it shows in.
struct Field {
    qsizetype start = 0, end = 0;
    QString instruction;
    QByteArray runProperties;
};

QString attribute(const QByteArray& tag, const QByteArray& name) {
    const qsizetype at = tag.indexOf(" " + name + "=\"");
    if (at < 0) return {};
    const qsizetype from = at + name.size() + 3;
    const qsizetype to = tag.indexOf('"', from);
    return to < 0 ? QString() : unescapeXmlText(QByteArrayView(tag).sliced(from, to - from));
}

// The "<w:r>" or "<w:r ...>" that holds pos, and the end of its "</w:r>".
qsizetype runStart(const QByteArray& xml, qsizetype pos) {
    return std::max(xml.lastIndexOf("<w:r>", pos), xml.lastIndexOf("<w:r ", pos));
}

QByteArray runPropertiesAt(const QByteArray& xml, qsizetype from, qsizetype to) {
    const qsizetype at = xml.indexOf("<w:rPr>", from);
    if (at < 0 || at >= to) return {};
    const qsizetype end = xml.indexOf("</w:rPr>", at);
    return end < 0 || end >= to ? QByteArray() : xml.mid(at, end + 8 - at);
}

// The text of the <w:instrText> elements between from and to, joined.
QString instructionText(const QByteArray& xml, qsizetype from, qsizetype to) {
    QString text;
    qsizetype at = from;
    while ((at = xml.indexOf("<w:instrText", at)) >= 0 && at < to) {
        const qsizetype gt = xml.indexOf('>', at);
        if (gt < 0 || xml[gt - 1] == '/') { at = gt < 0 ? to : gt; continue; }
        const qsizetype end = xml.indexOf("</w:instrText>", gt);
        if (end < 0 || end > to) break;
        text += unescapeXmlText(QByteArrayView(xml).sliced(gt + 1, end - gt - 1));
        at = end;
    }
    return text;
}

QList<Field> findFields(const QByteArray& xml) {
    QList<Field> fields;
    for (qsizetype at = 0; (at = xml.indexOf("<w:fldSimple", at)) >= 0;) {
        const qsizetype gt = xml.indexOf('>', at);
        if (gt < 0) break;
        const QByteArray tag = xml.mid(at, gt + 1 - at);
        qsizetype end = gt + 1;
        if (xml[gt - 1] != '/') {
            const qsizetype close = xml.indexOf("</w:fldSimple>", gt);
            if (close < 0) break;
            end = close + 14;
        }
        fields.append({at, end, attribute(tag, "w:instr"), runPropertiesAt(xml, gt, end)});
        at = end;
    }
    // Complex fields: begin, instruction runs, separate, result runs, end; nested ones belong to
    // the outer field.
    int depth = 0;
    Field current;
    qsizetype instructionFrom = -1;
    for (qsizetype at = 0; (at = xml.indexOf("<w:fldChar", at)) >= 0;) {
        const qsizetype gt = xml.indexOf('>', at);
        if (gt < 0) break;
        const QString type = attribute(xml.mid(at, gt + 1 - at), "w:fldCharType");
        if (type == u"begin") {
            if (depth++ == 0) {
                current = {};
                current.start = runStart(xml, at);
                current.runProperties = runPropertiesAt(xml, current.start, at);
                instructionFrom = gt + 1;
            }
        } else if (depth == 1 && (type == u"separate" || type == u"end")) {
            if (instructionFrom >= 0) current.instruction = instructionText(xml, instructionFrom, at);
            instructionFrom = -1;
            if (type == u"end") {
                const qsizetype close = xml.indexOf("</w:r>", gt);
                if (current.start >= 0 && close >= 0) {
                    current.end = close + 6;
                    fields.append(current);
                }
                depth = 0;
            }
        } else if (type == u"end" && depth > 0) {
            --depth;
        }
        at = gt + 1;
    }
    std::sort(fields.begin(), fields.end(),
              [](const Field& a, const Field& b) { return a.start < b.start; });
    return fields;
}

// The field name of a MERGEFIELD instruction ("MERGEFIELD CAP \* MERGEFORMAT", a quoted name
// too); empty for any other field.
QString mergeFieldName(const QString& instruction) {
    const QString text = instruction.trimmed();
    if (!text.startsWith(QLatin1String("MERGEFIELD"), Qt::CaseInsensitive)) return {};
    const QString rest = text.mid(10).trimmed();
    if (rest.startsWith(u'"')) return rest.mid(1, rest.indexOf(u'"', 1) - 1);
    return rest.section(u' ', 0, 0, QString::SectionSkipEmpty);
}

bool crossesParagraph(const QByteArray& xml, const Field& field) {
    const QByteArrayView span = QByteArrayView(xml).sliced(field.start, field.end - field.start);
    return span.contains("</w:p>") || span.contains("<w:p>") || span.contains("<w:p ");
}

}  // namespace

QStringList mergeFieldNames(const QByteArray& partXml) {
    QStringList names;
    for (const Field& field : findFields(partXml))
        if (const QString name = mergeFieldName(field.instruction); !name.isEmpty())
            names.append(name);
    return names;
}

int fillMergeFields(QByteArray& partXml, const std::function<QString(const QString&)>& value) {
    const QList<Field> fields = findFields(partXml);
    int filled = 0;
    qsizetype limit = partXml.size();  // from the last field back, so earlier positions hold
    for (qsizetype i = fields.size() - 1; i >= 0; --i) {
        const Field& field = fields[i];
        const QString name = mergeFieldName(field.instruction);
        if (name.isEmpty() || field.end > limit || crossesParagraph(partXml, field)) continue;
        partXml.replace(field.start, field.end - field.start,
                        "<w:r>" + field.runProperties + "<w:t xml:space=\"preserve\">" +
                            escapeXmlText(value(name)) + "</w:t></w:r>");
        limit = field.start;
        ++filled;
    }
    return filled;
}

QByteArray escapeXmlText(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        default: out += c;
        }
    }
    return out.toUtf8();
}

QString unescapeXmlText(QByteArrayView xml) {
    QString text = QString::fromUtf8(xml);
    if (!text.contains(QLatin1Char('&'))) return text;
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != QLatin1Char('&')) {
            out += text[i];
            continue;
        }
        const qsizetype semi = text.indexOf(QLatin1Char(';'), i);
        const QString entity = semi > i ? text.mid(i + 1, semi - i - 1) : QString();
        if (entity == u"amp") out += QLatin1Char('&');
        else if (entity == u"lt") out += QLatin1Char('<');
        else if (entity == u"gt") out += QLatin1Char('>');
        else if (entity == u"quot") out += QLatin1Char('"');
        else if (entity == u"apos") out += QLatin1Char('\'');
        else if (entity.startsWith(u"#x")) out += QChar(entity.mid(2).toUInt(nullptr, 16));
        else if (entity.startsWith(u"#")) out += QChar(entity.mid(1).toUInt());
        else {
            out += text[i];
            continue;
        }
        i = semi;
    }
    return out;
}

int replaceInRuns(QByteArray& partXml, const QString& find, const QString& with) {
    if (find.isEmpty()) return 0;
    int replaced = 0;
    int fromRun = 0, fromOffset = 0;
    for (;;) {
        QList<Run> runs = findRuns(partXml);
        const Hit hit = findHit(runs, find, fromRun, fromOffset);
        if (hit.firstRun < 0 || hit.lastRun < 0) return replaced;
        // New texts of the runs the occurrence touches; the part is rebuilt from the last one
        // back so earlier positions stay valid.
        for (int i = hit.lastRun; i >= hit.firstRun; --i) {
            QString text = runs[i].text;
            if (i == hit.firstRun && i == hit.lastRun)
                text = text.left(hit.firstOffset) + with + text.mid(hit.lastEnd);
            else if (i == hit.firstRun)
                text = text.left(hit.firstOffset) + with;
            else if (i == hit.lastRun)
                text = text.mid(hit.lastEnd);
            else
                text.clear();
            const QByteArray tag = partXml.mid(runs[i].tagStart, runs[i].openEnd - runs[i].tagStart);
            partXml.replace(runs[i].tagStart, runs[i].closeStart - runs[i].tagStart,
                            preservedTag(tag) + escapeXmlText(text));
        }
        ++replaced;
        // Go on after the replacement, so a value holding its own placeholder is not replaced
        // again by the same line.
        fromRun = hit.firstRun;
        fromOffset = hit.firstOffset + int(with.size());
    }
}

}  // namespace ordivo::wordproc::internal
