// Keys of the other installation mean nothing here: due dates are matched by client, firm, due
// date and invoice, every added row takes a local counter and every added link the local keys.
// Money stays in double precision throughout.
#include "exchange/duedates/FImpScadIncLogicIncassi.h"

#include "common/ArrotondaValore.h"
#include "common/BlockLookup.h"
#include "common/EsisteNumeroDocumento.h"
#include "common/StornaRisoluzionePagamento.h"

#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"

#include <QDateTime>
#include <QHash>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>
#include <optional>

namespace ordivo::exchange {

namespace {

// copiaCampi uses this to pick the fields it writes as strings.
bool eTesto(db::FieldType t) { return t == db::FieldType::Text || t == db::FieldType::Memo; }

// A value counts as a date only if it is not null and converts to a valid one. The key lookup and
// the choice of the later payment date both rest on this test.
bool eData(const QVariant& v) {
    return !v.isNull() && (v.canConvert<QDateTime>() && v.toDateTime().isValid());
}

// Copies every field of dest but the ones in esclusi from src's field of the same name.
void copiaCampi(db::Recordset& dest, const db::Recordset& src, const QStringList& esclusi) {
    for (int i = 0; i < dest.fieldCount(); ++i) {
        const db::Field& f = dest.field(i);
        if (esclusi.contains(f.name)) continue;
        const QVariant v = src.value(f.name);
        dest.setValue(i, eTesto(f.type) ? QVariant(v.toString()) : v);
    }
}

// The sum the work table keeps as text, written with a point whatever the locale.
double numeroDaTesto(const QString& testo) {
    const QByteArray t = testo.trimmed().toLatin1();
    double v = 0;
    std::from_chars(t.constData(), t.constData() + t.size(), v);
    return v;
}

// A statement adding n rows of the work table: its translation and statement are kept, so a
// block of rows costs one run.
QString inserimentoAppoggio(int n) {
    QStringList righe;
    for (int i = 0; i < n; ++i) righe << QStringLiteral("SELECT ?,?,?,?");
    return "INSERT INTO APPOGGIO (IDPAG,IMPORTO,IDDEST,TESTO) " +
           righe.join(QStringLiteral(" UNION ALL "));
}

// The work rows with their codes into the emptied work table, in their order.
void riscriviAppoggio(db::Database& file, const std::vector<RigaAppoggio>& righe,
                      const QStringList& testi) {
    constexpr size_t kPerComando = 100;
    // The full-size statement is built once and reused; only a shorter last block needs its own.
    // With 250 rows, two blocks of 100 use this text and the last 50 get another.
    const QString pieno = inserimentoAppoggio(int(kPerComando));
    for (size_t inizio = 0; inizio < righe.size(); inizio += kPerComando) {
        const size_t fine = std::min(righe.size(), inizio + kPerComando);
        QVariantList p;
        p.reserve(qsizetype(fine - inizio) * 4);
        for (size_t i = inizio; i < fine; ++i) {
            const RigaAppoggio& r = righe[i];
            // A negative IDDEST means no local due date was found and is stored as null.
            p << r.IDPAG << testi[qsizetype(i)]
              << (r.IDDEST < 0 ? QVariant() : QVariant(r.IDDEST)) << r.TESTO;
        }
        const size_t n = fine - inizio;
        file.execute(n == kPerComando ? pieno : inserimentoAppoggio(int(n)),
                     db::ExecuteMode::FailOnError, p);
    }
}

// The later of two payment dates. A side without a valid date gives way to the other, so an empty
// date in the file never clears the local one.
QVariant piuRecente(const QVariant& locale, const QVariant& file) {
    if (!eData(file)) return locale;
    if (!eData(locale)) return file;
    return file.toDateTime() > locale.toDateTime() ? file : locale;
}

// The local due date dest takes the collected importo (base currency) in one edit.
void aggiornaScadenza(db::Database& main, int dest, double importo, const db::Recordset& dalFile) {
    db::Recordset rs = main.openRecordset(QStringLiteral("SELECT * FROM PAGAM WHERE IDPAG=?"),
                                          db::RecordsetType::Dynaset, {dest});
    double fc = rs.value(QStringLiteral("FATTCONV")).toDouble();
    // A missing or zero rate counts as 1, since the collected sum is divided by it.
    if (fc == 0) fc = 1;
    const double importoVal = rs.value(QStringLiteral("IMPORTO_VAL")).toDouble();
    const double pagato = rs.value(QStringLiteral("PAGATO_VAL")).toDouble() + importo / fc;
    // The commissions are worked out afresh from the whole paid share instead of being increased:
    // 50 paid of 100 gives half of TOTPROV_VAL, whatever was there before. A zero amount counts as
    // fully paid, which avoids the division.
    const double r = importoVal != 0 ? pagato / importoVal : 1;
    const double valProv = r * rs.value(QStringLiteral("TOTPROV_VAL")).toDouble();
    const double valProvSub = r * rs.value(QStringLiteral("TOTPROVSUB_VAL")).toDouble();
    // The file's note is appended to the local one, so what was written here is kept.
    QString nota = rs.value(QStringLiteral("ANNOT")).toString();
    if (!nota.isEmpty()) nota += QStringLiteral(" - ");
    nota += dalFile.value(QStringLiteral("ANNOT")).toString();
    rs.edit();
    rs.setValue(QStringLiteral("PAGATO_VAL"), pagato);
    rs.setValue(QStringLiteral("VALPROV_VAL"), valProv);
    rs.setValue(QStringLiteral("VALPROVSUB_VAL"), valProvSub);
    rs.setValue(QStringLiteral("DATPAG"), piuRecente(rs.value(QStringLiteral("DATPAG")),
                                                     dalFile.value(QStringLiteral("DATPAG"))));
    if (!nota.isEmpty()) rs.setValue(QStringLiteral("ANNOT"), nota);
    rs.setValue(QStringLiteral("PARTESALDATA_VAL"), pagato);
    rs.setValue(QStringLiteral("PARTEAPERTA_VAL"), importoVal - pagato);
    rs.setValue(QStringLiteral("PAGATO"), pagato * fc);
    rs.setValue(QStringLiteral("VALPROV"), valProv * fc);
    rs.setValue(QStringLiteral("VALPROVSUB"), valProvSub * fc);
    rs.setValue(QStringLiteral("PARTESALDATA"), pagato * fc);
    rs.setValue(QStringLiteral("PARTEAPERTA"), (importoVal - pagato) * fc);
    // Every other write of a collection keeps the settled state in step with the paid part.
    rs.setValue(QStringLiteral("SALDATA"), common::StatoSaldata(importoVal, pagato));
    rs.update();
}

// Codifica finds these fields by name in the rows it receives, so dropping one here breaks it.
const QString kCampiRicerca = QStringLiteral("IDPAG,IMPORTO,IMPORTO_VAL,PAGATO,VALUTA");

// How a key is compared: the conditions on PAGAM, each a lookup of its own.
enum Forma { SenzaFattura, NumeroVuotoSenzaData, NumeroVuotoConData, NumeroSenzaData,
             NumeroConData, kForme };

// The question marks are filled in the order formaDi lists its values: client, firm, due date,
// then number, then invoice date. A null and an empty invoice number are treated as the same, and
// neither takes a parameter.
const QString& condizione(Forma f) {
    static const QString kChiave = QStringLiteral("CODCLI=? AND DITTA=? AND SCADENZA=?");
    static const QString kVuoto = QStringLiteral(" AND (NUMFAT IS NULL OR NUMFAT='')");
    static const QString kNumero = QStringLiteral(" AND NUMFAT=?");
    static const QString kSenzaData = QStringLiteral(" AND DATFAT IS NULL");
    static const QString kData = QStringLiteral(" AND DATFAT=?");
    static const QString kCondizioni[kForme] = {
        kChiave, kChiave + kVuoto + kSenzaData, kChiave + kVuoto + kData,
        kChiave + kNumero + kSenzaData, kChiave + kNumero + kData};
    return kCondizioni[f];
}

// One key's lookup, its form and parameters; none for a key nothing matches.
std::optional<Forma> formaDi(const ChiaveScadenza& k, bool conFattura, QVariantList& parametri) {
    // In SQL a comparison with null is never true, so a key without client, firm or a valid due
    // date is not worth a query.
    if (k.CODCLI.isNull() || k.DITTA.isNull() || !eData(k.SCADENZA)) return std::nullopt;
    parametri.reserve(5);
    parametri << k.CODCLI << k.DITTA << k.SCADENZA;
    // Without the invoice the key is just the three leading values, and the number and date of the
    // invoice are not looked at.
    if (!conFattura) return SenzaFattura;
    const bool numero = !k.NUMFAT.toString().isEmpty();
    const bool data = eData(k.DATFAT);
    if (numero) parametri << k.NUMFAT;
    if (data) parametri << k.DATFAT;
    // A number "12" with a date gives five parameters and NumeroConData; an empty number with a
    // date gives four and NumeroVuotoConData.
    return numero ? (data ? NumeroConData : NumeroSenzaData)
                  : (data ? NumeroVuotoConData : NumeroVuotoSenzaData);
}

// The keys of one form waiting for their block, with their places among the requests.
struct Blocco {
    std::unique_ptr<common::BlockLookup> ricerca;
    std::vector<QVariantList> chiavi;
    std::vector<size_t> posti;
};

}  // namespace

// Passes each local due date that matches the key to f, one query per key, until f returns false.
// A key that formaDi rejects yields no call.
void RicercaScadenze::perOgni(const ChiaveScadenza& k, bool conFattura,
                              const std::function<bool(const db::Recordset&)>& f) {
    QVariantList parametri;
    const std::optional<Forma> forma = formaDi(k, conFattura, parametri);
    if (!forma) return;
    const QString sql = "SELECT " + kCampiRicerca + " FROM PAGAM WHERE " + condizione(*forma);
    for (db::Recordset rs = m_main.openRecordset(sql, db::RecordsetType::ForwardOnly, parametri);
         !rs.eof(); rs.moveNext())
        if (!f(rs)) return;
}

// Calls f at most once per request, with the first row received for it, and not at all when
// nothing matches. Requests are grouped by form and run in blocks, so the calls do not follow the
// order of the requests; f must use the index it is given.
void RicercaScadenze::primaDiOgni(std::span<const RichiestaScadenza> richieste,
                                  const std::function<void(size_t, const db::Recordset&)>& f) {
    // Later rows for an answered request are dropped here, since a key may match several local due
    // dates.
    std::vector<bool> trovata(richieste.size());
    auto chiedi = [&](Blocco& b) {
        b.ricerca->run(b.chiavi, [&](int i, const db::Recordset& rs) {
            const size_t posto = b.posti[size_t(i)];
            if (trovata[posto]) return;
            trovata[posto] = true;
            f(posto, rs);
        });
        // Cleared after each run so that the block can be filled again, while its BlockLookup is
        // kept.
        b.chiavi.clear();
        b.posti.clear();
    };
    Blocco blocchi[kForme];
    for (size_t i = 0; i < richieste.size(); ++i) {
        QVariantList parametri;
        const std::optional<Forma> forma =
            formaDi(richieste[i].chiave, richieste[i].conFattura, parametri);
        if (!forma) continue;
        Blocco& b = blocchi[*forma];
        // Created on first use, because requests often need only some of the forms. The parameter
        // count is the same for each key of a form.
        if (!b.ricerca)
            b.ricerca = std::make_unique<common::BlockLookup>(
                m_main, kCampiRicerca, "FROM PAGAM WHERE " + condizione(*forma),
                int(parametri.size()));
        b.chiavi.push_back(std::move(parametri));
        b.posti.push_back(i);
        // A full block runs at once; the partly filled ones are run after the loop.
        if (b.chiavi.size() == size_t(common::BlockLookup::kBlock)) chiedi(b);
    }
    for (Blocco& b : blocchi)
        if (!b.chiavi.empty()) chiedi(b);
}

// TESTO is empty for a due date that can be imported as it is, so the condition leaves only the
// coded ones. The join is within the file, so the list shows the file's own due date and not the
// local one.
QString QueryAnomalieIncassi() {
    return QStringLiteral(
        "SELECT TS.TESTO,TS.IDDEST,TD.* FROM APPOGGIO TS INNER JOIN PAGAM TD ON "
        "TS.IDPAG=TD.IDPAG WHERE TS.TESTO<>''");
}

namespace {

// The code of a due date of the file against its first local match l.
class Codifica {
public:
    explicit Codifica(db::Database& main) : m_main(main) {}

