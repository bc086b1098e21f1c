// The mdbtools programs run with argument lists (never a shell), their output read as UTF-8:
// dates always with four-digit years, binary as hex, line breaks inside quoted values kept.
#include "platform/mdb/JetFile.h"

#include "platform/mdb/internal/Csv.h"

#include "platform/db/Error.h"
#include "platform/db/Transaction.h"
#include "platform/process/ProgramWait.h"

#include <QFile>
#include <QtEndian>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <utility>

namespace ordivo::mdb {

using internal::CsvCell;
using internal::CsvReader;
using internal::CsvRow;
using internal::parseCsv;

namespace {

// Each wait gets the whole limit afresh. For run() that covers the program's entire work, for
// stream() only the time until more output comes, so a long export may take longer in total.
constexpr int kTimeoutMs = 120000;
// Passed for both dates and date-times, so every moment arrives in the one 19-character shape that
// momentOf() checks. kMomentQt below spells the same shape for Qt; the two and momentOf() have to
// change together.
constexpr const char* kMoment = "%Y-%m-%d %H:%M:%S";
const QString kMomentQt = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// Every refusal of a file ends here, so callers see one error code whatever went wrong. It never
// returns, which is why the code after a call to it can rely on the condition just checked.
[[noreturn]] void unreadable(const QString& path, const QString& table, const QString& why) {
    QString text = QString("Impossibile leggere il file '%1'").arg(path);
    if (!table.isEmpty()) text += QString(", tabella '%1'").arg(table);
    throw db::Error(db::err::UnrecognizedFormat, text + ": " + why);
}

// A table name goes into the copy's statements between brackets: one that could close them,
// or that is empty or holds control characters, is refused.
bool acceptableName(const QString& name) {
    // Trimming serves only the emptiness test: a name with spaces around it passes and is used as
    // it stands. Field names go through the same check in table().
    if (name.trimmed().isEmpty() || name.size() > 64) return false;
    for (QChar c : name)
        if (c == ']' || c == '[' || c.category() == QChar::Other_Control) return false;
    return true;
}

// Turns a column type as the access schema prints it into a field. An unknown type is not refused:
// it becomes Memo, and its values are then read as text.
db::Field fieldOf(const QString& name, const QString& declared) {
    db::Field f;
    f.name = name;
    // "Text (50)" splits into "Text" and 50. "Long Integer" has no parentheses, does not match,
    // and stays whole with size 0.
    static const QRegularExpression sized(QStringLiteral("^(.*?)\\s*\\((\\d+)\\)$"));
    QString type = declared.trimmed();
    int size = 0;
    if (const auto m = sized.match(type); m.hasMatch()) {
        type = m.captured(1);
        size = m.captured(2).toInt();
    }
    const QString t = type.toLower();
    if (t == "boolean") f.type = db::FieldType::Boolean;
    else if (t == "byte") f.type = db::FieldType::Byte;
    else if (t == "integer") f.type = db::FieldType::Integer;
    else if (t == "long integer") f.type = db::FieldType::Long;
    else if (t == "currency") f.type = db::FieldType::Currency;
    else if (t == "single") f.type = db::FieldType::Single;
    else if (t == "double" || t == "numeric") f.type = db::FieldType::Double;
    else if (t == "datetime") f.type = db::FieldType::Date;
    else if (t == "binary") f.type = db::FieldType::Binary;
    else if (t == "ole") f.type = db::FieldType::LongBinary;
    else if (t == "text") f.type = db::FieldType::Text;
    else f.type = db::FieldType::Memo;  // memo, hyperlink, replication id and the unknown
    // A missing, zero or out-of-range size falls back to 255: "Text (50)" keeps 50, a bare "Text"
    // gets 255.
    if (f.type == db::FieldType::Text) f.size = size > 0 && size <= 255 ? size : 255;
    if (f.type == db::FieldType::Binary) f.size = size > 0 && size <= 510 ? size : 255;
    // valueInto() tells an empty text from Null, so the text fields must be able to hold one.
    f.allowZeroLength = f.type == db::FieldType::Text || f.type == db::FieldType::Memo;
    return f;
}

// Clears ok on a bad character but never sets it, so one flag can gather the result of several
// calls. The number returned means nothing once ok is false.
int digits(const char* p, int n, bool* ok) {
    int value = 0;
    for (int i = 0; i < n; ++i) {
        if (p[i] < '0' || p[i] > '9') *ok = false;
        value = value * 10 + (p[i] - '0');
    }
    return value;
}

// "yyyy-mm-dd hh:mm:ss" as we ask mdb-export for it; read by hand, as a wall-clock moment
// (no time zone can shift it or find it in a daylight-saving gap).
QDateTime momentOf(const QByteArray& text, bool* ok) {
    // The length is tested first: the separator tests and the fixed offsets below would otherwise
    // read past the end of a shorter text.
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' ||
        text[13] != ':' || text[16] != ':') {
        *ok = false;
        return {};
    }
    const char* p = text.constData();
    const QDate day(digits(p, 4, ok), digits(p + 5, 2, ok), digits(p + 8, 2, ok));
    const QTime clock(digits(p + 11, 2, ok), digits(p + 14, 2, ok), digits(p + 17, 2, ok));
    // Catches texts of the right shape that name no real moment, such as 30 February or hour 24.
    if (!day.isValid() || !clock.isValid()) *ok = false;
    return *ok ? QDateTime(day, clock, Qt::UTC) : QDateTime();
}

// Bad always ends the reading of a table; Unrendered ends it only when readRows() was given no
// function to tell.
enum class Cell { Ok, Bad, Unrendered };

// Into out, the row's slot for the field, in place: a column keeps its type from row to row, so
// no QVariant is made, moved or destroyed for most values.
Cell valueInto(const db::Field& f, const CsvCell& v, QVariant& out) {
    // Only a bare empty value is Null. A quoted empty one goes on to the switch, where it makes an
    // empty text for a text field but fails as a number or a date.
    if (!v.quoted && v.bytes.isEmpty()) {
        out.clear();
        return Cell::Ok;
    }
    bool ok = true;
    switch (f.type) {
    // Whatever is not exactly "0" counts as true, so a Boolean is never reported Bad.
    case db::FieldType::Boolean: out.setValue(v.bytes != "0"); break;
    case db::FieldType::Byte: case db::FieldType::Integer: case db::FieldType::Long:
        // All whole-number types travel as 64-bit values; the narrower range of Byte or Integer is
        // not tested here.
        out.setValue(v.bytes.toLongLong(&ok));
        break;
    case db::FieldType::Currency: case db::FieldType::Single: case db::FieldType::Double:
        out.setValue(v.bytes.toDouble(&ok));
        break;
    case db::FieldType::Date:
        // Must come before momentOf(), which would find day 00 invalid and report the value as
        // Bad. Only the start is compared because a time follows the date.
        if (v.bytes.startsWith(kUnrenderedDate)) {
            out.clear();
            return Cell::Unrendered;
        }
        out.setValue(momentOf(v.bytes, &ok));
        break;
    case db::FieldType::Binary: case db::FieldType::LongBinary: {
        // fromHex() skips characters that are not hex digits instead of failing, so the length is
        // compared afterwards: "4Fzz" gives one byte, 2 against 4 characters, and is Bad. An odd
        // number of digits fails the same way.
        QByteArray bytes = QByteArray::fromHex(v.bytes);
        ok = bytes.size() * 2 == v.bytes.size();
        out.setValue(std::move(bytes));
        break;
    }
    default: out.setValue(QString::fromUtf8(v.bytes));
    }
    return ok ? Cell::Ok : Cell::Bad;
}

// Starts from the program's own environment, so that everything else the tools may need from it
// stays, and overrides just the two variables their output depends on.
QProcessEnvironment toolEnvironment() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LC_ALL", "C.UTF-8");  // numbers with a point, names in UTF-8
    env.insert("TZ", "UTC");          // dates as stored, never moved by a zone
    return env;
}

}  // namespace

