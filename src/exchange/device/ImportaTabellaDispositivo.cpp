// One routine for the nine tables, driven by a table of rules. Keys are searched with bound
// values; a date key matches the whole day.
#include "exchange/device/ImportaTabellaDispositivo.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/vb/Dates.h"

#include <QDateTime>

#include <span>

namespace ordivo::exchange::device {

namespace {

// Brings the rows a device returned for one table into the main archive, one at a time.
// ImportaTabellaDispositivo finds the table's Regola and hands each row to unisciRiga, which
// judges the row's state and first key field and then skips it, deletes its counterpart, edits the
// row that ricercaDi's query finds or appends a new one. copiaCampi fills the fields before update
// stores them. No transaction is opened here and the first error ends the loop, so rows already
// merged stay written unless the caller rolls back.
enum class ChiaveVuota { TestoVuoto, NuovaRiga, Salta };
enum class UsoStato { Nessuno, CancellaC, Rilevazione };

// chiave and nonCopiati are views of the constant arrays below. vuota is decided by the first key
// field alone; an empty later one is still searched for.
struct Regola {
    const char* tabella;
    std::span<const char* const> chiave;
    std::span<const char* const> nonCopiati;
    ChiaveVuota vuota;
    UsoStato stato;
};

constexpr const char* kStato = "STATO_ESPORTAZIONE";
constexpr const char* kChiaveClienti[] = {"CODICE"};
// Fields left out keep the main archive's value on an existing client; on a new one they are not
// set at all.
constexpr const char* kNonCopiatiClienti[] = {kStato, "Potenziale Importo Fatturabile",
                                              "Percentuale di Successo", "prob data", "classe"};
constexpr const char* kChiaveAgenti[] = {"CODAGE"};
constexpr const char* kChiaveCod[] = {"COD"};
constexpr const char* kSoloStato[] = {kStato};
constexpr const char* kNonCopiatiFornit[] = {kStato, "ULTNUM"};
constexpr const char* kChiaveContatti[] = {"ID_CONTATTO"};
// ID_CONTATTO finds the row yet is never written: a returned contact whose number the main archive
// lacks is appended without it.
constexpr const char* kNonCopiatiContatti[] = {kStato, "ID_CONTATTO"};
constexpr const char* kChiaveNote[] = {"CODCLI", "DATA"};
// ID_ATTIV is the archive's own counter for activities, as ID_CONTATTO is for contacts.
constexpr const char* kNonCopiatiNote[] = {kStato, "ID_CONTATTO", "ID_ATTIV"};
constexpr const char* kChiaveProdInt[] = {"CODCLI", "CODPRO"};
constexpr const char* kChiaveRubrica[] = {"COGNOME"};
constexpr const char* kChiaveRilPrezzi[] = {"CODDITTA", "CODCLI", "CODPROD", "DATARIL"};

constexpr Regola kRegole[] = {
    {"CLIENTI", kChiaveClienti, kNonCopiatiClienti, ChiaveVuota::TestoVuoto, UsoStato::Nessuno},
    {"AGENTI", kChiaveAgenti, kSoloStato, ChiaveVuota::TestoVuoto, UsoStato::Nessuno},
    {"AGENZIA", kChiaveCod, kSoloStato, ChiaveVuota::TestoVuoto, UsoStato::Nessuno},
    {"FORNIT", kChiaveCod, kNonCopiatiFornit, ChiaveVuota::TestoVuoto, UsoStato::Nessuno},
    {"NOTECLI", kChiaveNote, kNonCopiatiNote, ChiaveVuota::NuovaRiga, UsoStato::Nessuno},
    {"PRODINT", kChiaveProdInt, kSoloStato, ChiaveVuota::Salta, UsoStato::CancellaC},
    {"CONTATTI_DITTE", kChiaveContatti, kNonCopiatiContatti, ChiaveVuota::NuovaRiga,
     UsoStato::Nessuno},
    {"RUBRICA", kChiaveRubrica, kSoloStato, ChiaveVuota::NuovaRiga, UsoStato::Nessuno},
    {"RILPREZZI", kChiaveRilPrezzi, kSoloStato, ChiaveVuota::NuovaRiga, UsoStato::Rilevazione},
};

const Regola& regolaDi(const QString& tabella)
{
    for (const Regola& r : kRegole)
        if (tabella.compare(QLatin1String(r.tabella), Qt::CaseInsensitive) == 0) return r;
    throw db::Error(db::err::ItemNotFound,
                    QStringLiteral("Tabella %1 non importabile.").arg(tabella));
}

bool tra(const QString& nome, std::span<const char* const> nomi)
{
    for (const char* n : nomi)
        if (nome.compare(QLatin1String(n), Qt::CaseInsensitive) == 0) return true;
    return false;
}

// The date is stamped UTC, not converted to it: 5 March 23:30 gives 5 March 00:00 whatever the
// zone of momento.
QDateTime inizioGiorno(const QDateTime& momento)
{
    return QDateTime(momento.date(), QTime(0, 0), Qt::UTC);
}

// The condition finding the main row of the returned row's key, its values bound.
struct Ricerca {
    QString sql;
    QVariantList parametri;
    QString descrizione;  // the key as a message shows it
};

Ricerca ricercaDi(const Regola& regola, const db::Recordset& riga)
{
    Ricerca r{QStringLiteral("SELECT * FROM %1 WHERE ").arg(QLatin1String(regola.tabella)), {}, {}};
    QStringList condizioni, descrizione;
    for (const char* nome : regola.chiave) {
        const QString campo = QString::fromLatin1(nome);
        QVariant v = riga.value(campo);
        if (riga.field(campo).type == db::FieldType::Date) {
            // An equality with Null is never true in SQL, so an empty date needs its own test, or
            // its row would be appended again at each import.
            if (v.isNull()) {
                condizioni << campo + QStringLiteral(" IS NULL");
            } else {
                const QDateTime giorno = inizioGiorno(v.toDateTime());
                // Half-open range: a row of 5 March 14:20 is found from 5 March 00:00 up to, but
                // not including, 6 March 00:00.
                condizioni << QStringLiteral("(%1 >= ? AND %1 < ?)").arg(campo);
                r.parametri << giorno << giorno.addDays(1);
            }
            descrizione << campo + QStringLiteral(" = ") +
                               (v.isNull() ? QStringLiteral("Null")
                                           : v.toDateTime().toString(QStringLiteral("dd/MM/yyyy")));
            continue;
        }
        // A text key left empty is looked for as the empty text.
        if (v.isNull() && riga.field(campo).type == db::FieldType::Text) v = QString();
        if (v.isNull()) {
            condizioni << campo + QStringLiteral(" IS NULL");
        } else {
            condizioni << campo + QStringLiteral(" = ?");
            r.parametri << v;
        }
        descrizione << QStringLiteral("%1 = '%2'").arg(campo, v.toString());
    }
    r.sql += condizioni.join(QStringLiteral(" AND "));
    r.descrizione = descrizione.join(QStringLiteral(", "));
    return r;
}

// Keeps the error number, so a caller can still tell kinds of error apart. An empty campo means
// the failure concerns the whole row.
[[noreturn]] void rilancia(const db::Error& e, const Regola& regola, const QString& chiave,
                           const QString& campo)
{
    QString testo = QStringLiteral("Tabella %1, %2").arg(QLatin1String(regola.tabella), chiave);
    if (!campo.isEmpty()) testo += QStringLiteral(", campo %1").arg(campo);
    throw db::Error(e.number(), testo + QStringLiteral(": ") + QString::fromStdString(e.what()));
}

// Fields are matched by name, not position. Key fields are copied as well unless nonCopiati lists
// them, and an empty returned field is passed on like any other value.
void copiaCampi(const Regola& regola, const db::Recordset& riga, db::Recordset& principale,
                const QString& chiave)
{
    for (int i = 0; i < riga.fieldCount(); ++i) {
        const QString nome = riga.field(i).name;
        if (tra(nome, regola.nonCopiati)) continue;
        try {
            principale.setValue(nome, riga.value(i));
        } catch (const db::Error& e) {
            rilancia(e, regola, chiave, nome);
        }
    }
    // Set after the loop so that it overrides whatever TIPOATT the device returned.
    if (QLatin1String(regola.tabella) == QLatin1String("NOTECLI"))
        principale.setValue(QStringLiteral("TIPOATT"), QStringLiteral("C"));
}

void unisciRiga(db::Database& db, const Regola& regola, const db::Recordset& riga)
{
    const QString stato = riga.value(QString::fromLatin1(kStato)).toString().toUpper();
    // A RILPREZZI row with an empty or other state is passed over; lower-case states count, since
    // stato is upper-cased.
    if (regola.stato == UsoStato::Rilevazione && stato != QLatin1String("C")
        && stato != QLatin1String("M") && stato != QLatin1String("N"))
        return;
    // Under UsoStato::Nessuno a row in state C is merged like any other; nothing is deleted.
    const bool cancella = regola.stato != UsoStato::Nessuno && stato == QLatin1String("C");
    const bool chiaveVuota = riga.value(QString::fromLatin1(regola.chiave[0])).isNull();
    db::Recordset principale;
    QString chiave;
    if (chiaveVuota && regola.vuota != ChiaveVuota::TestoVuoto) {
        // A deletion without a key names no row, so it is dropped instead of adding one.
        if (regola.vuota == ChiaveVuota::Salta || cancella) return;
        chiave = QStringLiteral("%1 vuoto").arg(QLatin1String(regola.chiave[0]));
        // 1 = 0 opens the table with no rows, so eof below leads to addNew. Two RUBRICA rows
        // without COGNOME thus become two new rows rather than overwriting each other.
        principale = db.openRecordset(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0")
                                          .arg(QLatin1String(regola.tabella)),
                                      db::RecordsetType::Dynaset);
    } else {
        const Ricerca r = ricercaDi(regola, riga);
        chiave = r.descrizione;
        principale = db.openRecordset(r.sql, db::RecordsetType::Dynaset, r.parametri);
    }
    try {
        if (cancella) {
            if (!principale.eof()) principale.deleteRecord();
            return;
        }
        if (principale.eof())
            principale.addNew();
        else
            principale.edit();
    } catch (const db::Error& e) {
        rilancia(e, regola, chiave, {});
    }
    // Outside the try blocks because copiaCampi already names row and field; catching here would
    // put the prefix in twice.
    copiaCampi(regola, riga, principale, chiave);
    try {
        principale.update();
    } catch (const db::Error& e) {
        rilancia(e, regola, chiave, {});
    }
}

}  // namespace

const QStringList& tabelleUnione()
{
    // Built once in kRegole's order, so reordering that array changes the order callers get; the
    // reference stays valid for the whole run.
    static const QStringList tabelle = [] {
        QStringList t;
        for (const Regola& r : kRegole) t << QString::fromLatin1(r.tabella);
        return t;
    }();
    return tabelle;
}

void ImportaTabellaDispositivo(db::Database& principale, db::Database& rientro,
                               const QString& tabella)
{
    const Regola& regola = regolaDi(tabella);
    db::Recordset righe = rientro.openRecordset(
        QStringLiteral("SELECT * FROM %1").arg(QLatin1String(regola.tabella)),
        db::RecordsetType::Snapshot);
    for (; !righe.eof(); righe.moveNext()) unisciRiga(principale, regola, righe);
}

}  // namespace ordivo::exchange::device
