// The checks a client passes before it is written: the card's Conferma and a contact's Ok.
#pragma once

#include "platform/db/Forward.h"

#include <QString>

namespace ordivo::ui { class Prompter; }

namespace ordivo::masterdata {

// The card's boxes the checks read, as typed.
struct DatiValidazione {
    QString codice, ragSoc, gruppo, piva, cfisc, telUf;
    bool capoGruppo = false;
};

// The box that gets the focus after a refusal.
enum class CampoValidazione { Nessuno, Codice, RagSoc, Gruppo, PIva, CFisc, TelUf };

struct EsitoValidazione {
    bool ok = true;
    CampoValidazione fuoco = CampoValidazione::Nessuno;
};

// Shows its messages and questions through prompter; a question answered No refuses.
EsitoValidazione ValidaDati(const DatiValidazione& dati, db::Database& db, ui::Prompter& prompter);

}  // namespace ordivo::masterdata
