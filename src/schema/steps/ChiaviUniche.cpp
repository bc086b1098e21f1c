// Repeated keys are found by walking the table in its stored order, so the row kept of each key
// is the one stored first on either engine, and keys are compared as the archive compares text
// (without regard to case).
#include "schema/steps/ChiaviUniche.h"

#include "schema/steps/StepFrame.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/vb/Error.h"

#include <QStringList>

#include <algorithm>
#include <map>
#include <vector>

namespace ordivo::schema {

namespace {

// The rows after the first of one key, in stored order.
struct RepeatedKey {
    QVariantList key;
    std::vector<db::Bookmark> repeats;
};

QString keyPart(const QVariant& v)
{
    if (v.isNull())
        return QStringLiteral("\x01");
    return v.userType() == QMetaType::QString ? v.toString().toUpper() : v.toString();
}

// As a grouping query orders its keys: Null first, text without regard to case, numbers
// by value.
bool keyBefore(const QVariantList& a, const QVariantList& b)
{
    for (int i = 0; i < a.size(); ++i) {
        if (a[i].isNull() != b[i].isNull())
            return a[i].isNull();
        if (a[i].isNull())
            continue;
        const bool text = a[i].userType() == QMetaType::QString;
        const int c = text ? a[i].toString().compare(b[i].toString(), Qt::CaseInsensitive)
                           : (a[i].toDouble() < b[i].toDouble() ? -1
                                                                : a[i].toDouble() > b[i].toDouble());
        if (c != 0)
            return c < 0;
    }
    return false;
}

// Keys with a Null part in one of nullSkipped (by position) are never repeats: they stay.
std::vector<RepeatedKey> repeatedKeys(db::Database& db, const QString& table,
                                      const QStringList& fields, const QList<int>& nullSkipped)
{
    std::map<QStringList, size_t> seen;
    std::vector<RepeatedKey> groups;
    db::Recordset rs = db.openRecordset(table, db::RecordsetType::Table);
    for (; !rs.eof(); rs.moveNext()) {
        QVariantList key;
        QStringList folded;
        bool skipped = false;
        for (int i = 0; i < fields.size(); ++i) {
            key << rs.value(fields[i]);
            skipped = skipped || (nullSkipped.contains(i) && key.back().isNull());
            folded << keyPart(key.back());
        }
        if (skipped)
            continue;
        const auto [at, added] = seen.try_emplace(folded, groups.size());
        if (added)
            groups.push_back({key, {}});
        else
            groups[at->second].repeats.push_back(rs.bookmark());
    }
    std::erase_if(groups, [](const RepeatedKey& g) { return g.repeats.empty(); });
    std::sort(groups.begin(), groups.end(),
              [](const RepeatedKey& a, const RepeatedKey& b) { return keyBefore(a.key, b.key); });
    return groups;
}

db::Index uniqueIndex(const QString& name, const QStringList& fields)
{
    db::Index index;
    index.name = name;
    for (const QString& f : fields)
        index.fields.push_back({f, false});
    index.unique = true;
    return index;
}

// A failure the step goes on after; the layer undid the attempt whole.
template <typename Action>
void lenient(Action&& action)
{
    try {
        action();
    } catch (const ordivo::Error&) {
    }
}

void deleteRepeats(db::Database& db, const QString& table, const QString& field, bool tolerant)
{
    const std::vector<RepeatedKey> groups = repeatedKeys(db, table, {field}, {0});
    if (groups.empty())
        return;
    db::Recordset rs = db.openRecordset(table, db::RecordsetType::Table);
    for (const RepeatedKey& group : groups) {
        for (db::Bookmark row : group.repeats) {
            if (!tolerant) {
                rs.setBookmark(row);
                rs.deleteRecord();
                continue;
            }
            lenient([&] {
                rs.setBookmark(row);
                rs.deleteRecord();
            });
        }
    }
}

void remakeUnique(db::Database& db, const QString& table, const QString& index,
                  const QStringList& fields)
{
    if (indexFound(db, table, index))
        db.dropIndex(table, index);
    db.createIndex(table, uniqueIndex(index, fields));
}

int countOf(db::Database& db, const QString& sql)
{
    return db.openRecordset(sql, db::RecordsetType::Snapshot).value(0).toInt();
}

struct Use {
    const char* table;
    const char* field;
};

// Rows elsewhere that name a card by the empty code would lose it: the block stops instead,
// naming the cards, which users give a code before the next start.
void refuseUsedEmptyCodes(db::Database& db, const QString& table, const QString& code,
                          const QString& name, std::initializer_list<Use> uses,
                          const QString& what)
{
    if (countOf(db, QStringLiteral("SELECT COUNT(*) FROM [%1] WHERE [%2]=''").arg(table, code))
        == 0)
        return;
    bool used = false;
    for (const Use& use : uses) {
        const QString other = QString::fromLatin1(use.table);
        const QString field = QString::fromLatin1(use.field);
        if (!tableFound(db, other) || !fieldFound(db, other, field))
            continue;
        used = used
            || countOf(db, QStringLiteral("SELECT COUNT(*) FROM [%1] WHERE [%2]=''")
                               .arg(other, field)) > 0;
    }
    if (!used)
        return;
    QStringList names;
    for (db::Recordset rs = db.openRecordset(
             QStringLiteral("SELECT [%1] FROM [%2] WHERE [%3]=''").arg(name, table, code),
             db::RecordsetType::Snapshot);
         !rs.eof(); rs.moveNext())
        names << (rs.value(0).isNull() ? QStringLiteral("(senza nome)") : rs.value(0).toString());
    throw vb::Error(db::err::RelatedRecordsExist,
        QStringLiteral("%1 senza codice usate da altri archivi: %2. Assegnare un codice prima di "
                       "aggiornare l'archivio.")
            .arg(what, names.join(QStringLiteral(", ")))
            .toStdString());
}

// The key index's own state decides whether the step has work: true when it is unique already.
// A missing index is the engine's not-found error, unless the step makes one.
bool alreadyUnique(db::Database& db, const QString& table, const QString& name, bool missingMade)
{
    (void)db.tableDef(table);  // a missing table ends the step
    const std::optional<db::Index> index = db.findIndex(table, name);
    if (!index && !missingMade)
        throw vb::Error(db::err::ItemNotFound);
    return index && index->unique;
}

// Cards without a code go when nothing names them, repeats of a code after the first stored,
// then the index is made unique.
void makeCodesUnique(db::Database& db, const QString& table, const QString& index,
                     const QString& code, const QString& name, std::initializer_list<Use> uses,
                     const QString& what)
{
    refuseUsedEmptyCodes(db, table, code, name, uses, what);
    db.execute(QStringLiteral("DELETE * FROM [%1] WHERE [%2]='' OR ISNULL([%2])").arg(table, code));
    deleteRepeats(db, table, code, false);
    remakeUnique(db, table, index, {code});
}

}  // namespace

void RendiUnicoCodicePagamenti(db::Database& db)
{
    const QString table = QStringLiteral("MODPAGAM");
    const QString name = QStringLiteral("MODPAGAM");
    (void)db.tableDef(table);  // a missing table ends the step; from here on nothing does
    std::optional<db::Index> index;
    lenient([&] { index = db.findIndex(table, name); });
    if (index && index->primary)
        return;
    lenient([&] { deleteRepeats(db, table, QStringLiteral("COD"), true); });
    lenient([&] {
        if (index)
            db.dropIndex(table, name);
    });
    lenient([&] { db.createIndex(table, uniqueIndex(name, {QStringLiteral("COD")})); });
}

void RinumeraDestinazioni(db::Database& db)
{
    const QString table = QStringLiteral("DESTINAZ");
    const QString name = QStringLiteral("DESTINAZ");
    if (alreadyUnique(db, table, name, false))
        return;
    // A Null client code groups like any other; a Null number is never a repeat.
    const std::vector<RepeatedKey> groups =
        repeatedKeys(db, table, {QStringLiteral("CODCLI"), QStringLiteral("NUM")}, {1});
    if (!groups.empty()) {
        db::Recordset rs = db.openRecordset(table, db::RecordsetType::Table);
        for (const RepeatedKey& group : groups) {
            const QVariant client = group.key[0];
            const QString highest = client.isNull()
                ? QStringLiteral("SELECT MAX(NUM) FROM DESTINAZ WHERE ISNULL(CODCLI)")
                : QStringLiteral("SELECT MAX(NUM) FROM DESTINAZ WHERE CODCLI=?");
            // Read again for each group: the numbers given to earlier groups count too.
            qint32 m = db.openRecordset(highest, db::RecordsetType::Snapshot,
                                        client.isNull() ? QVariantList{} : QVariantList{client})
                           .value(0)
                           .toInt();
            for (db::Bookmark row : group.repeats) {
                rs.setBookmark(row);
                rs.edit();
                rs.setValue(QStringLiteral("NUM"), ++m);
                rs.update();
            }
        }
    }
    remakeUnique(db, table, name, {QStringLiteral("CODCLI"), QStringLiteral("NUM")});
}

void RendiUnicoCodiceDitte(db::Database& db)
{
    // An archive without the index gets it made rather than stopping every later block.
    if (alreadyUnique(db, QStringLiteral("FORNIT"), QStringLiteral("CODICE"), true))
        return;
    makeCodesUnique(db, QStringLiteral("FORNIT"), QStringLiteral("CODICE"), QStringLiteral("COD"),
                    QStringLiteral("RAGSOC"),
                    {{"VENDITE", "DITTA"}, {"FATTURE", "CODDITTA"}, {"CLIDITT", "CODDIT"},
                     {"PRODOTTI", "FORNITORE"}},
                    QStringLiteral("Ditte"));
}

void RendiUnicoCodiceClienti(db::Database& db)
{
    if (alreadyUnique(db, QStringLiteral("CLIENTI"), QStringLiteral("CLICOD"), false))
        return;
    makeCodesUnique(db, QStringLiteral("CLIENTI"), QStringLiteral("CLICOD"),
                    QStringLiteral("CODICE"), QStringLiteral("RAGSOC"),
                    {{"VENDITE", "CODCLI"}, {"FATTURE", "CODCLI"}, {"PAGAM", "CODCLI"},
                     {"NOTECLI", "CODCLI"}, {"CLIDITT", "CODCLI"}},
                    QStringLiteral("Clienti"));
}

}  // namespace ordivo::schema
