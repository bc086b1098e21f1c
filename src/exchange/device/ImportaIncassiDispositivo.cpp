// Returned collections: one new collection each, its links checked against both copies of the
// due date before they pay it.
#include "exchange/device/ImportaIncassiDispositivo.h"

#include "common/ArrotondaValore.h"
#include "common/EsisteNumeroDocumento.h"
#include "common/StornaRisoluzionePagamento.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/vb/Currency.h"

namespace ordivo::exchange::device {

namespace {

using db::RecordsetType;
using vb::Currency;

// Copied by name from the returned collection.
constexpr const char* kCampiIncasso[] = {"DATAASS", "DITTA",   "CODCLI",   "CODICE",
                                         "DESCRTIPO", "NUMERO", "BANCA",   "ANNOT",
                                         "CONTANTI", "IMPORTO_VAL", "ABBUONO_VAL"};
// What both copies of a due date must share.
constexpr const char* kCampiConcordi[] = {"CODCLI", "DITTA", "SCADENZA", "NUMFAT", "DATFAT"};

const Currency kCentesimo = Currency::fromRaw(100);

QVariant campo(const db::Recordset& rs, const char* nome)
{
    return rs.value(QString::fromLatin1(nome));
}

Currency denaro(const db::Recordset& rs, const char* nome)
{
    return Currency::fromDouble(campo(rs, nome).toDouble());  // Null counts 0
}

Currency assoluto(Currency c) { return c < Currency() ? -c : c; }

// A field missing on both copies agrees; missing on one only does not.
bool uguali(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull()) return a.isNull() == b.isNull();
    if (a.typeId() == QMetaType::QDateTime || b.typeId() == QMetaType::QDateTime)
        return a.toDateTime() == b.toDateTime();
    return a.toString() == b.toString();
}

bool concordano(const db::Recordset& principale, const db::Recordset& rientro)
{
    for (const char* c : kCampiConcordi)
        if (!uguali(campo(principale, c), campo(rientro, c))) return false;
    return assoluto(denaro(principale, "IMPORTO") - denaro(rientro, "IMPORTO")) < kCentesimo;
}

// A return file imported again finds its collections in place: they pay nothing twice.
bool giaPresente(db::Database& principale, const db::Recordset& incasso)
{
    QString sql = QStringLiteral(
        "SELECT IDRIS FROM RISOLTI WHERE Nz(CODCLI,'') = ? AND Nz(DITTA,'') = ? "
        "AND Nz(NUMERO,'') = ? AND Abs(Nz(IMPORTO_VAL,0) - ?) < 0.00005 AND ");
    QVariantList valori = {campo(incasso, "CODCLI").toString(),
                           campo(incasso, "DITTA").toString(),
                           campo(incasso, "NUMERO").toString(),
                           campo(incasso, "IMPORTO_VAL").toDouble()};
    const QVariant data = campo(incasso, "DATAASS");
    if (data.isNull()) {
        sql += QStringLiteral("DATAASS IS NULL");
    } else {
        sql += QStringLiteral("DATAASS = ?");
        valori << data;
    }
    return !principale.openRecordset(sql, RecordsetType::ForwardOnly, valori).eof();
}

int aggiungiIncasso(db::Database& principale, const db::Recordset& incasso,
                    const QString& valuta)
{
    db::Recordset rs = principale.openRecordset(
        QStringLiteral("SELECT * FROM RISOLTI WHERE IDRIS = 0"), RecordsetType::Dynaset);
    rs.addNew();
    for (const char* c : kCampiIncasso) rs.setValue(QString::fromLatin1(c), campo(incasso, c));
    rs.setValue(QStringLiteral("IMPORTO"), campo(incasso, "IMPORTO_VAL"));
    rs.setValue(QStringLiteral("ABBUONO"), campo(incasso, "ABBUONO_VAL"));
    rs.setValue(QStringLiteral("VALUTA"), valuta);
    rs.setValue(QStringLiteral("FATTCONV"), 1);
    rs.setValue(QStringLiteral("FLAG"), QStringLiteral("N"));
    rs.update();
    rs.setBookmark(rs.lastModified());
    return rs.value(QStringLiteral("IDRIS")).toInt();
}

// One returned link; false when its due date is missing from the main archive.
bool applicaCollegamento(db::Database& principale, db::Database& rientro,
                         const db::Recordset& link, int idRis, const QString& valuta)
{
    const QString sql = QStringLiteral("SELECT * FROM PAGAM WHERE IDPAG = ?");
    const QVariant idPag = campo(link, "IDPAG");
    db::Recordset scadenza = principale.openRecordset(sql, RecordsetType::Dynaset, {idPag});
    if (scadenza.eof()) return false;
    const db::Recordset copia = rientro.openRecordset(sql, RecordsetType::Snapshot, {idPag});
    if (copia.eof() || !concordano(scadenza, copia)) return true;
    const QVariant restituito = campo(link, "IMPORTO");
    const Currency importo =
        Currency::fromDouble(common::ArrotondaValore(restituito.toDouble(), 2));
    // Never paid beyond the amount due by a cent or more.
    if (!(assoluto(denaro(scadenza, "PAGATO") + importo) - assoluto(denaro(scadenza, "IMPORTO"))
          < kCentesimo))
        return true;
    principale.execute(QStringLiteral("INSERT INTO PAGAM_RISOLTI (IDRIS, IDPAG, VALUTA, "
                                      "FATTCONV, IMPORTO, IMPORTO_VAL) VALUES (?, ?, ?, 1, ?, ?)"),
                       db::ExecuteMode::FailOnError,
                       {idRis, idPag, valuta, restituito, restituito});
    common::ApplicaRisoluzionePagamento(scadenza, importo, campo(copia, "DATPAG"));
    return true;
}

}  // namespace

bool ImportaIncassiDispositivo(db::Database& principale, db::Database& rientro,
                               const AvanzamentoRighe& avanzamento)
{
    const QString valuta = common::RicavaValutaRiferimento(principale);
    bool problemi = false;
    db::Recordset incassi = rientro.openRecordset(
        QStringLiteral("SELECT * FROM RISOLTI WHERE STATO_ESPORTAZIONE<>''"),
        RecordsetType::Snapshot);
    const int totale = incassi.recordCount();
    if (totale == 0) return false;
    if (avanzamento) avanzamento(0, totale);
    for (int fatti = 1; !incassi.eof(); incassi.moveNext(), ++fatti) {
        if (!giaPresente(principale, incassi)) {
            const int idRis = aggiungiIncasso(principale, incassi, valuta);
            db::Recordset links = rientro.openRecordset(
                QStringLiteral("SELECT * FROM PAGAM_RISOLTI WHERE IDRIS = ?"),
                RecordsetType::Snapshot, {campo(incassi, "IDRIS")});
            for (; !links.eof(); links.moveNext())
                problemi |= !applicaCollegamento(principale, rientro, links, idRis, valuta);
        }
        if (avanzamento) avanzamento(fatti, totale);
    }
    return problemi;
}

}  // namespace ordivo::exchange::device
