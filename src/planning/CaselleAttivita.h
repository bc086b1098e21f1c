// The activity windows' boxes: entering selects the text, leaving rewrites it; the pickers over
// their lookup lists.
#pragma once

#include "planning/FPianificazioneLogic.h"

#include "platform/db/Forward.h"
#include "platform/ui/Forward.h"

#include <QObject>
#include <QString>

#include <functional>

namespace ordivo::planning {

class RegolaCasella : public QObject {
public:
    using Regola = std::function<void(QLineEdit&)>;
    // Owned by the box; a rule may be empty (select only).
    static void applica(QLineEdit* box, Regola lasciando, bool selezionaEntrando = true);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    RegolaCasella(QLineEdit* box, Regola lasciando, bool seleziona);
    Regola m_lasciando;
    bool m_seleziona;
};

// The box's text through a text rule (CompletaData, FormattaOra...).
RegolaCasella::Regola testoDa(std::function<QString(const QString&)> regola);

// A picker over a lookup list: shows testo, keeps codice; nothing chosen.
void riempiPicker(QComboBox* c, db::Database& db, const Interrogazione& q, const char* codice,
                  const char* testo);

}  // namespace ordivo::planning