    // Replaces the "NF" a row starts with. A differing amount gives "IM" and ends the check;
    // otherwise "OF" marks a collected sum larger than what is still open, and an empty code means
    // no anomaly. IDDEST is set in all three cases, so the import knows the local row even when
    // there is an anomaly.
    void operator()(RigaAppoggio& r, const QVariant& importoFile, const db::Recordset& l) {
        // Every block's statement selects the same fields: their places are looked up once.
        if (!m_posti)
            m_posti = Posti{l.fieldIndex(QStringLiteral("IDPAG")),
                            l.fieldIndex(QStringLiteral("IMPORTO_VAL")),
                            l.fieldIndex(QStringLiteral("VALUTA")),
                            l.fieldIndex(QStringLiteral("IMPORTO")),
                            l.fieldIndex(QStringLiteral("PAGATO"))};
        r.IDDEST = l.value(m_posti->idPag).toInt();
        const QVariant importoVal = l.value(m_posti->importoVal);
        // A null amount converts to 0, so the null test is needed to tell it from a real zero.
        if (importoVal.toDouble() != importoFile.toDouble() ||
            importoVal.isNull() != importoFile.isNull()) {
            r.TESTO = QStringLiteral("IM");
            return;
        }
        const QString valuta = l.value(m_posti->valuta).toString();
        // The decimals of a currency are looked up once and then kept, since many rows share a few
        // currencies.
        auto d = m_decimali.find(valuta);
        if (d == m_decimali.end())
            d = m_decimali.insert(valuta, common::RicavaDecimaliValuta(m_main, valuta));
        // Compared in base currency: 100 due with 40 paid leaves 60, and a collection of 70 gives
        // -10, hence "OF". Absolute values let negative due dates, such as credits, follow the
        // same rule.
        const double x = std::abs(l.value(m_posti->importo).toDouble() -
                                  l.value(m_posti->pagato).toDouble()) -
                         std::abs(r.IMPORTO);
        r.TESTO = negativoArrotondato(x, *d) ? QStringLiteral("OF") : QString();
    }

private:
    // Whether x rounded to decimali places is below zero. Rounding moves x by half a unit of
    // the last place at most, so it is asked only near zero: most rows are far from it.
    static bool negativoArrotondato(double x, int decimali) {
        if (decimali >= 0 && std::isfinite(x)) {
            if (x >= 0) return false;
            if (x < -std::pow(10.0, -decimali)) return true;
        }
        return common::ArrotondaValore(x, decimali) < 0;
    }

