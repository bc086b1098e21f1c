// The four kinds of login the menus and the toolbar tell apart.
#pragma once

#include "common/ProgramState.h"

namespace ordivo::test {

enum class Utente { Admin, Ridotto, Limitato, LimitatoRistretto };

inline common::LoginState loginDi(Utente who)
{
    common::LoginState l;
    l.UtenteLimitato = who == Utente::Limitato || who == Utente::LimitatoRistretto;
    l.ModalitaRistretta = who == Utente::LimitatoRistretto;
    l.AmministratoreRidotto = who == Utente::Ridotto;
    return l;
}

}  // namespace ordivo::test
