// The texts depend only on the five discounts, so each table is read once grouped by them, the
// text made for each combination, and written back in one statement joined to those
// combinations: a million order rows are not edited one by one.
#include "schema/steps/ScontoTesto.h"

#include "schema/steps/StepFrame.h"

#include "common/LeggiValoreNumerico.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/vb/Error.h"

#include <map>

namespace ordivo::schema {

namespace {

struct DiscountTable {
    const char* name;
    const char* first;  // the other four are SC2 to SC5
    bool zeroRule;      // order rows: no first discount reads "0"
};

constexpr DiscountTable kTables[] = {
    {"CLIDITT", "SC1", false}, {"REGOLE", "SC1", false},   {"VENDITE", "SC1", false},
    {"DETT_ORD", "SCONTO", true}, {"FATTURE", "SC1", false}, {"DETT_FAT", "SCONTO", false},
};

constexpr int kWidth = 30;  // SCONTOTESTO
const QString kWork = QStringLiteral("TMP_SCONTOTESTO");

// Fixed Italian form whatever the machine's locale, so every archive gets the same text.
QString term(double value, bool singlePrecision)
{
    return QString::number(value, 'g', singlePrecision ? 7 : 15).replace(u'.', u',');
}

struct Combination {
    QVariantList key;  // Null as 0: it counts as 0 in every rule
    QString text;
};

void dropWork(db::Database& db)
{
    if (tableFound(db, kWork))
        db.dropTable(kWork);
}

int fillTable(db::Database& db, const DiscountTable& t)
{
    const QString table = QString::fromLatin1(t.name);
    if (!fieldFound(db, table, QStringLiteral("SCONTOTESTO")))
        return 0;
    const QStringList fields = {QString::fromLatin1(t.first), QStringLiteral("SC2"),
                                QStringLiteral("SC3"), QStringLiteral("SC4"), QStringLiteral("SC5")};
    const db::TableDef def = db.tableDef(table);
    std::vector<db::Field> keyFields;
    for (const QString& f : fields) {
        const db::Field* field = def.field(f);
        if (!field)
            throw vb::Error(db::err::ItemNotFound);
        keyFields.push_back(*field);
    }
    const bool single = keyFields.front().type == db::FieldType::Single;
    const QString list = QStringLiteral("[%1],[%2],[%3],[%4],[%5]")
                             .arg(fields[0], fields[1], fields[2], fields[3], fields[4]);
    int left = 0;
    std::map<QString, Combination> combinations;
    for (db::Recordset rs = db.openRecordset(
             QStringLiteral("SELECT %1,COUNT(*) AS N FROM [%2] GROUP BY %1").arg(list, table),
             db::RecordsetType::Snapshot);
         !rs.eof(); rs.moveNext()) {
        QVariantList discounts;
        for (int i = 0; i < 5; ++i)
            discounts << rs.value(i);
        const QString text = testoSconti(discounts, single, t.zeroRule);
        if (text.isEmpty())
            continue;  // not written: the text stays empty
        if (text.size() > kWidth) {
            left += rs.value(5).toInt();
            continue;
        }
        Combination c{{}, text};
        QString id;
        for (const QVariant& d : discounts) {
            c.key << (d.isNull() ? QVariant(0.0) : QVariant(d.toDouble()));
            id += c.key.back().toString() + u'|';
        }
        combinations.emplace(id, std::move(c));
    }
    if (combinations.empty())
        return left;

    dropWork(db);
    db::TableDef work;
    work.name = kWork;
    for (int i = 0; i < 5; ++i) {
        db::Field k = keyFields[size_t(i)];
        k.name = QStringLiteral("K%1").arg(i + 1);
        k.required = false;
        k.defaultValue.clear();
        k.autoIncrement = false;
        k.properties.clear();
        k.ordinal = -1;
        work.fields.push_back(k);
    }
    db::Field txt;
    txt.name = QStringLiteral("TXT");
    txt.size = kWidth;
    txt.allowZeroLength = true;
    work.fields.push_back(txt);
    db.createTable(work);
    for (const auto& [id, c] : combinations)
        db.execute(QStringLiteral("INSERT INTO %1 (K1,K2,K3,K4,K5,TXT) VALUES (?,?,?,?,?,?)")
                       .arg(kWork),
                   db::ExecuteMode::FailOnError, QVariantList(c.key) << c.text);
    QStringList on;
    for (int i = 0; i < 5; ++i)
        on << QStringLiteral("IIF(ISNULL([%1].[%2]),0,[%1].[%2])=%3.K%4")
                  .arg(table, fields[i], kWork)
                  .arg(i + 1);
    db.execute(QStringLiteral("UPDATE [%1] INNER JOIN %2 ON %3 SET [%1].SCONTOTESTO=%2.TXT")
                   .arg(table, kWork, on.join(QStringLiteral(" AND "))),
               db::ExecuteMode::FailOnError);
    dropWork(db);
    return left;
}

}  // namespace

QString testoSconti(const QVariantList& discounts, bool singlePrecision, bool zeroRule)
{
    if (zeroRule && (discounts.value(0).isNull() || discounts.value(0).toDouble() == 0))
        return QStringLiteral("0");
    QStringList terms;
    for (const QVariant& d : discounts)
        if (common::LeggiValoreNumerico(d, 0) > 0)
            terms << term(d.toDouble(), singlePrecision);
    return terms.join(u'+');
}

int ComponiScontoTesto(db::Database& db)
{
    int left = 0;
    for (const DiscountTable& t : kTables) {
        try {
            left += fillTable(db, t);
        } catch (const ordivo::Error&) {
            // a table that cannot be converted keeps empty texts; the others still are
            try {
                dropWork(db);
            } catch (const ordivo::Error&) {
            }
        }
    }
    return left;
}

}  // namespace ordivo::schema