// A file that cannot be opened or is shorter than 20 bytes is simply not Jet; TransferFile::open()
// then tries it as a database of our own.
bool isJetFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray head = file.read(20);
    return head.size() == 20 &&
           (head.mid(4, 15) == "Standard Jet DB" || head.mid(4, 15) == "Standard ACE DB");
}

JetFile::JetFile(QString path) : m_path(std::move(path)) {}

// Holds the program's whole output in memory, which suits listings, schemas and counts. The rows
// of a table go through stream() instead.
QByteArray JetFile::run(const QString& program, const QStringList& arguments,
                        const QString& table) const {
    const QString exe = QStandardPaths::findExecutable(program);
    if (exe.isEmpty()) unreadable(m_path, table, program + " non è installato");
    QProcess process;
    process.setProcessEnvironment(toolEnvironment());
    process.start(exe, arguments);
    if (!wait(process, false, program, table)) {
        process.kill();
        process.waitForFinished();
        unreadable(m_path, table, program + " non ha risposto");
    }
    // Checked before the output is handed back, so a listing cut short by an error is never parsed
    // as if it were complete.
    refuseOnFailure(process, program, table);
    return process.readAllStandardOutput();
}

// Reduces three outcomes to two: a stop asked for by keepGoing leaves as an exception from
// cancel(), so callers deal only with done or not done.
bool JetFile::wait(QProcess& process, bool output, const QString& program,
                   const QString& table) const {
    const process::Waited waited =
        process::waitOnProgram(process, output, kTimeoutMs, m_keepGoing);
    if (waited == process::Waited::Stopped) cancel(process, program, table);
    return waited == process::Waited::Done;
}

