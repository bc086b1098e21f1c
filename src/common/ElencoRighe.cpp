/*
 * Wraps one record set in guarded moves, so a step past either end or a failed search leaves the
 * current row where it was. The moves look at the count or the position first; these read as 0 and
 * -1 while the set is closed, so they do nothing before sostituisci has supplied rows.
 */
#include "common/ElencoRighe.h"

#include "platform/db/JetLiteral.h"

#include <algorithm>

namespace ordivo::common {

namespace {

QString colonna(const QString& campo) { return u'[' + campo + u']'; }

}  // namespace

void ElencoRighe::sostituisci(db::Recordset&& rs) {
    m_rs = std::move(rs);
    primo();
}

int ElencoRighe::conteggio() const { return m_rs.isOpen() ? m_rs.recordCount() : 0; }

int ElencoRighe::posizione() const {
    if (conteggio() == 0 || m_rs.eof() || m_rs.bof()) return -1;
    return m_rs.absolutePosition();
}

QString ElencoRighe::codiceCorrente() const {
    return haCorrente() ? m_rs.value(m_campoCodice).toString() : QString();
}

void ElencoRighe::primo() {
    if (conteggio() > 0) m_rs.moveFirst();
}

void ElencoRighe::ultimo() {
    if (conteggio() > 0) m_rs.moveLast();
}

bool ElencoRighe::successivo() {
    if (!haCorrente() || posizione() >= conteggio() - 1) return false;
    m_rs.moveNext();
    return true;
}

bool ElencoRighe::precedente() {
    if (!haCorrente() || posizione() <= 0) return false;
    m_rs.movePrevious();
    return true;
}

void ElencoRighe::vaiA(int pos) {
    if (conteggio() == 0) return;
    // With 5 rows, 9 lands on row 4 and -1 on row 0.
    m_rs.setAbsolutePosition(std::clamp(pos, 0, conteggio() - 1));
}

bool ElencoRighe::trovaCodice(const QString& codice) {
    if (conteggio() == 0) return false;
    const int prima = posizione();
    if (m_rs.findFirst(colonna(m_campoCodice) + QStringLiteral(" = ") + db::jetText(codice)))
        return true;
    // A failed search may leave the set off its row, so the saved position is restored; with no
    // current row beforehand, prima is -1 and vaiA stands on the first.
    vaiA(prima);
    return false;
}

bool ElencoRighe::cercaDa(const QString& campo, const QString& valore) {
    if (conteggio() == 0 || valore.trimmed().isEmpty()) return false;
    const int prima = posizione();
    if (m_rs.findFirst(colonna(campo) + QStringLiteral(" >= ") + db::jetText(valore))) return true;
    vaiA(prima);  // nothing at or after the text: the card stays where it was
    return false;
}

}  // namespace ordivo::common
