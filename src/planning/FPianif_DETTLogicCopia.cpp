// The activity list's scratch copy for the prints, the planning tab's proposal, the rights and
// the places of the panels.
#include "planning/FPianif_DETTLogic.h"

#include "common/LeggiValoreNumerico.h"
#include "common/ProgramState.h"
#include "common/PulisciTestoSQL.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"

#include <cmath>

namespace ordivo::planning {

namespace {

// The columns copied as text through CampoAttivita. A column added here must also exist in the
// scratch NOTECLI; dates and cost are left out because copiaRiga handles them by type.
const char* const kCampiTesto[] = {"CODCLI", "AGENTE",           "TIPO",  "TESTO2", "STATO",
                                   "ID_PIANO", "TIPOATT", "CODFORCASOAGENTE", "ESITO", "GIORNI"};

// Adds one row to the scratch table. Null text fields become empty strings, and ID_ATTIV is not
// carried over, so a scratch row cannot be matched to its activity by that id.
void copiaRiga(const db::Recordset& da, db::Recordset& a, const QDateTime& adesso)
{
    a.addNew();
    for (const char* campo : kCampiTesto)
        a.setValue(QLatin1String(campo), CampoAttivita(da, QLatin1String(campo)).toString());
    // The two dates are passed on as they are, not through text, so a missing date does not become
    // an empty string.
    a.setValue(QStringLiteral("DATA"), da.value(QStringLiteral("DATA")));
    a.setValue(QStringLiteral("DATAESEC"), da.value(QStringLiteral("DATAESEC")));
    a.setValue(QStringLiteral("COSTO"),
               double(common::LeggiValoreNumerico(da.value(QStringLiteral("COSTO")), 0)));
    a.setValue(QStringLiteral("LastUpdate"), adesso);
    a.update();
}

// One bare row for every day from the Monday of the earliest week to the Sunday of the latest.
void riempiSettimane(db::Database& scratch, const QDateTime& adesso)
{
    // Reads the scratch table itself, so the activities must already be copied. The aggregate
    // returns one row even for an empty table, with nulls when no row has a date; that is the case
    // the test below leaves on.
    db::Recordset estremi = scratch.openRecordset(
        QStringLiteral("SELECT MIN(DATA) AS PRIMA, MAX(DATA) AS ULTIMA FROM NOTECLI"),
        db::RecordsetType::Snapshot);
    const QVariant prima = estremi.value(QStringLiteral("PRIMA"));
    const QVariant ultima = estremi.value(QStringLiteral("ULTIMA"));
    if (prima.isNull() || ultima.isNull())
        return;
    const QDateTime p = prima.toDateTime();
    const QDateTime u = ultima.toDateTime();
    // dayOfWeek runs from 1 for Monday to 7 for Sunday. If the earliest date is a Wednesday (3)
    // the start moves back 2 days; if the latest is a Friday (5) the end moves on 2 days.
    const QDateTime inizio = p.addDays(1 - p.date().dayOfWeek());
    const QDateTime fine = u.addDays(7 - u.date().dayOfWeek());
    const auto giorni = std::lround(double(inizio.msecsTo(fine)) / 86400000.0);
    db::Recordset rs = scratch.openRecordset(QStringLiteral("NOTECLI"), db::RecordsetType::Table);
    // Both ends are included: a Monday and its Sunday are 6 days apart and give 7 rows. Days that
    // already have activities get a bare row as well.
    for (long i = 0; i <= giorni; ++i) {
        rs.addNew();
        rs.setValue(QStringLiteral("DATA"), inizio.addDays(i));
        rs.setValue(QStringLiteral("LastUpdate"), adesso);
        rs.update();
    }
}

}  // namespace

void CreaDbTemp(const db::Recordset& lista, const QString& scratchFile, bool fill,
                const QDateTime& adesso)
{
    // Emptied before the count is tested, so an empty list leaves an empty table and not the rows
    // of the previous print.
    common::SvuotaTabella(scratchFile, QStringLiteral("NOTECLI"));
    // The loop below moves this clone and not lista.
    db::Recordset righe = lista.clone();
    if (righe.recordCount() == 0)
        return;
    db::Database scratch = db::Database::open(scratchFile);
    {
        // The inner block ends the life of the transaction and the recordset before the database
        // they use is closed.
        db::Transaction tx(scratch);
        db::Recordset rs = scratch.openRecordset(QStringLiteral("NOTECLI"),
                                                 db::RecordsetType::Table);
        for (righe.moveFirst(); !righe.eof(); righe.moveNext())
            copiaRiga(righe, rs, adesso);
        // Must follow the copy loop, whose rows set the range of weeks, and stays inside the same
        // transaction.
        if (fill)
            riempiSettimane(scratch, adesso);
        tx.commit();
    }
    scratch.close();
}

// Proposes the date and time of the earliest activity still to do. Without one it falls back to
// 08:00 on DefaultData for kModoPiano, or on today in the other modes.
DefaultPianificazione InizializzaDefault(db::Database& db, const CondizioniElenco& c,
                                         const QString& CampoChiave, int modo,
                                         const QDate& DefaultData, const QDate& oggi)
{
    // Because of GROUP BY, no matching activity means no row at all, not a row with a null, so eof
    // is tested before MINORE is read. An empty and a null STATO both count as still to do.
    db::Recordset rs = db.openRecordset(
        QStringLiteral("SELECT MIN(DATA) AS MINORE FROM NOTECLI WHERE ") + c.CondizioneAttivita
            + c.CondizioneClienti
            + QStringLiteral(" AND (NOTECLI.STATO='' OR ISNULL(NOTECLI.STATO)) GROUP BY ")
            + CampoChiave,
        db::RecordsetType::Snapshot);
    if (!rs.eof() && !rs.value(QStringLiteral("MINORE")).isNull()) {
        const QDateTime minore = rs.value(QStringLiteral("MINORE")).toDateTime();
        return {minore.date().toString(QStringLiteral("dd/MM/yyyy")),
                minore.time().toString(QStringLiteral("hh:mm"))};
    }
    const QDate d = modo == kModoPiano ? DefaultData : oggi;
    return {d.toString(QStringLiteral("dd/MM/yyyy")), QStringLiteral("08:00")};
}

// An unlimited login gets nullopt, not true, which EliminaAttivita reads as permission. A limited
// one may delete only what carries its own agent code; a null creator is refused.
std::optional<bool> PuoEliminare(const common::LoginState& login, const QVariant& creator)
{
    if (!login.UtenteLimitato)
        return std::nullopt;
    return !creator.isNull() && creator.toString() == login.CodAgenteUtente;
}

QString NomeAgente(db::Database& db, const QString& codice)
{
    db::Recordset rs = db.openRecordset(
        QStringLiteral("SELECT CODAGE,RAGSOC FROM AGENTI WHERE CODAGE = ?"),
        db::RecordsetType::Snapshot, {codice});
    return rs.eof() ? QString() : rs.value(QStringLiteral("RAGSOC")).toString();
}

// Puts the panel just under the visible row, but no lower than lets it end at gridHeight. With
// gridTop 120, rows of 240, one header line and a panel of 1500 in a grid of 3600, row 3 gives 120
// + 240 * 6 = 1560; row 8 would give 2760 and is held at 2100.
int TopDettaglio(int gridTop, int rowHeight, int headerLines, int visibleRow, int gridHeight,
                 int panelHeight)
{
    const int top = gridTop + rowHeight * (headerLines + visibleRow + 2);
    return gridHeight - panelHeight < top ? gridHeight - panelHeight : top;
}

// The vertical gaps are those RidimensionaElenco keeps: the bar ends at 3750 + 240, and 30 further
// on, at 4020, the tab begins.
PosizioniElenco PosizioniProgettate()
{
    PosizioniElenco p;
    p.griglia = {120, 120, 14280, 3600};
    p.pbar = {120, 3750, 14544, 240};
    p.tab = {120, 4020, 12174, 3900};
    p.logo = {12444, 4020, 2250, 1500};
    p.chiudi = {12444, 5670, 2250, 480};
    return p;
}

// Starts from the designed places each time, so repeated resizing does not add up errors. Width
// and height are handled apart, and below its threshold an axis keeps the designed values.
PosizioniElenco RidimensionaElenco(const PosizioniElenco& progetto, int W, int H)
{
    PosizioniElenco p = progetto;
    if (W >= 12000) {
        p.pbar.width = W - 300;
        // The logo is placed first because the tab's width and the close button follow from it.
        // For W = 15000 its left is 15000 - 150 - 2250 = 12600 and the tab becomes 12450 wide.
        p.logo.left = W - 150 - p.logo.width;
        p.tab.width = p.logo.left - 150;
        p.chiudi.left = p.logo.left;
    }
    if (H >= 8250) {
        // Worked from the bottom up, each step using the one before; the grid takes what is left.
        // For H = 8970 the tab starts at 4520, the bar at 4250 and the grid is 4100 high.
        p.tab.top = H - 550 - p.tab.height;
        p.logo.top = p.tab.top;
        p.chiudi.top = p.logo.top + p.logo.height + 150;
        p.pbar.top = p.tab.top - p.pbar.height - 30;
        p.griglia.height = p.pbar.top - 30 - p.griglia.top;
    }
    return p;
}

}  // namespace ordivo::planning
