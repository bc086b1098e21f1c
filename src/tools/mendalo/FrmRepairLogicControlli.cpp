// A check never changes the archive: it counts what its query finds and leaves the verdict in
// the task.
#include "tools/mendalo/FrmRepairLogicControlli.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Prompter.h"

namespace ordivo::mendalo {

namespace {

void trovati(ElencoTask& elenco, int riga, db::Recordset& rs)
{
    elenco.ImpostaStato(riga, QStringLiteral("VER_PRB"));
    rs.moveLast();
    DatiTask& t = elenco.taskDellaRiga(riga);
    t.Correggibile.clear();
    t.Dettaglio = QStringLiteral("Rilevati %1 record nulli o scollegati").arg(rs.recordCount());
}

void fallito(ElencoTask& elenco, int riga)
{
    elenco.ImpostaStato(riga, QStringLiteral("VER_PRB"));
    DatiTask& t = elenco.taskDellaRiga(riga);
    t.Correggibile = QStringLiteral("N");
    t.Dettaglio = QString::fromUtf8(kDettaglioFallito);
}

void superato(ElencoTask& elenco, int riga)
{
    elenco.ImpostaStato(riga, QStringLiteral("VER_OK"));
    elenco.taskDellaRiga(riga).Correggibile.clear();
}

}  // namespace

QString ComponiQueryScollegati(const QString& tabella, const QString& collegata,
                               const QString& campo, const QString& chiave)
{
    // One Null key would make NOT IN never hold: the keys taken are those that are there.
    return QStringLiteral("SELECT * FROM ") + tabella + QStringLiteral(" WHERE ") + campo
           + QStringLiteral(" NOT IN ") + QStringLiteral("(SELECT DISTINCT ") + chiave
           + QStringLiteral(" FROM ") + collegata + QStringLiteral(" WHERE ") + chiave
           + QStringLiteral(" IS NOT NULL)");
}

QString queryProblemi(const DatiTask& task)
{
    if (task.Tipo == QLatin1String("ENC"))
        return ComponiQueryScollegati(task.parametro(0), task.parametro(1), task.parametro(2),
                                      task.parametro(3));
    return QStringLiteral("SELECT * FROM ") + task.parametro(0);
}

QStringList chiaviENP(const DatiTask& task)
{
    QStringList chiavi;
    const int n = task.parametro(2).toInt();
    for (int i = 3; i <= n + 2; ++i) {
        const QString p = task.parametro(i);
        chiavi << (p.startsWith(u'.') ? task.parametro(1) + p : p);
    }
    return chiavi;
}

void ControlloEliminaNull(db::Database& archivio, ElencoTask& elenco, int riga)
{
    const DatiTask task = elenco.taskDellaRiga(riga);
    try {
        db::Recordset rs = archivio.openRecordset(queryProblemi(task));
        if (rs.eof()) {
            superato(elenco, riga);
            return;
        }
        if (task.Tipo == QLatin1String("ENP"))
            for (const QString& chiave : chiaviENP(task))
                if (rs.fieldIndex(chiave) < 0) {
                    fallito(elenco, riga);  // the correction could not find its keys
                    return;
                }
        trovati(elenco, riga, rs);
    } catch (const db::Error&) {
        fallito(elenco, riga);
    }
}

void ControlloEliminaRecup(db::Database& archivio, ElencoTask& elenco, int riga)
{
    const DatiTask task = elenco.taskDellaRiga(riga);
    try {
        db::Recordset rs = archivio.openRecordset(queryProblemi(task));
        if (rs.eof())
            superato(elenco, riga);
        else
            trovati(elenco, riga, rs);
    } catch (const db::Error&) {
        fallito(elenco, riga);
    }
}

void ControlloItem(db::Database& archivio, ElencoTask& elenco, int riga,
                   const ControlloStruttura& struttura)
{
    if (!elenco.righe.at(riga).spuntata)
        return;
    elenco.ImpostaStato(riga, QStringLiteral("CTRL"));
    const QString tipo = elenco.taskDellaRiga(riga).Tipo;
    if (tipo == QLatin1String("EN") || tipo == QLatin1String("ENP"))
        ControlloEliminaNull(archivio, elenco, riga);
    else if (tipo == QLatin1String("ENC"))
        ControlloEliminaRecup(archivio, elenco, riga);
    else if (tipo == QLatin1String("ST") && struttura)
        struttura(riga);
    else if (tipo == QLatin1String("ST"))
        elenco.ImpostaStato(riga, QStringLiteral("START"));  // no structure check to run
    if (elenco.taskDellaRiga(riga).Stato == QLatin1String("VER_OK"))
        elenco.righe[riga].spuntata = false;
}

bool AvviaControllo(db::Database& archivio, ElencoTask& elenco, bool& interrompi,
                    ui::Prompter& prompter, const PassiAnalisi& passi)
{
    if (!elenco.qualcunaSpuntata()) {
        prompter.msgBox(QStringLiteral("Nessuna azione selezionata."), ui::vbInformation);
        return false;
    }
    for (int riga = 0; riga < int(elenco.righe.size()); ++riga) {
        if (passi.mostraRiga)
            passi.mostraRiga(riga);
        if (interrompi) {
            if (prompter.msgBox(QStringLiteral("Interrompere l'analisi ?"),
                                ui::vbInformation | ui::vbYesNo)
                == ui::vbYes)
                break;
            interrompi = false;
        }
        if (passi.eventi)
            passi.eventi();
        ControlloItem(archivio, elenco, riga, passi.struttura);
    }
    interrompi = false;
    std::erase_if(elenco.righe, [](const RigaTask& r) { return !r.spuntata; });
    return true;
}

}  // namespace ordivo::mendalo
