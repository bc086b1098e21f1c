// schema.ini keys as the text driver reads them: Format, ColNameHeader, CharacterSet,
// ColN, DateTimeFormat, DecimalSymbol, TextDelimiter; the file decoded as it streams.
#include "platform/sheet/TextTable.h"

#include "platform/settings/ProfileFile.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/sheet/internal/Damage.h"
#include "platform/sheet/internal/TextDecoder.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <optional>

namespace ordivo::sheet {
namespace {

using internal::raiseDamaged;

// Reads a text table record by record, guided by the section of schema.ini that bears the file's
// name. The constructor loads the schema, picks the decoder, opens the file and settles the
// columns, for which it may already read a header or the first record. After that nextRow() takes
// one record per call: fill() decodes bytes into the buffer in State, readRecord() cuts the text
// into fields, and typed() converts them to their column's type. Reading only moves forward, so
// rows come once and in file order.
enum class Layout { Delimited, Fixed };

struct Schema {
    Layout layout = Layout::Delimited;
    QChar separator = u',';
    std::optional<QChar> quote = QChar(u'"');
    bool header = true;
    int codePage = 1252;
    QString dateFormat;  // Qt's notation; empty: dd/mm/yyyy with an optional time, or ISO
    QChar decimal = u'.';
    std::vector<TextColumn> columns;  // the ColN lines, by N
};

QString place(int line)
{
    return QStringLiteral("riga %1").arg(line);
}

// Jet's date notation (m month, n minute) in Qt's (M month, m minute).
QString qtDateFormat(const QString& jet)
{
    QString out;
    // "dd/mm/yyyy hh:nn" becomes "dd/MM/yyyy HH:mm"; the letters match in either case and other
    // characters pass through.
    for (const QChar c : jet) {
        switch (c.toLower().unicode()) {
        case u'm': out += u'M'; break;
        case u'n': out += u'm'; break;
        case u'h': out += u'H'; break;
        case u'd': out += u'd'; break;
        case u'y': out += u'y'; break;
        case u's': out += u's'; break;
        default: out += c; break;
        }
    }
    return out;
}

int codePageOf(const QString& value, const QString& schemaFile)
{
    const QString upper = value.trimmed().toUpper();
    if (upper.isEmpty() || upper == u"ANSI")
        return 1252;
    if (upper == u"OEM")
        return 850;
    if (upper == u"UNICODE")
        return 1200;
    bool ok = false;
    const int number = upper.toInt(&ok);
    if (!ok || number <= 0)
        raiseDamaged(schemaFile, {}, QStringLiteral("CharacterSet non valido: ") + value);
    return number;
}

void readColumn(Schema& schema, int n, const QString& text, const QString& schemaFile)
{
    // Col2="Ragione sociale" Text Width 40
    static const QRegularExpression pattern(
        QString::fromUtf8(R"re(^\s*(?:"([^"]*)"|(\S+))\s*(\S+)?(?:\s+Width\s+(\d+))?\s*$)re"),
        QRegularExpression::CaseInsensitiveOption);
    // In the example above the captures are the name with its blank, Text and 40. Type and width
    // may be left out, and a missing width becomes 0.
    const auto match = pattern.match(text);
    // The limit on n comes before the resize below, so a huge column number cannot claim memory.
    if (!match.hasMatch() || n > TextTableReader::kMaxColumns)
        raiseDamaged(schemaFile, QStringLiteral("Col%1").arg(n),
                     QStringLiteral("colonna non valida: ") + text);
    // ColN lines can come in any order: Col3 first makes three entries, and the first two stay
    // empty until their own lines, a header or the F names fill them.
    if (size_t(n) > schema.columns.size())
        schema.columns.resize(size_t(n));
    TextColumn& column = schema.columns[size_t(n - 1)];
    column.name = match.captured(1).isEmpty() ? match.captured(2) : match.captured(1);
    column.type = match.captured(3);
    column.width = match.captured(4).toInt();
}

Schema readSchema(const QString& folder, const QString& dataName)
{
    Schema schema;
    const QString schemaFile = settings::fileInFolder(folder, QStringLiteral("schema.ini"));
    if (!QFileInfo(schemaFile).isFile())
        return schema;
    const settings::ProfileFile profile(schemaFile);
    for (const auto& [key, value] : profile.readSection(dataName)) {
        const QString k = key.trimmed().toLower();
        const QString v = value.trimmed();
        if (k == u"format") {
            const QString f = v.toLower();
            if (f == u"tabdelimited") {
                schema.separator = u'\t';
            } else if (f == u"csvdelimited") {
                schema.separator = u',';
            } else if (f == u"fixedlength") {
                schema.layout = Layout::Fixed;
            } else if (f.startsWith(u"delimited(") && f.endsWith(u')') && f.size() == 12) {
                // "delimited(" takes ten characters, so in "Delimited(;)" the separator is at
                // index 10 and the length is 12. It is taken from v because f is in lower case.
                schema.separator = v.at(10);
            } else {
                raiseDamaged(schemaFile, dataName, QStringLiteral("Format non valido: ") + v);
            }
        } else if (k == u"colnameheader") {
            // A value other than true, even an empty one, turns the header off.
            schema.header = v.compare(u"true", Qt::CaseInsensitive) == 0;
        } else if (k == u"characterset") {
            schema.codePage = codePageOf(v, schemaFile);
        } else if (k == u"datetimeformat") {
            schema.dateFormat = qtDateFormat(v);
        } else if (k == u"decimalsymbol" && !v.isEmpty()) {
            schema.decimal = v.at(0);
        } else if (k == u"textdelimiter") {
            if (v.compare(u"none", Qt::CaseInsensitive) == 0 || v.isEmpty())
                schema.quote.reset();
            else
                schema.quote = v.at(0);
        } else if (k.startsWith(u"col") && k.size() > 3) {
            bool ok = false;
            const int n = k.mid(3).toInt(&ok);
            if (ok && n > 0)
                readColumn(schema, n, v, schemaFile);
        }
    }
    // Checked after the loop because Format may follow the ColN lines. A gap in the numbering has
    // width 0 and is caught here too; splitFixed() relies on widths above 0.
    if (schema.layout == Layout::Fixed)
        for (size_t i = 0; i < schema.columns.size(); ++i)
            if (schema.columns[i].width <= 0)
                raiseDamaged(schemaFile, dataName,
                             QStringLiteral("colonna %1 senza Width").arg(i + 1));
    return schema;
}

}  // namespace

struct TextTableReader::State {
    QString path;
    Schema schema;
    // Starts as a copy of the schema's list and can grow, while splitFixed() goes on cutting by
    // the schema's own.
    std::vector<TextColumn> columns;
    QFile file;
    std::unique_ptr<internal::TextDecoder> decoder;
    QString buffer;  // decoded text not yet parsed
    // Index in buffer of the next character to parse; line is the number of the line it stands on.
    qsizetype at = 0;
    bool ended = false;
    int line = 1;
    std::optional<std::vector<QString>> pending;  // the first record, read to count columns
    int pendingLine = 0;

