// The rebuild is a few statements per chunk of clients: every combination lies within one
// client, so a chunk decides its rows alone, as the row-by-row search over the growing
// history would have.
#include "maintenance/RicStorcliLogic.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"

#include <vector>

namespace ordivo::maintenance {

namespace {

// An order row's place: header key, then row number (a Null row number first, as Jet sorts),
// as one number a Double holds exactly.
#define ORDINE_RIGA(v, d) "(CDbl(" v ".ID_KEY) * 65537 + Nz(" d ".RIGA, -32769) + 32769)"

// Per client its rows, counted in the index alone; the rows without a header are no order
// rows and are taken off the total.
const QString kRighe = QStringLiteral(
    "SELECT CODCLI, Count(*) FROM DETT_ORD GROUP BY CODCLI ORDER BY CODCLI");
const QString kSenzaTestata = QStringLiteral(
    "SELECT Count(*) FROM DETT_ORD WHERE NOT EXISTS "
    "(SELECT * FROM VENDITE WHERE VENDITE.ID_KEY = DETT_ORD.ID_KEY)");
const QString kAltreDestinazioniPresenti =
    QStringLiteral("SELECT Count(*) FROM VENDITE WHERE DEST <> 0");

// The order rows of the chunk that name client, firm and product.
#define BLOCCO                                                                                \
    "FROM DETT_ORD AS D INNER JOIN VENDITE AS V ON D.ID_KEY = V.ID_KEY "                      \
    "WHERE D.CODCLI BETWEEN ? AND ? AND D.DITTA IS NOT NULL AND D.CODPRO IS NOT NULL "

// The row at place K of a combination G, and the new history row from it.
#define RIGA_AL_POSTO(k)                                                                      \
    "INNER JOIN DETT_ORD AS R ON (R.ID_KEY = CLng(Int(G." k " / 65537)) "                     \
    "AND R.CODCLI = G.CODCLI "                                                                 \
    "AND R.DITTA = G.DITTA AND R.CODPRO = G.CODPRO "                                           \
    "AND Nz(R.RIGA, -32769) + 32769 = G." k " - Int(G." k " / 65537) * 65537) "

#define NUOVA_RIGA "INSERT INTO STORCLI (DITTA, CODCLI, CODPRO, DATA, QTA, SCONTOTESTO, DEST) "

// The history has no row of the combination, at any destination.
#define NESSUNO_STORICO                                                                       \
    "NOT EXISTS (SELECT * FROM STORCLI AS S WHERE S.CODCLI = G.CODCLI "                       \
    "AND S.DITTA = G.DITTA AND S.CODPRO = G.CODPRO)"

// Destination 0: its first row, unless the history has the combination at any destination or
// a row of another destination comes first (that one is added and then matches).
const QString kDestinazioneZero = QStringLiteral(
    NUOVA_RIGA
    "SELECT R.DITTA, R.CODCLI, R.CODPRO, R.DATA, R.QTA, R.SCONTOTESTO, 0 FROM "
    "(SELECT D.CODCLI, D.CODPRO, D.DITTA, "
    "Min(IIf(Nz(V.DEST, 0) = 0, " ORDINE_RIGA("V", "D") ", Null)) AS K0, "
    "Min(IIf(Nz(V.DEST, 0) <> 0, " ORDINE_RIGA("V", "D") ", Null)) AS K1 "
    BLOCCO "GROUP BY D.CODCLI, D.CODPRO, D.DITTA) AS G "
    RIGA_AL_POSTO("K0")
    "WHERE G.K0 IS NOT NULL AND (G.K1 IS NULL OR G.K0 < G.K1) AND " NESSUNO_STORICO);

// The same where no header has another destination: every row is of destination 0.
const QString kSoloDestinazioneZero = QStringLiteral(
    NUOVA_RIGA
    "SELECT R.DITTA, R.CODCLI, R.CODPRO, R.DATA, R.QTA, R.SCONTOTESTO, 0 FROM "
    "(SELECT D.CODCLI, D.CODPRO, D.DITTA, Min(" ORDINE_RIGA("V", "D") ") AS K0 "
    BLOCCO "GROUP BY D.CODCLI, D.CODPRO, D.DITTA) AS G "
    RIGA_AL_POSTO("K0") "WHERE " NESSUNO_STORICO);

// Any other destination: its first row, unless the history has that very destination.
const QString kAltreDestinazioni = QStringLiteral(
    NUOVA_RIGA
    "SELECT R.DITTA, R.CODCLI, R.CODPRO, R.DATA, R.QTA, R.SCONTOTESTO, G.DS FROM "
    "(SELECT D.CODCLI, D.CODPRO, D.DITTA, V.DEST AS DS, Min(" ORDINE_RIGA("V", "D") ") AS K "
    BLOCCO "AND V.DEST <> 0 GROUP BY D.CODCLI, D.CODPRO, D.DITTA, V.DEST) AS G "
    RIGA_AL_POSTO("K")
    "WHERE NOT EXISTS (SELECT * FROM STORCLI AS S WHERE S.CODCLI = G.CODCLI "
    "AND S.DITTA = G.DITTA AND S.CODPRO = G.CODPRO AND S.DEST = G.DS)");

#undef ORDINE_RIGA
#undef BLOCCO
#undef RIGA_AL_POSTO
#undef NUOVA_RIGA
#undef NESSUNO_STORICO

struct Blocco {
    QVariant da;  // first and last client code of the chunk
    QVariant a;
    int righe = 0;
};

int numero(db::Database& db, const QString& sql)
{
    db::Recordset rs = db.openRecordset(sql, db::RecordsetType::Snapshot);
    return rs.value(0).toInt();
}

// Consecutive clients gathered until a chunk holds about righePerBlocco rows; the rows of no
// client (Null) are counted with the first chunk, and add nothing.
std::vector<Blocco> blocchi(db::Database& db, int righePerBlocco, int& righe)
{
    std::vector<Blocco> result;
    db::Recordset rs = db.openRecordset(kRighe, db::RecordsetType::ForwardOnly);
    int senzaCliente = 0;
    for (; !rs.eof(); rs.moveNext()) {
        const QVariant cliente = rs.value(0);
        const int n = rs.value(1).toInt();
        righe += n;
        if (cliente.isNull()) {
            senzaCliente += n;
            continue;
        }
        if (result.empty() || result.back().righe >= righePerBlocco)
            result.push_back({cliente, cliente, 0});
        result.back().a = cliente;
        result.back().righe += n;
    }
    if (senzaCliente > 0) {
        if (result.empty())
            result.push_back({});
        result.front().righe += senzaCliente;
    }
    return result;
}

}  // namespace

EsitoRicStorcli EseguiRicStorcli(db::Database& db, const AvanzamentoRicStorcli& avanzamento,
                                 int righePerBlocco)
{
    EsitoRicStorcli esito;
    db::Transaction tx(db);
    int righe = 0;
    const std::vector<Blocco> elenco = blocchi(db, righePerBlocco, righe);
    esito.totale = righe - numero(db, kSenzaTestata);
    const bool altre = numero(db, kAltreDestinazioniPresenti) > 0;
    qint64 lette = 0;
    for (const Blocco& b : elenco) {
        if (!b.da.isNull()) {
            const QVariantList estremi{b.da, b.a};
            esito.aggiunti += db.execute(altre ? kDestinazioneZero : kSoloDestinazioneZero,
                                         db::ExecuteMode::FailOnError, estremi);
            if (altre)
                esito.aggiunti +=
                    db.execute(kAltreDestinazioni, db::ExecuteMode::FailOnError, estremi);
        }
        // The chunk's share of the order rows: headless rows are spread, the end is exact.
        lette += b.righe;
        esito.elaborati = int(lette * esito.totale / righe);
        if (avanzamento)
            avanzamento(esito);
    }
    tx.commit();
    return esito;
}

QString RigaAvanzamentoRicStorcli(const EsitoRicStorcli& esito)
{
    return QStringLiteral("Elaborato record ") + QString::number(esito.elaborati)
           + QStringLiteral(" di ") + QString::number(esito.totale)
           + QStringLiteral(". Aggiunti:") + QString::number(esito.aggiunti);
}

}  // namespace ordivo::maintenance