    struct Posti {
        int idPag, importoVal, valuta, importo, pagato;
    };

    db::Database& m_main;
    QHash<QString, int> m_decimali;
    std::optional<Posti> m_posti;
};

// The due dates the file's collections settle, with their sums, each "NF" until found here.
struct Lette {
    std::vector<RichiestaScadenza> richieste;
    QVariantList importiFile;
    QStringList testi;  // the sums as stored
    int totale = 0;     // the rows read, for the progress
};

// The left join keeps a sum whose due date is absent from the file's PAGAM. Its key values are
// null, so no lookup is made and it stays "NF".
Lette leggiAppoggio(db::Database& file, std::vector<RigaAppoggio>& righe) {
    Lette l;
    db::Recordset rs = file.openRecordset(
        QStringLiteral("SELECT AP.IDPAG,AP.IMPORTO,TD.CODCLI,TD.DITTA,TD.SCADENZA,TD.NUMFAT,"
                       "TD.DATFAT,TD.IMPORTO_VAL FROM APPOGGIO AP LEFT JOIN PAGAM TD ON "
                       "AP.IDPAG=TD.IDPAG"),
        db::RecordsetType::Snapshot);
    l.totale = rs.recordCount();
    for (; !rs.eof(); rs.moveNext()) {
        RigaAppoggio r;
        r.IDPAG = rs.value(0).toInt();
        // The join repeats a sum when the file holds several PAGAM rows with that IDPAG; only the
        // first is kept, or the sum would be imported more than once. This relies on the repeats
        // being adjacent.
        if (!righe.empty() && righe.back().IDPAG == r.IDPAG) continue;
        l.testi << rs.value(1).toString();
        r.IMPORTO = numeroDaTesto(l.testi.back());
        r.TESTO = QStringLiteral("NF");
        const ChiaveScadenza k{rs.value(2), rs.value(3), rs.value(4), rs.value(5), rs.value(6)};
        // The invoice takes part in the search only when the file gives a valid invoice date;
        // without one, the number is not compared either.
        l.richieste.push_back({k, eData(k.DATFAT)});
        l.importiFile << rs.value(7);
        righe.push_back(r);
    }
    return l;
}

}  // namespace

// Sums the file's links by due date into APPOGGIO, reads the sums back with their keys, codes them
// against the local PAGAM and writes them again with code and local key. The rows are also
// returned, and ImportaIncassi works from those. Only the file is written, in one transaction; the
// local database is just read.
VerificaIncassiEsito VerificaIncassi(db::Database& main, db::Database& file,
                                     const ProgressoImport& progresso) {
    VerificaIncassiEsito e;
    db::Transaction tx(file);
    file.execute(QStringLiteral("DELETE FROM APPOGGIO"), db::ExecuteMode::FailOnError);
    // One due date may be settled by several collections: links of 30 and 20 at rate 1 become a
    // single row of 50.
    file.execute(QStringLiteral("INSERT INTO APPOGGIO SELECT IDPAG,SUM(IMPORTO_VAL*FATTCONV) AS "
                                "IMPORTO FROM PAGAM_RISOLTI GROUP BY IDPAG"),
                 db::ExecuteMode::FailOnError);
    const Lette lette = leggiAppoggio(file, e.righe);
    avanza(progresso, 0, lette.totale);
    RicercaScadenze ricerca(main);
    Codifica codifica(main);
    // Looked up a stretch at a time, so the progress moves.
    constexpr size_t kTratto = 16 * common::BlockLookup::kBlock;
    const std::span<const RichiestaScadenza> richieste(lette.richieste);
    for (size_t inizio = 0; inizio < richieste.size(); inizio += kTratto) {
        const size_t n = std::min(kTratto, richieste.size() - inizio);
        // Indices from primaDiOgni are relative to the stretch, so inizio is added to reach the
        // row and its amount.
        ricerca.primaDiOgni(richieste.subspan(inizio, n), [&](size_t i, const db::Recordset& l) {
            codifica(e.righe[inizio + i], lette.importiFile[qsizetype(inizio + i)], l);
        });
        avanza(progresso, int(inizio + n), lette.totale);
    }
    // Counted after all lookups, because rows nothing matched were never passed to codifica and
    // still hold "NF".
    for (const RigaAppoggio& r : e.righe)
        if (!r.TESTO.isEmpty()) ++e.anomalie;
    // The rows go back with their codes, in the order they came.
    file.execute(QStringLiteral("DELETE FROM APPOGGIO"), db::ExecuteMode::FailOnError);
    riscriviAppoggio(file, e.righe, lette.testi);
    tx.commit();
    e.didascalia = e.anomalie == 0
                       ? QStringLiteral("Nessuna anomalia rilevata sugli incassi da importare.")
                       : "Le seguenti " + QString::number(e.anomalie) +
                             " scadenze saldate dagli incassi importati presentano delle "
                             "anomalie.";
    return e;
}

// The counter field is left out of the copy so that the local database assigns it. After the
// update the cursor is moved to the new row, as the new counter must be read from there; the
// caller needs it for the links.
int AggiungiRecord(db::Recordset& rsDest, const db::Recordset& rsSource,
                   const QString& campoCont) {
    rsDest.addNew();
    copiaCampi(rsDest, rsSource, {campoCont});
    rsDest.update();
    rsDest.setBookmark(rsDest.lastModified());
    return rsDest.value(campoCont).toInt();
}

// Both keys are excluded from the copy and set from the arguments, which must be local ones; the
// remaining fields come from the file's link.
void AggiungiRelazione(db::Recordset& rsDest, const db::Recordset& rsSource, int idPag,
                       int idRis) {
    rsDest.addNew();
    copiaCampi(rsDest, rsSource, {QStringLiteral("IDRIS"), QStringLiteral("IDPAG")});
    rsDest.setValue(QStringLiteral("IDRIS"), idRis);
    rsDest.setValue(QStringLiteral("IDPAG"), idPag);
    rsDest.update();
}

// A collection may settle several due dates, but must be added only once. If collection 7 settles
// two, the first call adds it, say as 52, and records 7 -> 52 in aggiunti; the second finds 52
// there and adds just the link. The map must therefore live for the whole import.
void AggiungiLegami(db::Database& file, int idFile, int idPag, db::Recordset& risolti,
                    db::Recordset& legami, QHash<int, int>& aggiunti,
                    const std::function<void(int idFile, int idLocale)>& segna) {
    db::Recordset link =
        file.openRecordset(QStringLiteral("SELECT * FROM PAGAM_RISOLTI WHERE IDPAG=?"),
                           db::RecordsetType::Snapshot, {idFile});
    for (; !link.eof(); link.moveNext()) {
        const int idRis = link.value(QStringLiteral("IDRIS")).toInt();
        auto nuovo = aggiunti.find(idRis);
        if (nuovo == aggiunti.end()) {
            db::Recordset incasso =
                file.openRecordset(QStringLiteral("SELECT * FROM RISOLTI WHERE IDRIS=?"),
                                   db::RecordsetType::Snapshot, {idRis});
            // A link whose collection is not in the file is passed over, leaving no link without a
            // collection.
            if (incasso.eof()) continue;
            const int id = AggiungiRecord(risolti, incasso, QStringLiteral("IDRIS"));
            segna(idRis, id);
            nuovo = aggiunti.insert(idRis, id);
        }
        AggiungiRelazione(legami, link, idPag, *nuovo);
    }
}

// Works through the verified rows, so VerificaIncassi must have run on the same pair of databases.
// A row without anomalies updates its local due date; one with an anomaly is discarded, or with
// pSost replaced by the file's due date. The links and collections follow in both imported cases.
RiepilogoImport ImportaIncassi(db::Database& main, db::Database& file,
                               const VerificaIncassiEsito& verifica, bool pSost,
                               const ProgressoImport& progresso) {
    RiepilogoImport s;
    db::Transaction tx(main);
    db::Transaction txFile(file);
    // F1 will hold the local key of each collection added, so marks left by an earlier run are
    // cleared first.
    file.execute(QStringLiteral("UPDATE RISOLTI SET F1=''"), db::ExecuteMode::FailOnError);
    db::Recordset pagam = main.openRecordset(QStringLiteral("PAGAM"), db::RecordsetType::Table);
    db::Recordset risolti =
        main.openRecordset(QStringLiteral("RISOLTI"), db::RecordsetType::Table);
    db::Recordset legami =
        main.openRecordset(QStringLiteral("PAGAM_RISOLTI"), db::RecordsetType::Table);
    QHash<int, int> aggiunti;  // the file's IDRIS -> the local one
    const int totale = int(verifica.righe.size());
    avanza(progresso, 0, totale);
    int fatti = 0;
    for (const RigaAppoggio& r : verifica.righe) {
        avanza(progresso, ++fatti, totale);
        int dest = r.IDDEST;
        if (!r.TESTO.isEmpty()) {
            if (!pSost) {
                ++s.scartati;
                continue;
            }
            ++s.modificati;
            // The local due date is removed and dest reset to -1, so the code below adds the
            // file's version as new. An "NF" row has nothing to remove and is simply added.
            if (dest >= 0) common::EliminaScadenza(main, dest);
            dest = -1;
        }
        db::Recordset dalFile = file.openRecordset(
            QStringLiteral("SELECT * FROM PAGAM WHERE IDPAG=?"), db::RecordsetType::Snapshot,
            {r.IDPAG});
        if (dalFile.eof()) continue;
        if (dest < 0) {
            // The added row already carries the paid amounts from the file, so the collected sum
            // is not applied to it again.
            dest = AggiungiRecord(pagam, dalFile, QStringLiteral("IDPAG"));
        } else {
            aggiornaScadenza(main, dest, r.IMPORTO, dalFile);
            ++s.aggiunti;
        }
        // dest is now a local key in both cases, which AggiungiLegami needs for the links it
        // writes.
        AggiungiLegami(file, r.IDPAG, dest, risolti, legami, aggiunti, [&](int idRis, int id) {
            file.execute(QStringLiteral("UPDATE RISOLTI SET F1=? WHERE IDRIS=?"),
                         db::ExecuteMode::FailOnError, {QString::number(id), idRis});
        });
    }
    txFile.commit();
    tx.commit();
    return s;
}

}  // namespace ordivo::exchange
