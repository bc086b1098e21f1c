// The mailing wizard's pages, their way and the settings read at load.
#include "correspondence/FTesti_ClientiLogic.h"

#include "platform/settings/InstallationSettings.h"

#include <array>

namespace ordivo::correspondence {

namespace {

// The settings dialog may leave a key empty; the wizard reads both cases as one blank.
QString parametro(const char* chiave) {
    const QString valore = settings::LeggiParametro(QStringLiteral("Parametri"),
                                                    QString::fromLatin1(chiave), QStringLiteral(" "));
    return valore.isEmpty() ? QStringLiteral(" ") : valore;
}

// Indexed by page number. Pages 3, 4 and 5 are alternatives, one for each delivery kind with an
// options page, which is why all three are step 3 of 4.
const std::array<const char*, 7> kTitoli = {
    "Gestione invio testi ai clienti",
    " - Passo 1 di 4 - Impostazione del modello",
    " - Passo 2 di 4 - Selezione dei destinatari",
    " - Passo 3 di 4 - Opzioni invio faxing",
    "Passo 3 di 4 - Opzioni invio E-mail",
    "Passo 3 di 4 - Opzioni creazione file ",
    "Passo 4 di 4 - Invio ",
};

// Same index as kTitoli. The empty entries 0 and 6 are the pages for which AiutoVisibile returns
// false, so the two must agree.
const std::array<const char*, 7> kAiuti = {
    "",
    "Impostare il modello da utilizzare.",
    "Specificare i destinatari destinatari ed eventualmente validare gli indirizzi e-mail e/o i "
    "numeri di fax.",
    "Impostare le opzioni generali del fax",
    "Impostare le opzioni generali relative al messaggio di posta elettronica",
    "Impostare le opzioni generali relative alla creazione dei file",
    "",
};

// Must be asked before the casts to size_t below, where a negative page would become a huge index.
bool passoValido(int passo) { return passo >= 0 && passo < 7; }

}  // namespace

ImpostazioniMail LeggiImpostazioniMail() {
    ImpostazioniMail m;
    m.mailMittente = parametro("EMAIL");
    m.serverPostaUscita = parametro("SMTP");
    m.nomeMittente = parametro("USER");
    // The password goes into the shared variable and not into the returned struct, so copies of
    // the settings do not carry it; each call overwrites it.
    PasswordSmtp = parametro("PW");
    m.utenteSmtp = parametro("UT");
    m.autenticazioneSmtp = parametro("AUTENTICAZIONE");
    m.usaOutlook = parametro("CHKOUTLOOK");
    m.portaSmtp = parametro("PORTASMTP");
    return m;
}

QString TitoloPasso(int passo) {
    return passoValido(passo) ? QString::fromUtf8(kTitoli[size_t(passo)]) : QString();
}

QString AiutoPasso(int passo) {
    return passoValido(passo) ? QString::fromUtf8(kAiuti[size_t(passo)]) : QString();
}

bool AiutoVisibile(int passo) { return passo != 0 && passo != 6; }

// Only page 2 branches on the kind: e-mail runs 0, 1, 2, 4, 6, while printing goes from 2 straight
// to 6. An unknown kind gives -1 there.
int PassoSuccessivo(int passo, int tipoOperazione) {
    switch (passo) {
    case 0: return 1;
    case 1: return 2;
    case 2:
        switch (tipoOperazione) {
        case kInvioFax: return 3;
        case kInvioMail: return 4;
        case kInvioFile: return 5;
        case kInvioStampa: return 6;
        default: return -1;
        }
    case 3:
    case 4:
    case 5: return 6;
    default: return -1;
    }
}

// Mirror of PassoSuccessivo, to be changed together with it. Page 6 needs the kind to find the
// options page it was reached from: e-mail goes back to 4, printing to 2.
int PassoPrecedente(int passo, int tipoOperazione) {
    switch (passo) {
    case 1: return 0;
    case 2: return 1;
    case 3:
    case 4:
    case 5: return 2;
    case 6:
        switch (tipoOperazione) {
        case kInvioFax: return 3;
        case kInvioMail: return 4;
        case kInvioFile: return 5;
        case kInvioStampa: return 2;
        default: return -1;
        }
    default: return -1;
    }
}

bool UscitaChiedeConferma(int passo) { return passo != 0 && passo != 5; }

QString TestoTotaleDestinatari(int totale) {
    // A negative count also reads as "Nessuno".
    return totale <= 0 ? QStringLiteral("Nessuno") : QString::number(totale);
}

}  // namespace ordivo::correspondence
