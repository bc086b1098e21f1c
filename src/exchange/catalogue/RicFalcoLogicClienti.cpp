// Destinations are compared in C++: the archive compares texts without regard to case, while a
// town written otherwise is another destination.
#include "exchange/catalogue/RicFalcoLogicClienti.h"

#include "exchange/catalogue/OrdiniCatalogo.h"

#include "common/IncrementaCodice.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"

#include <algorithm>

namespace ordivo::exchange::catalogue {

namespace {

// Lengths of the destination's columns that the catalogue's texts are cut to.
constexpr int kInd = 60;
constexpr int kLoc = 50;
constexpr int kProv = 3;
constexpr int kTel = 30;

// A null column never matches, not even an empty text, although its toString() would be empty too.
bool uguale(const QVariant& salvato, const QString& testo)
{
    return !salvato.isNull() && salvato.toString() == testo;
}

}  // namespace

std::optional<QString> ClientePerPartitaIva(db::Database& db, const QString& recordCliente)
{
    const QStringList c = SeparaCampi(recordCliente, kCampiCliente);
    db::Recordset rs = db.openRecordset(
        QStringLiteral("SELECT CODICE FROM CLIENTI WHERE PIVA = ? ORDER BY CODICE"),
        db::RecordsetType::ForwardOnly, {c[3]});
    if (rs.eof())
        return std::nullopt;
    return rs.value(0).toString();
}

QString TrovaOCreaCliente(db::Database& db, const QString& recordCliente)
{
    if (const auto trovato = ClientePerPartitaIva(db, recordCliente))
        return *trovato;
    // The code is looked for before anything is written, so running out of codes leaves the client
    // table as it was.
    const QString codice = common::nextFreeCode(db, QStringLiteral("SELECT CODICE FROM CLIENTI"));
    if (codice.isEmpty())
        throw db::Error(db::err::InvalidOperation,
                        QStringLiteral("Nessun codice cliente libero dopo l'ultimo in archivio."));
    const QStringList c = SeparaCampi(recordCliente, kCampiCliente);
    // The code is free, so this selects no row; it only opens the table's columns for the addNew
    // below.
    db::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM CLIENTI WHERE CODICE = ?"),
                                        db::RecordsetType::Dynaset, {codice});
    rs.addNew();
    // These positions count from 0, while the field numbers in RicFalcoLogicOrdine.cpp count from
    // 1: PEC is 13 here and 14 there. The province is written apart because it is cut.
    const std::pair<const char*, int> campi[] = {
        {"RAGSOC", 1}, {"CFISC", 2}, {"PIVA", 3},   {"INDIR", 4}, {"LOC", 5},  {"CAP", 6},
        {"TEL_UF", 9}, {"FAX", 10},  {"PORT", 11}, {"EMAIL", 12}, {"PEC", 13}};
    rs.setValue(QStringLiteral("CODICE"), codice);
    for (const auto& [nome, indice] : campi)
        rs.setValue(QLatin1String(nome), c[indice]);
    rs.setValue(QStringLiteral("PROV"), c[7].left(2));
    rs.setValue(QStringLiteral("VALUTA"), QStringLiteral("Euro"));
    rs.setValue(QStringLiteral("INATTIVO"), 0);
    rs.setValue(QStringLiteral("COD_DEST"), QString(""));
    rs.update();
    return codice;
}

int TrovaOCreaDestinazione(db::Database& db, const QString& recordDestinazione,
                           const QString& codCli)
{
    const QStringList d = SeparaCampi(recordDestinazione, kCampiDestinazione);
    // Cut before comparing, not only before storing: a 70-character address is stored as 60, and
    // compared at full length it would never match, so each order would add the same destination
    // again.
    const QString rag = d[1], ind = d[4].left(kInd), loc = d[5].left(kLoc);
    db::Recordset rs = db.openRecordset(
        QStringLiteral("SELECT NUM, RAG, IND, LOC FROM DESTINAZ WHERE CODCLI = ? ORDER BY NUM"),
        db::RecordsetType::ForwardOnly, {codCli});
    // The highest number is complete only when the loop ends without a match, which is the only
    // case that uses it. Numbers 1, 2 and 5 give 6: gaps are not filled.
    int massimo = 0;
    for (; !rs.eof(); rs.moveNext()) {
        const int num = rs.value(0).toInt();
        if (uguale(rs.value(1), rag) && uguale(rs.value(2), ind) && uguale(rs.value(3), loc))
            return num;
        massimo = std::max(massimo, num);
    }
    const int numero = massimo + 1;
    db::Recordset nuova = db.openRecordset(
        QStringLiteral("SELECT * FROM DESTINAZ WHERE CODCLI = ? AND NUM = ?"),
        db::RecordsetType::Dynaset, {codCli, numero});
    nuova.addNew();
    nuova.setValue(QStringLiteral("CODCLI"), codCli);
    nuova.setValue(QStringLiteral("NUM"), numero);
    nuova.setValue(QStringLiteral("RAG"), rag);
    nuova.setValue(QStringLiteral("IND"), ind);
    nuova.setValue(QStringLiteral("LOC"), loc);
    // Postcode, province and telephone take no part in the comparison above: a record that differs
    // only in these finds the existing destination, which keeps its stored values.
    nuova.setValue(QStringLiteral("CAP"), d[6]);
    nuova.setValue(QStringLiteral("PROV"), d[7].left(kProv));
    nuova.setValue(QStringLiteral("TEL"), d[8].left(kTel));
    nuova.update();
    return numero;
}

}  // namespace ordivo::exchange::catalogue
