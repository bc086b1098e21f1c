#include "planning/FPianificazioneLogic.h"

#include "common/CompletaData.h"
#include "common/DocumentiCollegati.h"
#include "common/ProgramState.h"

#include "platform/db/Database.h"
#include "platform/db/JetLiteral.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Prompter.h"

#include <QDate>
#include <QFile>

#include <set>
#include <utility>

namespace ordivo::planning {

namespace {

QDate dataDi(const QString& testo)
{
    return QDate::fromString(common::CompletaData(testo), QStringLiteral("dd/MM/yyyy"));
}

const QString kAttivitaDelPiano = QStringLiteral("SELECT ID_ATTIV FROM NOTECLI WHERE ID_PIANO = ?");

}  // namespace

bool agenteUnico(const common::LoginState& login)
{
    return login.ModalitaRistretta && login.UtenteLimitato;
}

Interrogazione QueryPiani(const common::LoginState& login)
{
    if (agenteUnico(login))
        return {QStringLiteral("SELECT * FROM PIANIFICAZIONI WHERE CODAGE = ? ORDER BY DESCR"),
                {login.CodAgenteUtente}};
    return {QStringLiteral("SELECT * FROM PIANIFICAZIONI ORDER BY DESCR"), {}};
}

Interrogazione QueryAgentiPiano(const common::LoginState& login)
{
    if (agenteUnico(login))
        return {QStringLiteral("SELECT CODAGE, RAGSOC FROM AGENTI WHERE CODAGE = ?"),
                {login.CodAgenteUtente}};
    return {QStringLiteral("SELECT CODAGE, RAGSOC FROM AGENTI ORDER BY RAGSOC"), {}};
}

std::optional<ProblemaDati> ValidaDatiPiano(const DatiPiano& dati)
{
    if (dati.codice.isEmpty())
        return ProblemaDati{QStringLiteral("Occorre specificare un codice univoco."),
                            kCasellaPianoCodice};
    if (dati.descrizione.isEmpty())
        return ProblemaDati{QStringLiteral("Occorre specificare la descrizione."),
                            kCasellaPianoDescrizione};
    if (dati.tipo.isEmpty())
        return ProblemaDati{QStringLiteral("Occorre specificare l'attività da svolgere."),
                            kCasellaPianoDescrizione};
    if (dati.agente.isEmpty())
        return ProblemaDati{QStringLiteral("Occorre specificare l'agente."),
                            kCasellaPianoDescrizione};
    const QDate inizio = dataDi(dati.dataIni);
    if (!inizio.isValid())
        return ProblemaDati{QStringLiteral("Data iniziale non valida."), kCasellaDataIni};
    const QDate fine = dataDi(dati.dataFine);
    if (!fine.isValid())
        return ProblemaDati{QStringLiteral("Data finale non valida."), kCasellaDataFine};
    if (fine < inizio)
        return ProblemaDati{QStringLiteral("Intervallo date non valido."), kCasellaDataIni};
    return std::nullopt;
}

void ScriviPiano(db::Recordset& rs, const DatiPiano& dati)
{
    if (rs.editMode() == db::EditMode::Add)
        rs.setValue(QStringLiteral("COD"), senzaApici(dati.codice));
    rs.setValue(QStringLiteral("DESCR"), senzaApici(dati.descrizione));
    rs.setValue(QStringLiteral("TIPO_ATT"), dati.tipo);
    rs.setValue(QStringLiteral("CODAGE"), dati.agente);
    rs.setValue(QStringLiteral("DATA_INI"), QDateTime(dataDi(dati.dataIni), QTime(0, 0)));
    rs.setValue(QStringLiteral("DATA_FINE"), QDateTime(dataDi(dati.dataFine), QTime(0, 0)));
}

bool PosizionaSuPiano(db::Recordset& rs, const QString& codice)
{
    return rs.recordCount() > 0 && rs.findFirst(QStringLiteral("COD = ") + db::jetText(codice));
}

bool EliminaPiano(db::Database& db, db::Recordset& rs, ui::Prompter& prompter)
{
    if (rs.eof() || rs.bof())
        return false;
    if (prompter.msgBox(QStringLiteral("Eliminare la pianificazione selezionata ?"),
                        ui::vbInformation | ui::vbYesNo) != ui::vbYes)
        return false;
    const QString piano = rs.value(QStringLiteral("COD")).toString();
    db::Recordset attivita = db.openRecordset(QStringLiteral("SELECT TOP 1 ID_ATTIV FROM NOTECLI "
                                                             "WHERE ID_PIANO = ?"),
                                              db::RecordsetType::Snapshot, {piano});
    if (!attivita.eof()
        && prompter.msgBox(QStringLiteral("Attenzione esistono delle attività svolte per questa "
                                          "pianificazione che verranno eliminate.\rProseguire ?"),
                           ui::vbInformation | ui::vbYesNo) != ui::vbYes)
        return false;

    std::set<std::pair<QString, QString>> files;  // name, agent
    {
        db::Transaction tx(db);
        db::Recordset link = db.openRecordset(
            QStringLiteral("SELECT NOME_FILE, CODAGE FROM LINK_DOCUMENTI WHERE ID_ATTIV IN (")
                + kAttivitaDelPiano + QLatin1Char(')'),
            db::RecordsetType::Snapshot, {piano});
        for (; !link.eof(); link.moveNext()) {
            const QString nome = link.value(QStringLiteral("NOME_FILE")).toString();
            if (!nome.isEmpty())
                files.insert({nome, link.value(QStringLiteral("CODAGE")).toString()});
        }
        db.execute(QStringLiteral("DELETE FROM LINK_DOCUMENTI WHERE ID_ATTIV IN (")
                       + kAttivitaDelPiano + QLatin1Char(')'),
                   db::ExecuteMode::FailOnError, {piano});
        db.execute(QStringLiteral("DELETE FROM NOTECLI WHERE ID_PIANO = ?"),
                   db::ExecuteMode::FailOnError, {piano});
        rs.deleteRecord();
        tx.commit();
    }
    // A file still named by another link stays; one that cannot go stays too, unnamed.
    for (const auto& [nome, agente] : files) {
        if (common::FileNominatoAltrove(db, nome, 0))
            continue;
        const QString percorso = common::PercorsoDocumento(nome, agente);
        if (!percorso.isEmpty())
            QFile::remove(percorso);
    }
    posizionaDopoEliminazione(rs);
    return true;
}

}  // namespace ordivo::planning