void JetFile::cancel(QProcess& process, const QString& program, const QString& table) const {
    process.kill();
    process.waitForFinished();
    // The three values are filled in by a single arg() call, so a "%2" inside the path is left as
    // it is.
    throw db::Error(db::err::Cancelled,
                    QString("Lettura del file '%1' interrotta (%2%3).")
                        .arg(m_path, program,
                             table.isEmpty() ? QString() : ", tabella '" + table + "'"));
}

// mdbtools says nothing on standard error for a sound file; on a damaged one it often goes on
// and exits 0 with what it could read, so its error text counts as the exit code does.
void JetFile::refuseOnFailure(QProcess& process, const QString& program,
                              const QString& table) const {
    // The error text is read once and serves both as a sign of failure and as the reason shown, of
    // which only the first line is kept.
    const QString why = QString::fromUtf8(process.readAllStandardError()).trimmed();
    const bool failed = process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0;
    if (failed || !why.isEmpty())
        unreadable(m_path, table, why.isEmpty() ? program + " non riesce a leggerlo"
                                                : why.section('\n', 0, 0));
}

// Alternates between handing over what has arrived and waiting for more. The exit is judged only
// at the end, so chunk may already have received data from a program that then turns out to have
// failed; the caller has to be able to discard it.
void JetFile::stream(const QString& program, const QStringList& arguments,
                     const QString& table,
                     const std::function<bool(QByteArrayView chunk)>& chunk) const {
    const QString exe = QStandardPaths::findExecutable(program);
    if (exe.isEmpty()) unreadable(m_path, table, program + " non è installato");
    QProcess process;
    process.setProcessEnvironment(toolEnvironment());
    process.start(exe, arguments);
    if (!process.waitForStarted(kTimeoutMs)) unreadable(m_path, table, program + " non parte");
    for (;;) {
        // Output is looked for before the state: a program that has already ended may have left
        // bytes unread, and the loop may end only once those are handed over.
        if (process.bytesAvailable() == 0) {
            if (process.state() == QProcess::NotRunning) break;
            // The wait can also come back false because the program ended without further output.
            // Only one still running has passed the limit; otherwise the next turn drains what is
            // left and leaves the loop.
            if (!wait(process, true, program, table) && process.state() != QProcess::NotRunning) {
                process.kill();
                process.waitForFinished();
                unreadable(m_path, table, program + " non ha risposto");
            }
            continue;
        }
        bool more = true;
        try {
            // The chunk views a temporary array and is valid only during this call.
            more = chunk(process.readAllStandardOutput());
        } catch (...) {
            // A row refused: the program is stopped before the error goes on.
            process.kill();
            process.waitForFinished();
            throw;
        }
        // Asked after each piece as well, since a program that always has output ready would never
        // reach wait(), where keepGoing is otherwise asked.
        if (more && m_keepGoing && !m_keepGoing()) cancel(process, program, table);
        // The reader has enough. The exit is not judged here, because a program killed on purpose
        // would look like a failed one.
        if (!more) {
            process.kill();
            process.waitForFinished();
            return;
        }
    }
    process.waitForFinished();
    refuseOnFailure(process, program, table);
}

