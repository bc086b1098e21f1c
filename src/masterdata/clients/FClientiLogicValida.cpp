// The checks of a client before it is written, in their order, with their texts.
#include "masterdata/clients/FClientiLogicValida.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Prompter.h"

#include <optional>

namespace ordivo::masterdata {

namespace {

struct AltroCliente {
    QString codice, ragSoc;
};

// The first other client whose field holds the value.
std::optional<AltroCliente> altroCliente(db::Database& db, const QString& campo,
                                         const QVariant& valore, const QString& codice) {
    db::Recordset rs = db.openRecordset(
        QStringLiteral("SELECT CODICE, RAGSOC FROM CLIENTI WHERE %1 = ? AND CODICE <> ?")
            .arg(campo),
        db::RecordsetType::Snapshot, {valore, codice});
    if (rs.eof()) return std::nullopt;
    return AltroCliente{rs.value(0).toString(), rs.value(1).toString()};
}

bool inserireComunque(ui::Prompter& prompter, const QString& testa) {
    return prompter.msgBox(testa + QStringLiteral("\rInserire comunque?"),
                           ui::vbYesNo | ui::vbInformation) == ui::vbYes;
}

// Steps 1 and 2: the messages shown once at the end, the later replacing the earlier.
void controllaObbligatori(const DatiValidazione& d, db::Database& db, EsitoValidazione& esito,
                          QString& messaggio) {
    if (d.codice.isEmpty()) {
        messaggio = QStringLiteral("Occorre specificare il codice.");
        esito = {false, CampoValidazione::Codice};
    } else if (d.ragSoc.isEmpty()) {
        messaggio = QStringLiteral("Occorre specificare la ragione sociale.");
        esito = {false, CampoValidazione::RagSoc};
    }
    if (!d.capoGruppo) return;
    if (d.gruppo.isEmpty()) {
        messaggio = QStringLiteral("Occorre definire un gruppo di appartenenza.");
        esito = {false, CampoValidazione::Gruppo};
        return;
    }
    db::Recordset rs = db.openRecordset(
        QStringLiteral("SELECT CODICE FROM CLIENTI WHERE CPG = True AND INSEGNA = ? "
                       "AND CODICE <> ?"),
        db::RecordsetType::Snapshot, {d.gruppo, d.codice});
    if (rs.eof()) return;
    messaggio = QStringLiteral("Per il gruppo ") + d.gruppo + QStringLiteral(" è già stato definito come ") +
                QStringLiteral("capogruppo il cliente con codice ") + rs.value(0).toString();
    esito.ok = false;
}

// Steps 3 to 7: the questions on values other clients already have.
void controllaDuplicati(const DatiValidazione& d, db::Database& db, ui::Prompter& prompter,
                        EsitoValidazione& esito) {
    auto rifiuta = [&esito](CampoValidazione campo) { esito = {false, campo}; };
    if (!d.piva.isEmpty() && d.piva.size() < 11 &&
        prompter.msgBox(QStringLiteral("La lunghezza della Partita I.V.A. non è corretta.\r"
                                       "Inserire comunque ?"),
                        ui::vbYesNo | ui::vbInformation) != ui::vbYes)
        return rifiuta(CampoValidazione::PIva);
    if (!d.piva.isEmpty())
        if (const auto altro = altroCliente(db, QStringLiteral("PIVA"), d.piva, d.codice);
            altro && !inserireComunque(prompter, QStringLiteral("Partita I.V.A. già immessa per "
                                                                "il cliente [ ") +
                                                     altro->ragSoc + QStringLiteral(" ].")))
            return rifiuta(CampoValidazione::PIva);
    if (!d.cfisc.isEmpty())
        if (const auto altro = altroCliente(db, QStringLiteral("CFISC"), d.cfisc, d.codice);
            altro && !inserireComunque(prompter, QStringLiteral("Codice Fiscale già immesso per "
                                                                "il cliente [ ") +
                                                     altro->ragSoc + QStringLiteral(" ].")))
            return rifiuta(CampoValidazione::CFisc);
    if (const auto altro = altroCliente(db, QStringLiteral("RAGSOC"), d.ragSoc, d.codice);
        altro && !inserireComunque(prompter, QStringLiteral("Ragione sociale già inserita per "
                                                            "il cliente con codice [ ") +
                                                 altro->codice + QStringLiteral(" ].")))
        return rifiuta(CampoValidazione::RagSoc);
    if (!d.telUf.isEmpty())
        if (const auto altro = altroCliente(db, QStringLiteral("TEL_UF"), d.telUf, d.codice);
            altro && !inserireComunque(prompter, QStringLiteral("N. telefono già inserito per "
                                                                "il cliente [ ") +
                                                     altro->ragSoc + QStringLiteral(" ].")))
            return rifiuta(CampoValidazione::TelUf);
}

}  // namespace

EsitoValidazione ValidaDati(const DatiValidazione& dati, db::Database& db,
                            ui::Prompter& prompter) {
    EsitoValidazione esito;
    QString messaggio;
    controllaObbligatori(dati, db, esito, messaggio);
    if (esito.ok) controllaDuplicati(dati, db, prompter, esito);
    if (!esito.ok && !messaggio.isEmpty())
        prompter.msgBox(QStringLiteral("Attenzione: immissione non valida!!!\r") + messaggio,
                        ui::vbInformation);
    return esito;
}

}  // namespace ordivo::masterdata
