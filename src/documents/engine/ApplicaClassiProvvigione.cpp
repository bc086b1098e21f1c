// Commission rates of a document row from its firm's commission classes.
#include "documents/engine/ApplicaClassiProvvigione.h"

#include "documents/engine/RecalcState.h"

#include "common/LeggiValoreNumerico.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Error.h"
#include "platform/vb/Variant.h"

#include <QString>

#include <functional>
#include <optional>

namespace ordivo::documents {
namespace {

// Looks up a row's commission class, picks one of its numbered bands and writes that band's rates
// back to the row. Both public overloads wrap their row in RowAccess, so applyClasses works the
// same on a recordset and on plain values. Its steps run in a fixed order, class, band, rates,
// direct client, and most are wrapped in attempt, so a failure leaves the default set beforehand.
// The band number ties the limit fields to the rate fields: band 3 reads PRVA3 and PRVS3.
constexpr int kBands = 30;

// The row's fields, wherever the row is held; a missing field raises as the recordset does.
struct RowAccess {
    std::function<QVariant(const QString&)> value;
    std::function<void(const QString&, const QVariant&)> setValue;
};

// The row is worked on field by field: a failing step leaves what it would have written.
template <typename Step>
void attempt(Step step)
{
    // Only ordivo::Error is absorbed; any other exception leaves the function.
    try {
        step();
    } catch (const ordivo::Error&) {
        // skipped, as the row stays usable with the other steps
    }
}

vb::Variant field(const db::Recordset& rs, const QString& name)
{
    return vb::Variant::fromQVariant(rs.value(name));
}

// Null or no number reads 0.
float rate(const db::Recordset& rs, const QString& name)
{
    return common::LeggiValoreNumerico(rs.value(name), 0);
}

// A band limit as a number; nothing for Null, so any comparison with it is false.
std::optional<double> limit(const db::Recordset& rs, const QString& name)
{
    const vb::Variant v = field(rs, name);
    if (v.isNull()) return std::nullopt;
    return vb::CDbl(v);
}

// Runs parallel to kLevelCodes: the same index gives the query and the row field bound to CODICE.
// At the last level DITTA fills both parameters.
const char* const kLevels[] = {
    "SELECT * FROM CLASSIPROV WHERE DITTA = ? AND (TIPO = 'P' OR TIPO = 'N') AND CODICE = ?",
    "SELECT * FROM CLASSIPROV WHERE DITTA = ? AND TIPO = 'L' AND CODICE = ?",
    "SELECT * FROM CLASSIPROV WHERE DITTA = ? AND TIPO = 'D' AND CODICE = ?",
};
const char* const kLevelCodes[] = {"CODPRO", "LINEA", "DITTA"};

std::optional<db::Recordset> findClass(db::Database& db, const RowAccess& riga)
{
    for (int level = 0; level < 3; ++level) {
        std::optional<db::Recordset> found;
        attempt([&] {
            // The row's fields are read inside the attempt too, so a missing CODPRO skips only the
            // product level and the search goes on with the line.
            db::Recordset rs = db.openRecordset(
                QString::fromLatin1(kLevels[level]), db::RecordsetType::Snapshot,
                {riga.value(QStringLiteral("DITTA")),
                 riga.value(QString::fromLatin1(kLevelCodes[level]))});
            if (!rs.eof()) found = std::move(rs);
        });
        if (found) return found;
    }
    return std::nullopt;
}

// Limits are expected to descend from PRE1. With PRE1 100, PRE2 80 and PRE3 60, a price of 120
// falls in band 1 and 85 in band 2; exactly 80 fits bands 2 and 3, and the lower number wins. A
// Null limit rules out both bands that touch it.
std::optional<int> priceBand(const db::Recordset& c, double p)
{
    const auto pre = [&](int i) { return limit(c, QStringLiteral("PRE%1").arg(i)); };
    if (const auto first = pre(1); first && p >= *first) return 1;
    for (int i = 2; i <= kBands; ++i) {
        const auto low = pre(i), high = pre(i - 1);
        if (low && high && *low <= p && p <= *high) return i;
    }
    return std::nullopt;
}

std::optional<int> discountBand(const db::Recordset& c, double listino, double p)
{
    // A list price of 0 counts as a full discount and avoids the division. Rounding keeps
    // floating-point noise from missing a limit: 85 on a list price of 100 gives 15.00.
    const double d = listino == 0 ? 100.0 : vb::Round((1.0 - p / listino) * 100.0, 2);
    // Searching downwards gives a shared limit to the higher band: if band 2 ends at 15 and band 3
    // starts there, 15 takes band 3.
    for (int i = kBands; i >= 1; --i) {
        const auto low = limit(c, QStringLiteral("S%1MIN").arg(i));
        const auto high = limit(c, QStringLiteral("S%1MAX").arg(i));
        if (low && high && *low <= d && d <= *high) return i;
    }
    return std::nullopt;
}

bool directClient(db::Database& db, const RowAccess& riga)
{
    db::Recordset rs = db.openRecordset(
        QStringLiteral("SELECT CLIDIREZ FROM CLIDITT WHERE CODCLI = ? AND CODDIT = ?"),
        db::RecordsetType::Snapshot,
        {riga.value(QStringLiteral("CODCLI")), riga.value(QStringLiteral("DITTA"))});
    // A client with no row for this firm, or with a Null flag, counts as not direct.
    if (rs.eof()) return false;
    const vb::Variant v = field(rs, QStringLiteral("CLIDIREZ"));
    return !v.isNull() && vb::CBool(v);
}

void applyClasses(db::Database& principale, const RowAccess& riga, float prezzoNetto,
                  bool mantieniProvvAgenzia)
{
    float listino = 0;
    attempt([&] {
        listino = common::LeggiValoreNumerico(riga.value(QStringLiteral("PREZZO_VAL")), 0);
    });
    const std::optional<db::Recordset> classe = findClass(principale, riga);
    if (!classe) return;

    std::optional<int> band;
    attempt([&] {
        const auto pre1 = limit(*classe, QStringLiteral("PRE1"));
        // A positive PRE1 makes the class work by price; a Null, zero or negative one makes it
        // work by discount.
        band = pre1 && *pre1 > 0 ? priceBand(*classe, prezzoNetto)
                                 : discountBand(*classe, listino, prezzoNetto);
    });
    // These zeros are written when no band matches, unlike the case of no class, where the row is
    // left alone. A class without a fitting band does not send the search on to the next level.
    float agenzia = 0, sub = 0;
    if (band) {
        attempt([&] { agenzia = rate(*classe, QStringLiteral("PRVA%1").arg(*band)); });
        attempt([&] { sub = rate(*classe, QStringLiteral("PRVS%1").arg(*band)); });
    }
    if (!mantieniProvvAgenzia) attempt([&] { riga.setValue(QStringLiteral("PROVV"), agenzia); });
    // This follows the reading of the band's rate so that it can override it; if the lookup fails,
    // the class's rate stands.
    attempt([&] {
        if (directClient(principale, riga)) sub = 0;
    });
    attempt([&] { riga.setValue(QStringLiteral("PROVSUBP"), sub); });
}

}  // namespace

void ApplicaClassiProvvigione(db::Database& principale, db::Recordset& riga, float prezzoNetto,
                              bool mantieniProvvAgenzia)
{
    // The lambdas hold the row by reference, which is enough because access lives only for this
    // call.
    const RowAccess access{
        [&](const QString& name) { return riga.value(name); },
        [&](const QString& name, const QVariant& v) { riga.setValue(name, v); }};
    applyClasses(principale, access, prezzoNetto, mantieniProvvAgenzia);
}

void ApplicaClassiProvvigione(db::Database& principale, RowRecord& riga, float prezzoNetto,
                              bool mantieniProvvAgenzia)
{
    const RowAccess access{[&](const QString& name) { return riga.value(name); },
                           [&](const QString& name, const QVariant& v) { riga.set(name, v); }};
    applyClasses(principale, access, prezzoNetto, mantieniProvvAgenzia);
}

}  // namespace ordivo::documents