// Nothing is cached: tableNames(), created() and lastCounter() each run the export again. They
// read its columns by position: 0 the Id, 2 the name, 3 the type ("1" for a table), 4 the creation
// moment, 7 the flags.
QString JetFile::catalogue() const {
    return QString::fromUtf8(
        run("mdb-export", {"-D", kMoment, "-T", kMoment, "-b", "hex", m_path, "MSysObjects"}));
}

QString JetFile::version() const {
    return QString::fromUtf8(run("mdb-ver", {m_path})).trimmed();
}

// Joins two sources: mdb-tables gives the names and their order, the catalogue tells which of them
// to leave out.
QStringList JetFile::tableNames() const {
    QStringList all;
    for (const QString& line : QString::fromUtf8(run("mdb-tables", {"-1", "-S", m_path}))
                                   .split('\n', Qt::SkipEmptyParts))
        all << line;
    // Every Jet file lists its catalogue among its own tables: none listed, or a catalogue
    // that cannot be read, is a damaged file, never an empty one.
    if (all.isEmpty()) unreadable(m_path, {}, "nessuna tabella nel catalogo");
    // The catalogue's flags say which tables are the engine's own.
    QHash<QString, qint64> flags;
    const std::vector<CsvRow> rows = parseCsv(catalogue());
    // Row 0 holds the column names. Rows too short to have flags are passed over.
    for (size_t i = 1; i < rows.size(); ++i)
        if (rows[i].size() > 7 && rows[i][3].text == "1")
            flags.insert(rows[i][2].text, rows[i][7].text.toLongLong());
    if (flags.isEmpty()) unreadable(m_path, "MSysObjects", "catalogo vuoto");
    QStringList names;
    for (const QString& name : all) {
        // The flags may be printed as a negative number: -2147483648 widened to 64 bits still has
        // bit 0x80000000, so the mask finds it. Flags of 2 also mark a system table, 0 a data
        // table. A name missing from the catalogue is judged by its prefix alone.
        const bool system = flags.contains(name) ? (flags.value(name) & kSystemTableMask) != 0
                                                 : name.startsWith("MSys", Qt::CaseInsensitive);
        if (!system) names << name;
    }
    return names;
}

// The first table listed, system tables included, stands for the whole file: its catalogue row
// gives the moment. A moment that cannot be parsed is treated as absent, not as an error.
std::optional<QDateTime> JetFile::created() const {
    try {
        const std::vector<CsvRow> rows = parseCsv(catalogue());
        const QString first = QString::fromUtf8(run("mdb-tables", {"-1", "-S", m_path}))
                                  .section('\n', 0, 0);
        for (size_t i = 1; i < rows.size(); ++i) {
            if (rows[i].size() > 4 && rows[i][3].text == "1" && rows[i][2].text == first) {
                const QDateTime moment = QDateTime::fromString(rows[i][4].text, kMomentQt);
                if (moment.isValid()) return moment;
            }
        }
    } catch (const db::Error&) {
        // no catalogue to read: no moment
    }
    return std::nullopt;
}

