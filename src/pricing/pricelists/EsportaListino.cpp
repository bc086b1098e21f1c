// The export of a list's selected rows to a transfer file.
#include "pricing/pricelists/EsportaListino.h"

#include "pricing/pricelists/AggiornaListini.h"
#include "pricing/pricelists/FGestListiniLogic.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/JetLiteral.h"
#include "platform/db/Recordset.h"
#include "platform/sheet/XlsxWriter.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Variant.h"
#include "common/ArrotondaValore.h"
#include "common/EsisteNumeroDocumento.h"
#include "schema/SvuotaLogic.h"

#include <QFile>
#include <QFileInfo>

namespace ordivo::pricing {

namespace {

// Ends in "WHERE " so that a condition can be appended directly. Rows pair on both FORNITORE and
// CODICE, because the two together identify a product.
constexpr auto kJoin = "LISTINI_DETT INNER JOIN PRODOTTI ON LISTINI_DETT.FORNITORE="
                       "PRODOTTI.FORNITORE AND LISTINI_DETT.CODICE=PRODOTTI.CODICE WHERE ";

// The new file is closed before returning because CopiaRighe reaches it by path through db, not
// through this connection.
void CreaFileVuoto(db::Database& db, const QString& percorso) {
    db::Database file = db::Database::create(percorso);
    for (const char* t : {"PRODOTTI", "LISTINI_DETT", "LISTINI"})
        schema::CopiaTabella(db, file, QLatin1String(t));
    file.close();
}

void CopiaRighe(db::Database& db, const QString& idInterno, const QString& condizione,
                const QString& percorso) {
    // The Jet IN clause sends an INSERT run on db into another database file, so the rows never
    // pass through the program. jetText turns the path into an SQL literal.
    const QString in = " IN " + db::jetText(percorso) + " ";
    // Binds idInterno to the one ? of the statement. A statement without a placeholder has to call
    // db.execute itself, as the main list's does below.
    const auto esegui = [&](const QString& sql) {
        db.execute(sql, db::ExecuteMode::FailOnError, {idInterno});
    };
    esegui("INSERT INTO LISTINI" + in + "SELECT * FROM LISTINI WHERE ID_INTERNO=?");
    const QString c = SostituisciTabella(condizione, idInterno);
    // On the main list the products are the rows: the condition is tested on PRODOTTI alone, and
    // LISTINI_DETT stays empty in the file.
    if (Principale(idInterno)) {
        db.execute("INSERT INTO PRODOTTI" + in + "SELECT * FROM PRODOTTI WHERE " + c,
                   db::ExecuteMode::FailOnError);
        return;
    }
    // Whole rows of each table: the join's rows carry qualified names the file's table lacks.
    esegui("INSERT INTO LISTINI_DETT" + in + "SELECT * FROM LISTINI_DETT WHERE "
           "LISTINI_DETT.ID_INTERNO=? AND EXISTS (SELECT * FROM PRODOTTI WHERE "
           "PRODOTTI.CODICE=LISTINI_DETT.CODICE AND PRODOTTI.FORNITORE=LISTINI_DETT.FORNITORE "
           "AND " + c + ")");
    // EXISTS yields a product once however many list rows match it, where a join would repeat it.
    // It uses the same condition as the rows above, so the two inserts select matching sets.
    esegui("INSERT INTO PRODOTTI" + in + "SELECT * FROM PRODOTTI WHERE EXISTS (SELECT * FROM "
           "LISTINI_DETT WHERE LISTINI_DETT.CODICE=PRODOTTI.CODICE AND "
           "LISTINI_DETT.FORNITORE=PRODOTTI.FORNITORE AND LISTINI_DETT.ID_INTERNO=? AND " + c +
           ")");
}

// An entry's index in kColonneExcel is at once its field position in QueryExcel and its column on
// the sheet, so adding or moving an entry shifts all three together.
struct ColonnaExcel {
    const char* titolo;
    const char* campo;
    char tabella;  // on another list: 'P' product card, 'L' list row
    // True writes the value as a string, so a code such as "00123" keeps its zeros; the allocation
    // date is written as text too.
    bool testo;
};
constexpr ColonnaExcel kColonneExcel[] = {
    {"Ditta", "FORNITORE", 'P', true}, {"Codice", "CODICE", 'P', true},
    {"Linea", "LINEA", 'P', true}, {"Descrizione", "DESCR", 'P', true},
    {"Dettaglio", "DESCR2", 'P', true}, {"Un. Misura", "UNM", 'P', true},
    {"Tipo", "COD_TIPO", 'P', true}, {"Confezione", "CONFEZIONE", 'P', true},
    {"Stagione", "STAGIONE", 'P', true}, {"Prezzo", "PREZZO", 'L', false},
    {"Sc.1", "SCONTO", 'L', false}, {"Sc.2", "SC2", 'L', false}, {"Sc.3", "SC3", 'L', false},
    {"Sc.4", "SC4", 'L', false}, {"Sc.5", "SC5", 'L', false},
    {"Sc. Euro", "SCONTOLIRE", 'L', false}, {"IVA %", "IVA", 'P', false},
    {"Costo", "COSTO", 'P', false}, {"Margine", "MARGINE", 'L', false},
    {"Imp.Fabbr.", "IMPFAB", 'P', false}, {"Pr. Agz.", "PROVV", 'L', false},
    {"Pr.Age", "PROVSUB", 'L', false}, {"Peso", "PESO", 'P', false},
    {"Pallet", "PALLET", 'P', false}, {"Strati", "STRATI", 'P', false},
    {"Giacenza", "GIACENZA", 'P', false}, {"Assegnazione", "ASSEGNAZIONE_MAX", 'P', false},
    {"Data Assegn.", "DATA_ASSEGNAZIONE", 'P', true},
    {"Q.ta disponibile", "QTA_DISPONIBILE", 'P', false}, {"BarCode", "CODBAR", 'P', true},
};
// Index of "Prezzo" in kColonneExcel, counting from 0. It must follow that entry if the order
// changes, or ScriviCella rounds another column.
constexpr int kColonnaPrezzo = 9;

// The main list reads PRODOTTI alone, so its names stay bare and the table letter is ignored.
// Another list reads the join, where CODICE and FORNITORE exist in both tables and need their
// prefix.
QString QueryExcel(const QString& idInterno, const QString& condizione) {
    const bool principale = Principale(idInterno);
    QStringList campi;
    for (const ColonnaExcel& c : kColonneExcel) {
        const QString tabella = c.tabella == 'L' ? "LISTINI_DETT." : "PRODOTTI.";
        campi << (principale ? QString() : tabella) + QLatin1String(c.campo);
    }
    const QString c = SostituisciTabella(condizione, idInterno);
    if (principale) return "SELECT " + campi.join(',') + " FROM PRODOTTI WHERE " + c;
    return "SELECT " + campi.join(',') + " FROM " + kJoin + c +
           " AND LISTINI_DETT.ID_INTERNO=" + db::jetText(idInterno);
}

void ScriviCella(sheet::XlsxWriter& foglio, int riga, int col, const QVariant& valore,
                 int decimali) {
    // Null leaves the cell empty, so a missing value is not mistaken for 0.
    if (valore.isNull()) return;
    if (kColonneExcel[col].testo) {
        foglio.writeText(riga, col, vb::CStr(vb::Variant::fromQVariant(valore)));
        return;
    }
    const double v = valore.toDouble();
    // The price alone is rounded to the list's decimals; discounts, cost and the other numbers go
    // out as stored.
    foglio.writeNumber(riga, col, col == kColonnaPrezzo ? common::ArrotondaValore(v, decimali) : v);
}

}  // namespace

QString NomeFileProposto(const QString& descr) {
    QString nome;
    for (const QChar ch : descr)
        if (ch.unicode() >= 32 && !QStringLiteral("\\/:*?\"<>|").contains(ch)) nome += ch;
    return nome.trimmed();
}

int EsportaOvy(db::Database& db, const QString& idInterno, const QString& condizione,
               const QString& percorso) {
    // The result is this count, taken before the copy, not a tally of the inserted rows.
    const int n = ContaSelezione(db, idInterno, condizione);
    const QString temporaneo = percorso + ".tmp";
    QFile::remove(temporaneo);
    // While the copy runs only the temporary file is touched. On an error it is removed and the
    // same exception goes on to the caller.
    try {
        CreaFileVuoto(db, temporaneo);
        CopiaRighe(db, idInterno, condizione, temporaneo);
    } catch (...) {
        QFile::remove(temporaneo);
        throw;
    }
    // QFile::rename does not overwrite, so an earlier file has to go first. That happens only once
    // the new one is complete.
    if (QFileInfo::exists(percorso) && !QFile::remove(percorso)) {
        QFile::remove(temporaneo);
        throw db::Error(75, "Errore durante l'eliminazione di [" + percorso + "].");
    }
    if (!QFile::rename(temporaneo, percorso)) {
        QFile::remove(temporaneo);
        throw db::Error(75, "Impossibile creare il file di esportazione.");
    }
    return n;
}

int EsportaExcel(db::Database& db, const QString& idInterno, const QString& condizione,
                 const QString& percorso) {
    db::Recordset righe = db.openRecordset(QueryExcel(idInterno, condizione),
                                           db::RecordsetType::ForwardOnly);
    // Leaves before the writer is constructed, so an empty selection returns 0 without starting a
    // workbook.
    if (righe.eof()) return 0;
    const int decimali = common::RicavaDecimaliListino(db, idInterno);
    const int colonne = static_cast<int>(std::size(kColonneExcel));
    sheet::XlsxWriter foglio(percorso, true);  // a list may hold many thousand rows
    foglio.setColumnWidth(0, colonne - 1, 15);
    foglio.writeText(0, 0, QStringLiteral("Esportazione prodotti/listino"));
    for (int c = 0; c < colonne; ++c) foglio.writeText(3, c, QLatin1String(kColonneExcel[c].titolo));
    int n = 0;
    // Sheet rows count from 0: the headings at 3 are row 4 in the workbook, and the first record
    // at 5 + 0 is row 6. The forward-only recordset is read once, so n is counted along the way.
    for (; !righe.eof(); righe.moveNext(), ++n)
        for (int c = 0; c < colonne; ++c) ScriviCella(foglio, 5 + n, c, righe.value(c), decimali);
    foglio.close();
    return n;
}

}  // namespace ordivo::pricing
