// Hiding commission figures from a user bound to an agent.
#include "common/MascheraCampoAgente.h"

#include <QLineEdit>

namespace ordivo::common {

namespace {

// Each style draws a hidden text with its own character, most a dot; the figures show "*" on
// every style.
const QString kAsterischi = QStringLiteral("QLineEdit { lineedit-password-character: 42; }");

}  // namespace

AgentFieldMask agentFieldMask(const UtenteAgente& user, bool maskOwn, const QString& recordAgent) {
    AgentFieldMask mask;
    mask.locked = user.UtenteLimitato;
    mask.hidden = user.UtenteLimitato && (recordAgent != user.CodAgenteUtente || maskOwn);
    mask.tabStop = !user.UtenteLimitato || maskOwn;
    return mask;
}

void MascheraCampoAgente(QLineEdit& box, const UtenteAgente& user, bool maskOwn,
                         const QString& recordAgent) {
    const AgentFieldMask mask = agentFieldMask(user, maskOwn, recordAgent);
    box.setReadOnly(mask.locked);
    if (mask.hidden && !box.styleSheet().contains(kAsterischi))
        box.setStyleSheet(box.styleSheet() + kAsterischi);
    box.setEchoMode(mask.hidden ? QLineEdit::Password : QLineEdit::Normal);
    box.setFocusPolicy(mask.tabStop ? Qt::StrongFocus : Qt::ClickFocus);
}

AgentColumnsMask MascheraColonneAgente(const UtenteAgente& user, const QString& recordAgent) {
    AgentColumnsMask mask;
    mask.maskA = user.UtenteLimitato;
    mask.maskB = user.UtenteLimitato && recordAgent != user.CodAgenteUtente;
    mask.locked = user.UtenteLimitato;
    return mask;
}

}  // namespace ordivo::common
