// The sending run of the order-sending window: for each ticked firm the preview, the fax (fax
// list or fax window), the file in a folder or by e-mail, or the user's script; the sent stamp
// of the firms whose faxes or mails were handed over, and the truthful closing message.
#pragma once

#include "sending/FInvioOrdLogic.h"

#include "platform/script/ScriptObject.h"

#include <QDateTime>

#include <cstdint>
#include <functional>
#include <optional>

namespace ordivo::mail { class Mailer; }
namespace ordivo::reports { class FpreviewReportLogic; }
namespace ordivo::script { class ScriptControl; }

namespace ordivo::sending {

enum class ModoInvio { Anteprima, Fax, Esportazione };

// The print options' bits this window uses.
namespace opz {
inline constexpr int StampaDett = 1, StampaIntest = 2, StampaNote = 4, TaglieColori = 8,
                     StampaNoteDett = 16, StampaNoteCliDitt = 32, Personalizzata = 64,
                     StampaNoteTrasp = 128, Art62 = 256;
}

struct OpzioniInvio {
    ModoInvio modo = ModoInvio::Anteprima;
    bool faxServizio = false;  // "Usa Windows Fax Console"
    bool perEmail = false;     // "allegato all' e-mail ..."
    int formato = 1;           // 0 RTF, 1 PDF, 2 PDF zipped, 3 Word, 4 Excel
    QString script;            // the chosen script's name; empty: the order report
    QString cartella;          // txtPath
    QString oggetto = QStringLiteral("Invio Ordini");
    bool copiaCC = false;      // copies to the clients
    bool nodit = false;        // nothing to the firm
    int clientEmail = 0;       // EMAIL_CLIENT
    int modoEmailOffice = 0;   // ModoEmailOffice, with EMAIL_CLIENT 1
    int opzioniStampa = 0;     // the print options' bits
    int nDec = 2;
    bool settoreTessile = false;
    std::optional<QDateTime> dataInvio;  // the stamp; nothing: no stamp
};

// What the run reaches outside itself.
struct AmbienteInvio {
    db::Database db;  // the main archive
    QString fileStampe;
    reports::FpreviewReportLogic* report = nullptr;
    ui::Prompter* prompter = nullptr;
    bool* prosegui = nullptr;              // Prosegui: the stop button clears it
    std::function<void()> eventi;          // lets pending window events run
    std::function<void(const QString& titolo)> anteprima;  // the modal preview
    // The fax window's Aggiungi (description, number, file).
    std::function<void(const QString&, const QString&, const QString&)> aggiungiFax;
    mail::Mailer* mailer = nullptr;        // EMAIL_CLIENT 1
    script::ScriptControl* wsc = nullptr;  // script runs
};

struct EsitoInvio {
    bool interrotto = false;  // Prosegui was cleared
    QStringList falliti;      // names of the firms whose export, mail or fax failed
};

// "Staordtess.rpt" (textile), "Staordtcf.rpt" (sizes and colours) or "Staord.rpt".
QString NomeReportOrdini(int opzioniStampa, bool settoreTessile);
// The outcome of the closing message: "correttamente" only when nothing failed.
QString EsitoTesto(const EsitoInvio& esito);

// The script of the format list loaded into wsc with DbStampe; "Problemi durante il
// caricamento." and false when it does not load.
bool PreparaScript(script::ScriptControl& wsc, const QString& nome, const script::ObjectRef& frm,
                   const QString& fileStampe, ui::Prompter& prompter);

// The loop over the firms and the closing message ("Invio Fax terminato ", "Creazione file
// terminata ", "Invio E-Mail terminato "); with the fax list the list is sent first. The fax
// window of the service path is the caller's to show.
EsitoInvio EseguiInvio(std::vector<RigaDitta>& righe, const OpzioniInvio& opzioni,
                       AmbienteInvio& ambiente);

}  // namespace ordivo::sending
