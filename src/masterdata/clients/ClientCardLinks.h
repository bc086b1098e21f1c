// Windows of other subsystems the client card and its satellites open. Those subsystems sit
// above this library, so the program sets these when their windows exist; until then the
// entries that need them stay disabled.
#pragma once

#include <QString>

#include <functional>


namespace ordivo::masterdata {

struct ClientCardLinks {
    // The activity types, modal (tree node "Tipi di attività").
    static inline std::function<void()> FTabAttivita;
    // The document browser is common::ApriVisDoc (DocumentBrowserHooks.h), shared with the
    // firm, agent and agency cards.
    // The due dates of one owner; modo "0" leaves the caller usable.
    static inline std::function<void(const QString& tipo, const QString& codCli, const QString& codDitta,
                                      const QString& codAgente, const QString& codAgenzia,
                                      const QString& modo)>
        FScadPag;
    // The price surveys of a client (key "RilPrezzi"): code, preferred currency, and the name,
    // address and town the card shows, for the blank survey form.
    static inline std::function<void(const QString& codCli, const QString& valuta, const QString& ragSoc,
                                      const QString& indir, const QString& loc)>
        FRilPrezzi;
    // The clients due for a visit, modal.
    static inline std::function<void()> Rivisite;
    // The promotions of a client.
    static inline std::function<void(const QString& codCli)> FNewPromo;
    // The correspondence text editor is common::ApriTestoOff (CorrespondenceHooks.h): the
    // firm and agent cards open the same list.
};

}  // namespace ordivo::masterdata