// Builds the description from two runs of mdb-schema: the access form for names, types and sizes,
// then the mysql form for the counter and the indexes. The name is checked first, before it
// reaches any program.
JetTable JetFile::table(const QString& name) const {
    if (!acceptableName(name)) unreadable(m_path, name, "nome di tabella non valido");
    JetTable t;
    t.name = name;
    const QString schema = QString::fromUtf8(run(
        "mdb-schema", {"-T", name, "--no-indexes", "--no-relations", m_path, "access"}, name));
    // From "[Nome] Text (50) NOT NULL," this captures "Nome" and "Text (50)". The type is matched
    // lazily so that NOT NULL and the comma stay out of it, as fieldOf() expects the size at the
    // very end.
    static const QRegularExpression column(QStringLiteral("^\\s*\\[([^\\]]+)\\]\\s+(.+?)"
                                                          "(\\s+NOT NULL)?,?\\s*$"));
    // Only lines between CREATE TABLE and the closing ");" can be columns; a bracketed name
    // elsewhere in the output is ignored.
    bool inside = false;
    for (const QString& line : schema.split('\n')) {
        if (line.trimmed().startsWith("CREATE TABLE")) inside = true;
        else if (line.trimmed().startsWith(");")) inside = false;
        else if (const auto m = column.match(line); inside && m.hasMatch()) {
            if (!acceptableName(m.captured(1)))
                unreadable(m_path, name, "nome di campo non valido");
            t.fields.push_back(fieldOf(m.captured(1), m.captured(2)));
        }
    }
    if (t.fields.empty()) unreadable(m_path, name, "struttura non leggibile");
    // The access form tells neither counters nor indexes; the mysql form tells both, with the
    // file's own names in their case.
    const QString server = QString::fromUtf8(
        run("mdb-schema", {"-T", name, "--indexes", "--no-relations", m_path, "mysql"}, name));
    static const QRegularExpression serial(
        QStringLiteral("^\\s*`([^`]+)`\\s+int not null auto_increment"));
    static const QRegularExpression index(QStringLiteral(
        "^ALTER TABLE `[^`]+` ADD (PRIMARY KEY|UNIQUE INDEX `([^`]+)`|INDEX `([^`]+)`) "
        "\\((.+)\\);\\s*$"));
    static const QRegularExpression key(QStringLiteral("`([^`]+)`( DESC)?"));
    for (const QString& line : server.split('\n')) {
        if (const auto m = serial.match(line); m.hasMatch()) {
            // The name only has to match apart from case, and a field becomes a counter only if
            // the access form gave it as Long.
            for (db::Field& f : t.fields)
                if (f.name.compare(m.captured(1), Qt::CaseInsensitive) == 0)
                    f.autoIncrement = f.type == db::FieldType::Long;
        } else if (const auto ix = index.match(line); ix.hasMatch()) {
            // For "ADD UNIQUE INDEX `Codice` (`Cod`, `Anno` DESC)" this makes a unique index named
            // Codice, not primary and not required, with Cod unmarked and Anno marked as DESC.
            db::Index made;
            made.primary = ix.captured(1) == "PRIMARY KEY";
            made.unique = made.primary || ix.captured(1).startsWith("UNIQUE");
            made.required = made.primary;
            // Captures 2 and 3 belong to alternatives of the pattern, so at most one is filled and
            // joining them gives the name. A primary key has neither and takes the fixed name.
            made.name = made.primary ? QStringLiteral("PrimaryKey")
                                     : ix.captured(2) + ix.captured(3);
            for (auto k = key.globalMatch(ix.captured(4)); k.hasNext();) {
                const auto f = k.next();
                made.fields.push_back({f.captured(1), !f.captured(2).isEmpty()});
            }
            if (!made.fields.empty()) t.indexes.push_back(made);
        }
    }
    // Done last and only for a table with a counter, because it runs several more programs. No
    // number found is no error: lastCounter stays empty.
    for (const db::Field& f : t.fields)
        if (f.autoIncrement) t.lastCounter = lastCounter(name);
    return t;
}