    [[noreturn]] void damaged(int where, const QString& what) const
    {
        raiseDamaged(path, place(where), what);
    }

    // Keeps at least two characters ahead when the file has them.
    bool fill()
    {
        // A chunk may decode to fewer than two characters, so this loops until there are enough or
        // the file ends. The parsed part is cut off first and at goes back to 0, so no other index
        // into buffer may be kept across a call.
        while (!ended && buffer.size() - at < 2) {
            buffer.remove(0, at);
            at = 0;
            const QByteArray chunk = file.read(1 << 16);
            if (chunk.isEmpty()) {
                ended = true;
                if (!decoder->finish())
                    damaged(line, QStringLiteral("carattere incompleto alla fine del file"));
                break;
            }
            const qsizetype before = buffer.size();
            if (!decoder->decode(chunk, buffer)) {
                // decoding runs ahead of parsing: count the lines up to the bad character
                qsizetype bad = buffer.indexOf(QChar::ReplacementCharacter, before);
                if (bad < 0)
                    bad = buffer.size();
                const auto skipped = QStringView(buffer).sliced(at, bad - at).count(u'\n');
                const int where = line + int(skipped);
                damaged(where, QStringLiteral("carattere non valido per la codifica"));
            }
        }
        return at < buffer.size();
    }

