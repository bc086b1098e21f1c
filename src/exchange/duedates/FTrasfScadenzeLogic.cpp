// Texts of the export window. Dates go into conditions as Jet literals and codes through the
// one quoting routine, so a code holding an apostrophe stays one value.
#include "exchange/duedates/FTrasfScadenzeLogic.h"

#include "common/LeggiValoreNumerico.h"

#include "platform/db/Database.h"
#include "platform/db/JetLiteral.h"
#include "platform/db/Recordset.h"
#include "platform/vb/Clock.h"
#include "platform/vb/Format.h"
#include "platform/vb/Variant.h"

namespace ordivo::exchange {

namespace {

// The index is the filter's kSel constant, 0 to 3, the same one that picks its slot in spuntata
// and valore, so the order here must follow those constants. kSelNonSaldate, 4, has no entry
// because it isn't a comparison with a code.
const char* const kCampiFiltro[] = {"DITTA", "CODCLI", "VALUTA", "AGENTE"};
const QString kCrLf = QStringLiteral("\r\n");

// The column must belong to the table TabellaEsportazione picks. Both treat anything but
// kTrasfIncassi as due dates, so a kind of 7 would still pair SCADENZA with PAGAM.
QString campoData(const StatoTrasfScadenze& s) {
    return s.scadenze() ? QStringLiteral("SCADENZA") : QStringLiteral("DATAASS");
}

}  // namespace

QString TabellaEsportazione(int tipo) {
    return tipo != kTrasfIncassi ? QStringLiteral("PAGAM") : QStringLiteral("RISOLTI");
}

// NomeFileTrasf builds the transfer file's name from these words, so rewording them for the screen
// renames the file as well.
QString DescrElementi(int tipo) {
    return tipo != kTrasfIncassi ? QStringLiteral("scadenze") : QStringLiteral("incassi");
}

// The grid, the total and the export all take their rows from this one text, which is what keeps
// them in agreement. With the period and the boxes for company and currency ticked it reads
// SCADENZA>=start AND SCADENZA<=end AND DITTA=code, then AND VALUTA=code.
QString CondizioneElenco(const StatoTrasfScadenze& s) {
    const QString data = campoData(s);
    // Both ends of the period are included. The closing blank parts the end date from the first
    // AND that may follow.
    QString c = data + ">=" + db::jetDate(s.DataIniziale) + " AND " + data + "<=" +
                db::jetDate(s.DataFinale) + " ";
    for (int i = kSelDitta; i <= kSelAgente; ++i) {
        // Collections have no agent filter, whatever the hidden box holds.
        if (!s.spuntata[i] || (i == kSelAgente && !s.scadenze())) continue;
        c += QStringLiteral("AND ") + QLatin1String(kCampiFiltro[i]) + "=" +
             db::jetText(s.valore[i]);
    }
    // Rows paid in part stay and rows paid in full go: 40 paid of 100 passes, 100 of 100 does not.
    // A Null in either amount also drops the row, since the comparison is then not true. For
    // collections a tick left on the box has no effect.
    if (s.spuntata[kSelNonSaldate] && s.TipoEsportazione == kTrasfScadenze)
        c += QStringLiteral("AND PAGATO_VAL<IMPORTO_VAL");
    return c;
}

// CampoOrdinamento enters the statement as it stands, so it must name a column of the table in
// use, also after a change of kind.
QString QueryElenco(const StatoTrasfScadenze& s) {
    return "SELECT * FROM " + TabellaEsportazione(s.TipoEsportazione) + " WHERE " +
           CondizioneElenco(s) + " ORDER BY " + s.CampoOrdinamento;
}

// LeggiTotale reads the columns by position, so the count must stay first and the sum second. A
// row of 100 with FATTCONV 0.5 adds 50 when converted and 100 when not.
QString QueryTotale(const StatoTrasfScadenze& s) {
    const QString m = s.LVal == s.ValutaRif ? QStringLiteral("*FATTCONV") : QString();
    return "SELECT COUNT(*) AS NUMERO,SUM(IMPORTO_VAL" + m + ") AS TOTALE FROM " +
           TabellaEsportazione(s.TipoEsportazione) + " WHERE " + CondizioneElenco(s);
}

// Carries the condition and order of QueryElenco, so the export copies the rows the window lists
// as long as the state is the same.
ElencoTrasferimento ElencoDi(const StatoTrasfScadenze& s) {
    return {s.scadenze(), CondizioneElenco(s), s.CampoOrdinamento};
}

TotaleElenco LeggiTotale(db::Database& db, const StatoTrasfScadenze& s) {
    TotaleElenco t;
    db::Recordset rs = db.openRecordset(QueryTotale(s), db::RecordsetType::Snapshot);
    QVariant totale;
    if (!rs.eof()) {
        t.NumRecord = static_cast<int>(common::readNumberExact(rs.value(0), 0));
        totale = rs.value(1);
    }
    // An aggregate without GROUP BY gives one row even when nothing matches, with count 0 and a
    // Null sum. Leaving here with a fixed text keeps that Null away from Format.
    if (t.NumRecord == 0) {
        t.DidascaliaElenco = s.scadenze() ? QStringLiteral("Nessuna Scadenza Rilevata")
                                          : QStringLiteral("Nessun Incasso Rilevato");
        t.LTotInc = QStringLiteral("0.00");
        return t;
    }
    t.DidascaliaElenco = s.scadenze()
                             ? "Trovate " + QString::number(t.NumRecord) + " scadenze."
                             : "Trovati " + QString::number(t.NumRecord) + " incassi.";
    t.LTotInc =
        vb::Format(vb::Variant::fromQVariant(totale), QStringLiteral("###,###,###,##0.00"));
    return t;
}

// The values fill AspettoTipo by position. The last two hide the agent and unpaid boxes for
// collections, the same two filters CondizioneElenco ignores for that kind.
AspettoTipo AspettoDi(int tipo) {
    if (tipo != kTrasfIncassi)
        return {QStringLiteral("Esportazione Scadenze"), QStringLiteral("Scadenze "),
                QColor(255, 255, 192), QStringLiteral("Data Scadenza"),
                QStringLiteral("Totale Scadenze"), true, true};
    return {QStringLiteral("Esportazione Incassi"), QStringLiteral("Incassi Effettuati"),
            QColor(192, 255, 255), QStringLiteral("Data Incasso"),
            QStringLiteral("Totale Incassi"), false, false};
}

// QueryElenco selects every column, so a field named here only has to exist in PAGAM or RISOLTI,
// whichever the kind reads.
QList<ui::GridColumn> ColonneElenco(int tipo) {
    const char* const importi = "###,###,##0.00";
    if (tipo != kTrasfIncassi)
        return ui::lockedColumns({{"Cliente", "CODCLI"}, {"Data Scad.", "SCADENZA"},
                                  {"Ditta", "DITTA"}, {"Valuta", "VALUTA"},
                                  {"Importo", "IMPORTO_VAL", importi},
                                  {"Pagato", "PAGATO_VAL", importi}, {"Modalità pagam.", "TIPO"},
                                  {"Num.Fat.", "NUMFAT"}, {"Data Fat.", "DATFAT"},
                                  {"Note Fat.", "ANNOT"}});
    return ui::lockedColumns({{"Cliente", "CODCLI"}, {"Data Inc.", "DATAASS"}, {"Ditta", "DITTA"},
                              {"Valuta", "VALUTA"}, {"Importo", "IMPORTO_VAL", importi},
                              {"Contanti", "CONTANTI"}, {"Modalità pagam.", "DESCRTIPO"},
                              {"Banca", "BANCA"}, {"Num.Ass.", "NUMERO"},
                              {"Note Inc.", "ANNOT"}});
}

// The count and total come from t already worked out, so t must have been read for this same state
// or the notes will disagree with the list.
QString NoteAutomatiche(const StatoTrasfScadenze& s, const TotaleElenco& t) {
    const QString descr = DescrElementi(s.TipoEsportazione);
    const QString breve = QStringLiteral("dd/mm/yyyy");
    QString n = "Esportazione effettuata : " +
                vb::Format(vb::Variant::date(vb::today()), QStringLiteral("dddd dd/mm/yyyy")) +
                kCrLf;
    n += "Totale " + descr + " : " + QString::number(t.NumRecord) + kCrLf;
    n += "Per un totale di (" + s.LVal + ") " + t.LTotInc + kCrLf;
    n += "Periodo Riferimento :" + vb::Format(vb::Variant::date(s.DataIniziale), breve) +
         " ---> " + vb::Format(vb::Variant::date(s.DataFinale), breve) + kCrLf;
    // In kSel order like kCampiFiltro, since the loop below uses the same index for the tick, the
    // wording and the shown text.
    static const char* const kRighe[] = {" per la ditta :", " del cliente :", " in valuta :",
                                         " per l'agente :"};
    for (int i = kSelDitta; i <= kSelAgente; ++i)
        if (s.spuntata[i]) n += descr + QLatin1String(kRighe[i]) + s.mostrato[i] + kCrLf;
    if (s.spuntata[kSelNonSaldate]) n += QStringLiteral("Solo scadenze non saldate.") + kCrLf;
    return n;
}

}  // namespace ordivo::exchange