// No mdbtools program tells a counter: the table's definition page keeps it in its header,
// after the row count, and the catalogue's Id names that page. The page is taken only when it
// is a definition page whose row count is the table's.
std::optional<qint64> JetFile::lastCounter(const QString& table) const {
    try {
        // Zero means not found. The mask below keeps the low 24 bits of the Id: 0x0100002A gives
        // page 42, which with 4096-byte pages starts at byte 172032.
        qint64 page = 0;
        const std::vector<CsvRow> rows = parseCsv(catalogue());
        for (size_t i = 1; i < rows.size(); ++i)
            if (rows[i].size() > 3 && rows[i][3].text == "1" && rows[i][2].text == table)
                page = rows[i][0].text.toLongLong() & 0x00FFFFFF;
        if (page <= 0) return std::nullopt;
        const bool jet3 = version() == QLatin1String("JET3");
        const qint64 pageSize = jet3 ? 2048 : 4096;
        // Where the row count lies within the page; the counter follows it four bytes later. The
        // page size and this offset depend on the format and have to be chosen together.
        const int rowsAt = jet3 ? 12 : 16;
        QFile file(m_path);
        if (!file.open(QIODevice::ReadOnly) || !file.seek(page * pageSize))
            return std::nullopt;
        // Reads just far enough to take in both 4-byte numbers: 24 bytes for the newer layout, 20
        // for JET3. A shorter read means the page lies beyond the end of the file.
        const QByteArray head = file.read(rowsAt + 8);
        if (head.size() != rowsAt + 8 || head[0] != 0x02 || head[1] != 0x01)
            return std::nullopt;
        const auto at = [&head](int offset) {
            // Goes through raw bytes, so neither the alignment of the offset nor the machine's
            // byte order matters.
            return qFromLittleEndian<qint32>(head.constData() + offset);
        };
        if (at(rowsAt) != rowCount(table)) return std::nullopt;
        return at(rowsAt + 4);
    } catch (const db::Error&) {
        return std::nullopt;  // no catalogue to read: the rows alone tell
    }
}

// The whole output must be one number; empty or other text leaves ok false and is refused instead
// of counting as zero rows.
qint64 JetFile::rowCount(const QString& table) const {
    bool ok = false;
    const qint64 n = QString::fromUtf8(run("mdb-count", {m_path, table}, table)).trimmed()
                         .toLongLong(&ok);
    if (!ok || n < 0) unreadable(m_path, table, "numero di righe non leggibile");
    return n;
}

// The bytes run from stream() into CsvReader, which calls back here for each complete row;
// valueInto() types the cells and row receives them. An exception from row passes back through
// stream(), which stops the program first.
void JetFile::readRows(const JetTable& table,
                       const std::function<bool(const QVariantList& values)>& row,
                       const std::function<void(int field)>& unrendered) const {
    const size_t width = table.fields.size();
    // The header takes the count to 0 and the first data row to 1, so the numbers in the messages
    // count data rows.
    qint64 line = -1;  // the header first
    // One list serves all rows and is overwritten by the next; row has to copy whatever it wants
    // to keep.
    QVariantList values(static_cast<qsizetype>(width));
    CsvReader reader([&](std::span<CsvCell> cells) {
        if (++line == 0) {
            if (cells.size() != width)
                unreadable(m_path, table.name, "intestazione delle colonne non valida");
            return true;
        }
        if (cells.size() != width)
            unreadable(m_path, table.name, QString("riga %1 non valida").arg(line));
        for (size_t c = 0; c < width; ++c) {
            const Cell state = valueInto(table.fields[c], cells[c], values[qsizetype(c)]);
            if (state == Cell::Unrendered && unrendered) unrendered(int(c));
            else if (state != Cell::Ok)
                unreadable(m_path, table.name, QString("riga %1, campo '%2' non valido")
                                                   .arg(line).arg(table.fields[c].name));
        }
        return row(values);
    });
    bool stopped = false;
    // When a row is refused, feed() returns false and the lambda notes it in stopped while ending
    // the stream. An early stop is a normal end, so the completeness checks below are skipped.
    stream("mdb-export", {"-D", kMoment, "-T", kMoment, "-b", "hex", m_path, table.name},
           table.name, [&](QByteArrayView chunk) { return !(stopped = !reader.feed(chunk)); });
    if (stopped) return;
    // finish() first hands over a last row that lacks its line break, so row may see it before the
    // error is raised.
    if (!reader.finish()) unreadable(m_path, table.name, "dati interrotti");
    // No output at all passes finish(), as nothing was left open; only the untouched count shows
    // that even the header was missing.
    if (line < 0) unreadable(m_path, table.name, "intestazione delle colonne non valida");
}

