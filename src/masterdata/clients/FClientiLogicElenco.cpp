// The card's client list: a keyset of codes in order and the one row shown.
#include "masterdata/clients/FClientiLogicElenco.h"

#include "common/CriterioRicerca.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/JetLiteral.h"
#include "platform/settings/UserStore.h"
#include "platform/ui/Prompter.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Dates.h"

#include <QStringList>

namespace ordivo::masterdata {

namespace {

QString colonna(const QString& campo) { return u'[' + campo + u']'; }

bool campoData(const QString& campo) {
    return campo.startsWith(QLatin1String("DATA"), Qt::CaseInsensitive);
}

}  // namespace

ElencoClienti::ElencoClienti(db::Database& db, QString agente)
    : m_db(db), m_agente(std::move(agente)) {}

void ElencoClienti::Caricadati(QString& campoOrd) {
    if (campoOrd.isEmpty()) campoOrd = QStringLiteral("RAGSOC");
    // The field names an ORDER BY: only a column of CLIENTI may stand there.
    const db::TableDef def = m_db.tableDef(QStringLiteral("CLIENTI"));
    const db::Field* campo = def.field(campoOrd);
    if (!campo) throw db::Error(db::err::ItemNotFound, QStringLiteral("Elemento non trovato in questo insieme."));
    m_campoOrd = campo->name;
    m_campoExtra.clear();
    apriChiavi({});
    primo();
}

void ElencoClienti::apriChiavi(const QString& campoExtra) {
    QStringList campi{QStringLiteral("CODICE"), QStringLiteral("RAGSOC")};
    for (const QString& c : {m_campoOrd, campoExtra})
        if (!c.isEmpty() && !campi.contains(c, Qt::CaseInsensitive)) campi << c;
    QStringList colonne;
    for (const QString& c : campi) colonne << colonna(c);
    QString sql = QStringLiteral("SELECT ") + colonne.join(u',') + QStringLiteral(" FROM CLIENTI");
    QVariantList parametri;
    if (!m_agente.isEmpty()) {
        // One row per client, however many firms the agent serves it for.
        sql += QStringLiteral(" WHERE CODICE IN (SELECT CODCLI FROM CLIDITT WHERE CODAGE = ?)");
        parametri << m_agente;
    }
    sql += QStringLiteral(" ORDER BY ") + colonna(m_campoOrd);
    m_chiavi = m_db.openRecordset(sql, db::RecordsetType::Snapshot, parametri);
    m_campoExtra = campoExtra;
}

void ElencoClienti::apriRiga() {
    const QVariant codice = haCorrente() ? QVariant(codiceCorrente()) : QVariant();
    m_riga = m_db.openRecordset(QStringLiteral("SELECT * FROM CLIENTI WHERE CODICE = ?"),
                                db::RecordsetType::Dynaset, {codice});
}

int ElencoClienti::conteggio() const { return m_chiavi.isOpen() ? m_chiavi.recordCount() : 0; }

int ElencoClienti::posizione() const {
    if (!m_chiavi.isOpen() || m_chiavi.recordCount() == 0) return -1;
    return m_chiavi.absolutePosition();
}

QString ElencoClienti::codiceCorrente() const {
    return haCorrente() ? m_chiavi.value(0).toString() : QString();
}

void ElencoClienti::primo() {
    if (conteggio() > 0) m_chiavi.moveFirst();
    apriRiga();
}

void ElencoClienti::ultimo() {
    if (conteggio() > 0) m_chiavi.moveLast();
    apriRiga();
}

bool ElencoClienti::successivo() {
    if (!haCorrente() || posizione() >= conteggio() - 1) return false;
    m_chiavi.moveNext();
    apriRiga();
    return true;
}

bool ElencoClienti::precedente() {
    if (!haCorrente() || posizione() <= 0) return false;
    m_chiavi.movePrevious();
    apriRiga();
    return true;
}

void ElencoClienti::vaiA(int pos) {
    if (conteggio() == 0) return;
    m_chiavi.setAbsolutePosition(std::clamp(pos, 0, conteggio() - 1));
    apriRiga();
}

bool ElencoClienti::trovaCodice(const QString& codice) {
    if (conteggio() == 0 || !m_chiavi.findFirst(QStringLiteral("[CODICE] = ") + db::jetText(codice)))
        return false;
    apriRiga();
    return true;
}

void ElencoClienti::ricarica(const QString& codice) {
    apriChiavi(m_campoExtra);
    if (!trovaCodice(codice)) primo();
}

void ElencoClienti::rileggiRiga() { apriRiga(); }

QString ElencoClienti::criterio(const QString& campo, const QString& valore, bool esatta,
                                bool* dataNonValida) const {
    const std::optional<QString> c = common::CriterioRicerca(campo, valore, esatta);
    *dataNonValida = !c;
    return c.value_or(QString());
}

ElencoClienti::Esito ElencoClienti::Ricerca(const QString& campo, const QString& valore,
                                            bool indietro, bool esatta, ui::Prompter& prompter) {
    if (valore.trimmed().isEmpty()) return Esito::ValoreVuoto;
    bool dataNonValida = false;
    const QString crit = criterio(campo, valore, esatta, &dataNonValida);
    if (dataNonValida) {
        prompter.msgBox(QStringLiteral("Data di ricerca non valida"));
        return Esito::DataNonValida;
    }
    if (m_chiavi.isOpen() && m_chiavi.fieldIndex(campo) < 0) {
        const QString codice = codiceCorrente();
        apriChiavi(campo);
        if (!codice.isEmpty()) m_chiavi.findFirst(QStringLiteral("[CODICE] = ") + db::jetText(codice));
    }
    if (!common::TrovaNelGiro(m_chiavi, crit, indietro, esatta)) {
        prompter.msgBox(QStringLiteral("Impossibile trovare il cliente richiesto."),
                        ui::vbInformation);
        return Esito::NonTrovato;
    }
    apriRiga();
    return Esito::Trovato;
}

bool ElencoClienti::Lettera(int indice) {
    // A date order has no letters: the bar leaves the card where it is.
    if (conteggio() == 0 || campoData(m_campoOrd)) return false;
    const QString lettera(QChar(u'A' + indice));
    if (!m_chiavi.findFirst(colonna(m_campoOrd) + QStringLiteral(" >= ") + db::jetText(lettera)))
        return false;
    apriRiga();
    return true;
}

std::optional<QList<VoceRecente>> LeggiRecenti(const settings::UserStore& store) {
    const auto valori = store.values(QLatin1String(kSezioneRecenti));
    if (valori.isEmpty()) return std::nullopt;
    QList<VoceRecente> voci;
    for (int i = 0; i < 5; ++i) {
        const QString chiave = QStringLiteral("Pos%1").arg(i);
        const QString valore = store.value(QLatin1String(kSezioneRecenti), chiave);
        VoceRecente v;
        const qsizetype barra = valore.indexOf(u'|');
        if (barra >= 0) {
            v.visibile = true;
            v.codice = valore.left(barra);
            v.didascalia = valore.mid(barra + 1);
        }
        voci << v;
    }
    return voci;
}

QString VoceElencoRecenti(const QString& codice, const QString& ragSoc) {
    return codice + u'|' + ragSoc;
}

}  // namespace ordivo::masterdata
