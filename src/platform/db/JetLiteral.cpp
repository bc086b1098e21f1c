// Literals in the engine's own notation: dates month first, numbers with a point.
#include "platform/db/JetLiteral.h"

#include "platform/db/internal/sql/JetFunctions.h"

namespace ordivo::db {

// Gives the inside of a literal without its delimiters: with a single quote, L'Aquila becomes
// L''Aquila.
QString jetTextBody(const QString& text, QChar quote) {
    QString doubled = text;
    return doubled.replace(quote, QString(2, quote));
}

QString jetText(const QString& text) { return '\'' + jetTextBody(text, '\'') + '\''; }

// The quoted # signs are copied as they stand; 5 March 2024 gives #03/05/2024#.
QString jetDate(const QDate& date) { return date.toString(QStringLiteral("'#'MM/dd/yyyy'#'")); }

// Midnight is written as a date alone; fractions of a second are dropped.
QString jetDate(const QDateTime& moment) {
    if (moment.time() == QTime(0, 0)) return jetDate(moment.date());
    return moment.toString(QStringLiteral("'#'MM/dd/yyyy HH:mm:ss'#'"));
}

// 17 significant digits let a double read back unchanged, at the price of longer text: 0.1 gives
// 0.10000000000000001.
QString jetNumber(double value) { return QString::number(value, 'g', 17); }

QString jetLiteral(const QVariant& value) {
    // Tested before the type, since a typed null would otherwise convert to a value such as 0.
    if (value.isNull()) return QStringLiteral("Null");
    switch (value.typeId()) {
    case QMetaType::Bool: return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::UInt:
    case QMetaType::ULongLong: case QMetaType::Short: case QMetaType::UShort:
        return QString::number(value.toLongLong());
    case QMetaType::Double: case QMetaType::Float: return jetNumber(value.toDouble());
    case QMetaType::QDate: return jetDate(value.toDate());
    case QMetaType::QDateTime: return jetDate(value.toDateTime());
    default: return jetText(value.toString());
    }
}

namespace {

JetPlace placeOf(QChar delimiter) {
    if (delimiter == u'\'') return JetPlace::SingleQuoted;
    if (delimiter == u'"') return JetPlace::DoubleQuoted;
    if (delimiter == u'[') return JetPlace::Bracketed;
    return JetPlace::Outside;
}

// The first match in list order wins, not the longest: with %1 listed before %10, the text %10
// matches %1 and leaves a 0 behind. Empty holders are skipped because they would match everywhere.
int holderAt(const QString& text, qsizetype pos, const QStringList& holders) {
    for (int i = 0; i < holders.size(); ++i)
        if (!holders[i].isEmpty() && QStringView(text).mid(pos).startsWith(holders[i])) return i;
    return -1;
}

// Walks the text as the tokenizer reads it: quotes doubled inside a literal stay inside it.
class HolderScan {
public:
    HolderScan(const QString& text, const QStringList& holders) : m_text(text), m_holders(holders) {}

    QString run(const std::function<std::optional<JetReplacement>(int, JetSpot)>& with) {
        while (m_pos < m_text.size()) {
            const int holder = holderAt(m_text, m_pos, m_holders);
            // A holder the callback declines is copied one character at a time, so a match may
            // still begin inside it.
            if (holder < 0 || !replace(holder, with)) step();
        }
        return m_out;
    }

private:
    bool replace(int holder, const std::function<std::optional<JetReplacement>(int, JetSpot)>& with) {
        const qsizetype after = m_pos + m_holders[holder].size();
        const bool quoted = m_delimiter == u'\'' || m_delimiter == u'"';
        // True when the holder fills its literal: the opening quote is the last character written
        // and a closing quote follows that is not the first of a doubled pair. '@a' qualifies;
        // 'x@a' and '@a''b' do not.
        const bool whole = quoted && m_literalStart == m_out.size() - 1 && after < m_text.size() &&
                           m_text.at(after) == m_delimiter &&
                           (after + 1 >= m_text.size() || m_text.at(after + 1) != m_delimiter);
        const std::optional<JetReplacement> r = with(holder, {placeOf(m_delimiter), whole});
        if (!r) return false;
        m_pos = after;
        if (!r->replacesLiteral || !whole) {
            // The replacement goes out unscanned and leaves the delimiter state alone, so the
            // callback must escape it for the place it was told, as jetTextBody does for quotes.
            m_out += r->text;
            return true;
        }
        // Both quotes go with the holder: '@d' replaced by #03/05/2024# leaves no quotes around
        // the date.
        m_out.chop(1);  // the opening quote
        m_out += r->text;
        m_delimiter = QChar();
        ++m_pos;  // the closing quote
        return true;
    }

    void step() {
        const QChar c = m_text.at(m_pos++);
        m_out += c;
        if (m_delimiter.isNull()) {
            if (c == u'\'' || c == u'"' || c == u'[') {
                m_delimiter = c;
                m_literalStart = m_out.size() - 1;
            }
        } else if (m_delimiter == u'[') {
            if (c == u']') m_delimiter = QChar();
        } else if (c == m_delimiter) {
            // A doubled quote is consumed as a pair; taken singly, its first half would end the
            // literal and the rest would be read as outside it.
            if (m_pos < m_text.size() && m_text.at(m_pos) == m_delimiter) m_out += m_text.at(m_pos++);
            else m_delimiter = QChar();
        }
    }

    // Held by reference, so both arguments must outlive the scan.
    const QString& m_text;
    const QStringList& m_holders;
    QString m_out;
    qsizetype m_pos = 0;
    QChar m_delimiter;             // the literal or name being read; null outside
    qsizetype m_literalStart = -1;  // where its opening character went in m_out
};

}  // namespace

QString jetReplaceHolders(
    const QString& text, const QStringList& holders,
    const std::function<std::optional<JetReplacement>(int holder, JetSpot spot)>& with) {
    return HolderScan(text, holders).run(with);
}

bool jetLikeMatches(const QString& text, const QString& pattern) {
    return internal::sql::jetLike(text, pattern);
}

QString jetLikeLiteral(const QString& text) {
    QString literal;
    for (const QChar c : text) {
        // Brackets make a wildcard stand for itself: 5*[a] becomes 5[*][[]a]. Quotes are not
        // doubled here, so the result still needs jetText to become a literal.
        if (c == u'*' || c == u'?' || c == u'#' || c == u'[')
            literal += u'[' + QString(c) + u']';
        else
            literal += c;
    }
    return literal;
}

}  // namespace ordivo::db