namespace {

// Carries over the fields and the rows; the indexes and the last counter that table() found are
// not passed on to the copy.
void copyTable(const JetFile& jet, db::Database& copy, const QString& name) {
    const JetTable t = jet.table(name);
    copy.createTable({t.name, t.fields, {}, {}});
    QStringList columns, marks;
    for (const db::Field& f : t.fields) {
        columns << '[' + f.name + ']';
        marks << "?";
    }
    // For a table T with fields A and B: INSERT INTO [T] ([A],[B]) VALUES (?,?). The names can
    // stand in brackets because table() refused any holding one; the values are bound in field
    // order.
    const QString insert = "INSERT INTO [" + t.name + "] (" + columns.join(',') + ") VALUES (" +
                           marks.join(',') + ")";
    int riga = 0;
    // No function for unrendered dates is given, so a single one of them refuses the whole file
    // instead of becoming Null.
    jet.readRows(t, [&](const QVariantList& values) {
        ++riga;
        try {
            copy.execute(insert, db::ExecuteMode::FailOnError, values);
        } catch (const db::Error& e) {
            // A value the field cannot hold (a text longer than its size): say where.
            unreadable(jet.path(), t.name,
                       QString("riga %1: %2").arg(riga).arg(QString::fromUtf8(e.what())));
        }
        return true;
    });
}

}  // namespace

TransferFile TransferFile::open(const QString& path) {
    // Tested first because isJetFile() answers false for a missing file too, which would then be
    // tried as a database.
    if (!QFileInfo(path).isFile())
        throw db::Error(db::err::FileNotFound,
                        QString("Impossibile trovare il file '%1'.").arg(path));
    TransferFile file;
    if (!isJetFile(path)) {
        db::OpenOptions options;
        options.readOnly = true;
        options.outsideFile = true;
        file.m_db = std::make_shared<db::Database>(db::Database::open(path, options));
        return file;
    }
    const JetFile jet(path);
    // Shared, so copies of the TransferFile keep the folder in place until the last of them is
    // gone.
    file.m_copyFolder = std::make_shared<QTemporaryDir>();
    if (!file.m_copyFolder->isValid())
        unreadable(path, {}, "cartella temporanea non disponibile");
    const QString copyPath = file.m_copyFolder->filePath("copia.ovy");
    {
        // The inner scope closes the transaction and the writable database before the same file is
        // opened again read only.
        db::Database copy = db::Database::create(copyPath);
        db::Transaction tx(copy);
        for (const QString& name : jet.tableNames()) copyTable(jet, copy, name);
        if (const auto moment = jet.created())
            copy.setProperty("", "", {db::Database::kCreatedProperty, db::FieldType::Date,
                                      *moment});
        // Reached only when every table and the creation moment are in. Any error before it leaves
        // open() by exception, so no half-filled copy is ever returned.
        tx.commit();
    }
    db::OpenOptions options;
    options.readOnly = true;
    options.outsideFile = true;
    file.m_db = std::make_shared<db::Database>(db::Database::open(copyPath, options));
    return file;
}

}  // namespace ordivo::mdb
