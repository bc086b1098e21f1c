// The delivery options' defaults and the checks between the mailing wizard's pages.
#include "correspondence/FTesti_ClientiLogicOpzioni.h"

#include "correspondence/FTesti_ClientiLogic.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/settings/UserStore.h"
#include "platform/ui/Prompter.h"

#include <QFileInfo>
#include <QSet>

#include <exception>
#include <utility>

namespace ordivo::correspondence {

namespace {

QString testo(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

int conta(db::Database& lavoro, const QString& sql) {
    return lavoro.openRecordset(sql, db::RecordsetType::Snapshot).value(0).toInt();
}

// Keeps the first row of each (CODICE, EXTRA1) in the list's order; a missing EXTRA1 is the
// client itself, as an empty one.
void eliminaDuplicati(db::Database& lavoro, const QString& ordine) {
    db::Transaction tx(lavoro);
    db::Recordset rs = lavoro.openRecordset(ordine);
    QSet<std::pair<QString, QString>> visti;
    for (; !rs.eof(); rs.moveNext()) {
        const std::pair<QString, QString> chiave{testo(rs.value("CODICE")), testo(rs.value("EXTRA1"))};
        if (visti.contains(chiave))
            rs.deleteRecord();
        else
            visti.insert(chiave);
    }
    tx.commit();
}

// A missing EXTRA1 and an empty one both stand for the client itself.
bool ciSonoDuplicati(db::Database& lavoro) {
    db::Recordset rs = lavoro.openRecordset(QStringLiteral("SELECT CODICE, EXTRA1 FROM VOZIVURICA"),
                                            db::RecordsetType::ForwardOnly);
    QSet<std::pair<QString, QString>> visti;
    for (; !rs.eof(); rs.moveNext()) {
        const std::pair<QString, QString> chiave{testo(rs.value(0)), testo(rs.value(1))};
        if (visti.contains(chiave)) return true;
        visti.insert(chiave);
    }
    return false;
}

}  // namespace

std::optional<MittenteFax> CaricaDatiMittenteFax(db::Database& main, const QTime& adesso) {
    db::Recordset rs = main.openRecordset(QStringLiteral("SELECT * FROM AGENZIA"),
                                          db::RecordsetType::Snapshot);
    if (rs.eof()) return std::nullopt;
    MittenteFax m;
    m.ragioneSociale = testo(rs.value("RAG"));
    m.indirizzo = testo(rs.value("IND")) + QStringLiteral("\r\n") + testo(rs.value("CAP")) + u' ' +
                  testo(rs.value("LOC")) + u' ' + testo(rs.value("PR"));
    m.telefono = testo(rs.value("TEL"));
    m.fax = testo(rs.value("FAX"));
    m.email = testo(rs.value("EMAIL"));
    m.idst = m.fax;
    m.oraInvio = adesso.toString(QStringLiteral("hh:mm"));
    m.frontespizio = settings::UserStore::forCurrentUser()
                         .value("Faxing", "Path_Frontespizio", QString());
    return m;
}

bool ControllaDestinatari(ui::Prompter& prompter, db::Database& lavoro, int tipoOperazione,
                          const QString& ordine) {
    try {
        const int totale = conta(lavoro, QStringLiteral("SELECT COUNT(*) FROM VOZIVURICA"));
        if (totale == 0) {
            prompter.msgBox(QStringLiteral("Nessun destinatario selezionato."), ui::vbInformation);
            return false;
        }
        if (tipoOperazione != kInvioFax && tipoOperazione != kInvioMail) return true;
        const bool fax = tipoOperazione == kInvioFax;
        const QString campo = fax ? QStringLiteral("FAX") : QStringLiteral("EMAIL");
        const QString dicitura =
            fax ? QStringLiteral("il numero di fax") : QStringLiteral("l'indirizzo E-mail");
        const int impostati = conta(
            lavoro, QStringLiteral("SELECT COUNT(*) FROM VOZIVURICA WHERE ") + campo + "<>''");
        if (impostati == 0) {
            prompter.msgBox(QStringLiteral("Impossibile proseguire: ") + dicitura +
                                QStringLiteral(" non è valido su nessuno dei destinatari "
                                               "selezionati."),
                            ui::vbInformation);
            return false;
        }
        if (totale > impostati) {
            if (prompter.msgBox(QStringLiteral("Attenzione, ") + dicitura +
                                    QStringLiteral(" non è impostato su tutti i destinatari "
                                                   "selezionati: questi verranno eliminati. "
                                                   "Proseguire ?"),
                                ui::vbYesNo | ui::vbInformation) != ui::vbYes)
                return false;
            lavoro.execute(QStringLiteral("DELETE * FROM VOZIVURICA WHERE ") + campo +
                               QStringLiteral("='' OR ISNULL(") + campo + u')',
                           db::ExecuteMode::FailOnError);
        }
        const bool duplicati = ciSonoDuplicati(lavoro);
        if (duplicati &&
            prompter.msgBox(QStringLiteral("Attenzione esistono destinatari duplicati, si "
                                           "desidera eliminarli ?"),
                            ui::vbYesNo | ui::vbInformation) == ui::vbYes)
            eliminaDuplicati(lavoro, ordine);
        return true;
    } catch (const std::exception& e) {
        prompter.msgBox(QString::fromUtf8(e.what()), ui::vbCritical);
        return false;
    }
}

bool ControllaOpzioniMail(ui::Prompter& prompter, const QString& oggetto, bool testoAllegato,
                          const QString& nomeAllegato) {
    QString manca;
    if (oggetto.isEmpty())
        manca = QStringLiteral(" l'oggetto del messaggio");
    else if (testoAllegato && nomeAllegato.isEmpty())
        manca = QStringLiteral(" il nome dell'allegato");
    if (manca.isEmpty()) return true;
    prompter.msgBox(QStringLiteral("Attenzione !!!\r\r") + QStringLiteral("Occorre specificare ") +
                        manca,
                    ui::vbInformation);
    return false;
}

bool ControllaCartella(ui::Prompter& prompter, const QString& percorso) {
    if (!percorso.isEmpty() && QFileInfo::exists(percorso)) return true;
    prompter.msgBox(QStringLiteral("La cartella specificata non è valida."), ui::vbInformation);
    return false;
}

}  // namespace ordivo::correspondence
