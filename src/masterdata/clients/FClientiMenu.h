// The card's print, documents and user-script menus and its buttons beside the lamps (bank data
// into the terms, map, post-it, legal seat): everything that leads from the client shown to
// other windows and data.
#pragma once

#include "platform/db/Forward.h"
#include "platform/script/ScriptControl.h"
#include "platform/ui/Forward.h"

#include <QWidget>

#include <functional>

namespace ordivo::masterdata {

class FClientiMenu : public QWidget {
    Q_OBJECT
public:
    // What the menus read of the card, at the moment of the click.
    struct Scheda {
        std::function<QString(int)> campo;     // the card's text box of that index, as typed
        std::function<QString()> codiceRiga;   // the current row's code; empty with none
        std::function<QString()> ragSoc;       // the company-name box
        std::function<bool()> inModifica;
        QWidget* schede = nullptr;             // the data tabs: the note stands at their corner
    };
    FClientiMenu(db::Database& db, Scheda scheda, QWidget* parent);

    QMenu* MnPu() const { return m_mnPu; }
    QMenu* MnDoc() const { return m_mnDoc; }
    // The first four documents entries, for F2 to F5 (0 to 3).
    void documento(int indice);
    // 0 card with activities, 1 with destinations, any other the privacy consent.
    void StampaClienti(int tipo);
    // The note of the current client beside the data tabs.
    void ApriPostit();
    // The legal seat needs a saved client.
    void abilitaSedeLegale(bool abilita);

private:
    void creaMnPu();
    void creaMnDoc();
    void creaScript();
    void eseguiScript(const QString& nomeFile);
    void apriSedeLegale();
    void apriRubrica();
    void cercaSuMappa();
    void aggiornaRelazioniBanca();
    QString codice() const { return m_scheda.campo(0); }

    db::Database& m_db;
    Scheda m_scheda;
    QMenu* m_mnPu = nullptr;
    QMenu* m_mnDoc = nullptr;
    QMenu* m_mnPuExtra = nullptr;
    QPushButton* m_pulsExtra = nullptr;
    QPushButton* m_btSedeLeg = nullptr;
    script::ScriptControl m_wsc;
};

}  // namespace ordivo::masterdata
