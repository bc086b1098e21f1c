// Hiding commission figures from a user bound to an agent.
#pragma once

#include "platform/ui/Forward.h"

#include <QString>

namespace ordivo::common {

// The logged-in user as these routines see it: bound to an agent or not, and which.
struct UtenteAgente {
    bool UtenteLimitato = false;
    QString CodAgenteUtente;
};

// Number format that shows four asterisks in place of any value.
inline const QString kFormatoMascheraAgente = QStringLiteral("\\*\\*\\*\\*");

struct AgentFieldMask {
    bool locked = false;
    bool hidden = false;   // shown as asterisks
    bool tabStop = true;
};

// For a user bound to an agent: read-only, and hidden on other agents' records (on every record
// when maskOwn is set). Nothing for other users.
AgentFieldMask agentFieldMask(const UtenteAgente& user, bool maskOwn, const QString& recordAgent);

// Applies agentFieldMask to a text box.
void MascheraCampoAgente(QLineEdit& box, const UtenteAgente& user, bool maskOwn,
                         const QString& recordAgent);

struct AgentColumnsMask {
    bool maskA = false;  // replace column A's format with kFormatoMascheraAgente
    bool maskB = false;  // the same for column B
    bool locked = false; // both columns
};

// Column A (the agency's figure) is hidden from any user bound to an agent, column B (the
// agent's) only on other agents' records. A format once masked is not restored by the caller.
AgentColumnsMask MascheraColonneAgente(const UtenteAgente& user, const QString& recordAgent);

}  // namespace ordivo::common