    // One record: its fields, or nothing at the end of the file.
    std::optional<std::vector<QString>> readRecord(int& startLine);
    std::vector<QString> splitFixed(const QString& text) const;
    QVariant typed(const TextColumn& column, const QString& text, int startLine) const;
};

std::optional<std::vector<QString>> TextTableReader::State::readRecord(int& startLine)
{
    while (true) {
        if (!fill())
            return std::nullopt;
        const QChar c = buffer[at];
        if (c != u'\n' && c != u'\r')
            break;
        ++at;  // blank lines hold no record
        if (c == u'\n')
            ++line;
    }
    // Errors about the record name its first line, since line moves on inside quoted fields.
    startLine = line;
    std::vector<QString> fields(1);
    qsizetype chars = 0;
    bool quoted = false;
    bool fieldStart = true;
    const bool delimited = schema.layout == Layout::Delimited;
    while (fill()) {
        const QChar c = buffer[at++];
        // Quotes, separators and line ends count too. The limit stops an unclosed quote from
        // pulling the rest of a large file into one field.
        if (++chars > kMaxRecordChars)
            damaged(startLine, QStringLiteral("record oltre la lunghezza massima"));
        if (c == u'\n')
            ++line;
        // Separators and line ends inside quotes are data. With the default schema, "a""b",c gives
        // the fields a"b and c.
        if (quoted) {
            if (c != *schema.quote) {
                fields.back() += c;
            } else if (fill() && buffer[at] == *schema.quote) {
                fields.back() += c;  // a doubled delimiter stands for itself
                ++at;
            } else {
                // fieldStart stays false, so text after the closing quote joins the same field:
                // "ab"c gives abc.
                quoted = false;
            }
            continue;
        }
        // A CR ends the record only when an LF follows; alone it is data. In the CR LF case, at is
        // left on the LF.
        if (c == u'\n' || (c == u'\r' && fill() && buffer[at] == u'\n'))
            break;
        // A quote opens only at the start of a field, so a"b keeps its quote. In the fixed layout
        // neither quotes nor separators are special, and the whole line lands in the first field
        // for splitFixed().
        if (delimited && fieldStart && schema.quote && c == *schema.quote) {
            quoted = true;
            fieldStart = false;
        } else if (delimited && c == schema.separator) {
            if (int(fields.size()) >= kMaxColumns)
                damaged(startLine, QStringLiteral("più di %1 campi").arg(kMaxColumns));
            fields.emplace_back();
            fieldStart = true;
        } else {
            fields.back() += c;
            fieldStart = false;
        }
    }
    if (quoted)
        damaged(startLine, QStringLiteral("virgolette non chiuse alla fine del file"));
    // After a bare LF this can also take the LF of an empty line that follows; blank lines are
    // skipped anyway, and line still counts it.
    if (at < buffer.size() && buffer[at] == u'\n') {
        ++at;  // the LF of a CR LF
        ++line;
    }
    if (!delimited)
        return splitFixed(fields.front());
    return fields;
}

std::vector<QString> TextTableReader::State::splitFixed(const QString& text) const
{
    std::vector<QString> fields;
    qsizetype from = 0;
    for (const TextColumn& column : schema.columns) {
        // Widths 5 and 3 cut "AB   12" into "AB" and "12". Past the end of a short line mid()
        // returns an empty text, and text beyond the last width is dropped.
        fields.push_back(text.mid(from, column.width).trimmed());
        from += column.width;
    }
    return fields;
}

QVariant TextTableReader::State::typed(const TextColumn& column, const QString& raw,
                                       int startLine) const
{
    const QString& text = raw;
    // An empty field is a null value whatever the column's type, text included.
    if (text.isEmpty())
        return {};
    const QString type = column.type.toLower();
    if (type.isEmpty() || type == u"text" || type == u"char" || type == u"memo"
        || type == u"longchar")
        return text;
    const auto bad = [&]() -> QVariant {
        raiseDamaged(
            path, place(startLine) + QStringLiteral(", colonna ") + column.name,
            QStringLiteral("valore non valido per il tipo %1: %2").arg(column.type, text));
    };
    const QString trimmed = text.trimmed();
    bool ok = false;
    if (type == u"byte" || type == u"short" || type == u"long" || type == u"integer") {
        // Parsed in 64 bits and then held to the range, so 40000 in a Short column is refused
        // instead of wrapped.
        const qlonglong value = trimmed.toLongLong(&ok);
        const qlonglong low = type == u"byte" ? 0 : type == u"short" ? -32768 : INT32_MIN;
        const qlonglong high = type == u"byte" ? 255 : type == u"short" ? 32767 : INT32_MAX;
        if (!ok || value < low || value > high)
            return bad();
        return value;
    }
    if (type == u"currency" || type == u"single" || type == u"double" || type == u"float"
        || type == u"decimal") {
        QString number = trimmed;
        if (schema.decimal != u'.')
            number.replace(schema.decimal, u'.');
        const double value = number.toDouble(&ok);
        if (!ok)
            return bad();
        return value;
    }
    if (type == u"bit") {
        const QString t = trimmed.toLower();
        if (t == u"1" || t == u"-1" || t == u"true" || t == u"vero")
            return true;
        if (t == u"0" || t == u"false" || t == u"falso")
            return false;
        return bad();
    }
    if (type == u"datetime" || type == u"date") {
        QDateTime read;
        if (!schema.dateFormat.isEmpty()) {
            read = QDateTime::fromString(trimmed, schema.dateFormat);
        } else {
            // fromString() has to match the whole text, so a value with a time fails the date-only
            // formats and goes on to the next.
            for (const char* format : {"dd/MM/yyyy", "dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm",
                                       "yyyy-MM-dd", "yyyy-MM-dd HH:mm:ss"}) {
                read = QDateTime::fromString(trimmed, QString::fromLatin1(format));
                if (read.isValid())
                    break;
            }
        }
        if (!read.isValid())
            return bad();
        // The date and clock time stay as written and are only marked as UTC, so no time zone
        // shifts them.
        return QDateTime(read.date(), read.time(), Qt::UTC);
    }
    raiseDamaged(path, QStringLiteral("colonna ") + column.name,
                 QStringLiteral("tipo sconosciuto: ") + column.type);
}

TextTableReader::TextTableReader(const QString& folder, const QString& fileName)
    : m_state(std::make_unique<State>())
{
    State& s = *m_state;
    // the name is a file of the folder, never a path out of it
    if (fileName.isEmpty() || fileName.contains(u'/') || fileName.contains(u'\\')
        || fileName == u"." || fileName == u"..")
        raiseDamaged(QDir(folder).filePath(fileName), {},
                     QStringLiteral("nome di file non valido"));
    s.path = settings::fileInFolder(folder, fileName);
    if (!QFileInfo(s.path).isFile())
        internal::raiseMissing(QDir(folder).filePath(fileName));
    // Comes before the decoder and the header, because the code page, layout and quote it gives
    // govern how the first record is read.
    s.schema = readSchema(folder, QFileInfo(s.path).fileName());
    s.decoder = internal::TextDecoder::forCodePage(s.schema.codePage);
    if (!s.decoder)
        raiseDamaged(s.path, {},
                     QStringLiteral("CharacterSet %1 non gestito").arg(s.schema.codePage));
    s.file.setFileName(s.path);
    if (!s.file.open(QIODevice::ReadOnly))
        raiseDamaged(s.path, {}, s.file.errorString());
    s.columns = s.schema.columns;
    if (s.schema.header) {  // a fixed-width file's header is cut by the widths too
        int line = 0;
        const auto names = s.readRecord(line);
        // Names from ColN lines win over the header, and header fields beyond them become untyped
        // columns. With Col1 named Codice and the header A,B the columns are Codice and B.
        for (size_t i = 0; names && i < names->size(); ++i) {
            if (i >= s.columns.size())
                s.columns.push_back({(*names)[i].trimmed(), {}, 0});
            else if (s.columns[i].name.isEmpty())
                s.columns[i].name = (*names)[i].trimmed();
        }
    }
    if (s.columns.empty()) {
        // The first record is data here, so once its fields are counted it waits in pending for
        // nextRow().
        s.pending = s.readRecord(s.pendingLine);
        for (size_t i = 0; s.pending && i < s.pending->size(); ++i)
            s.columns.push_back({});
    }
    for (size_t i = 0; i < s.columns.size(); ++i)
        if (s.columns[i].name.isEmpty())
            s.columns[i].name = QStringLiteral("F%1").arg(i + 1);
}

// Defined where State is complete, which the unique_ptr needs to delete it.
TextTableReader::~TextTableReader() = default;

// The list can grow during nextRow(), so its size and references to its elements hold only until
// the next call.
const std::vector<TextColumn>& TextTableReader::columns() const
{
    return m_state->columns;
}

bool TextTableReader::nextRow(TextRow& row)
{
    State& s = *m_state;
    int line = s.pendingLine;
    // exchange() empties pending, so that record is handed out once; otherwise readRecord() sets
    // line itself.
    const auto fields = s.pending ? std::exchange(s.pending, std::nullopt) : s.readRecord(line);
    if (!fields)
        return false;
    // without a header or ColN lines the first record sets the columns
    for (size_t i = s.columns.size(); i < fields->size(); ++i)
        s.columns.push_back({QStringLiteral("F%1").arg(i + 1), {}, 0});
    row.line = line;
    // A record shorter than the columns leaves nulls at the end. A longer one has just added its F
    // columns, so values[i] and columns[i] stay in range.
    row.values.assign(s.columns.size(), QVariant());
    for (size_t i = 0; i < fields->size(); ++i)
        row.values[i] = s.typed(s.columns[i], (*fields)[i], line);
    return true;
}

}  // namespace ordivo::sheet
