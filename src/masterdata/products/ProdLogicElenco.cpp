// The product card's paged list and its finds through the sort's order.
#include "masterdata/products/ProdLogicElenco.h"

#include "masterdata/products/ProdLogic.h"

#include "platform/db/Database.h"
#include "platform/db/JetLiteral.h"
#include "platform/db/PagedDynaset.h"
#include "platform/db/Recordset.h"

#include <QStringList>
#include <QVariantList>

#include <functional>
#include <vector>

namespace ordivo::masterdata {

namespace {

// A condition on PRODOTTI, and the same test on the row a recordset stands on.
struct Condizione {
    QString sql;
    QVariantList parametri;
    std::function<bool(const db::Recordset&)> vale;
};

bool stessoTesto(const QVariant& v, const QString& testo) {
    return !v.isNull() && v.toString().compare(testo, Qt::CaseInsensitive) == 0;
}

// The rows of one sort of the card, and where a row stands in it by its key (Nulls first, as
// the order puts them).
class Ordine {
public:
    Ordine(db::Database& db, int indice, db::Recordset& rs)
        : m_db(db), m_rs(rs), m_colonne(ColonneOrdinamento(indice)),
          m_orderBy(m_colonne.join(u',')), m_totale(rs.recordCount()) {}

    // The position of the first row at or after da that meets c; -1 when none.
    int primoDa(int da, const Condizione& c) {
        if (da >= m_totale) return -1;
        db::Recordset giro = m_rs.clone();
        giro.setAbsolutePosition(da);
        const QVariantList corrente = chiave(giro);
        // The rows sharing the starting row's key come first, in the list's own order. Where
        // they end is counted from the nearer end of the list: each count reads its range.
        const int fineUguali = da < m_totale / 2
                                   ? conta(prima(corrente)) + conta(uguali(corrente))
                                   : m_totale - conta(dopo(corrente));
        if (const int i = cammina(giro, da, fineUguali, c); i >= 0) return i;
        QVariantList parametri;
        const QString oltre = unaCondizione(dopo(corrente), &parametri);
        parametri += c.parametri;
        // DISTINCT on the key alone: one row, with no count of the rows tied with it.
        db::Recordset primo = m_db.openRecordset(
            QStringLiteral("SELECT DISTINCT TOP 1 ") + m_orderBy +
                QStringLiteral(" FROM PRODOTTI WHERE (") + oltre + QStringLiteral(") AND (") +
                c.sql + QStringLiteral(") ORDER BY ") + m_orderBy,
            db::RecordsetType::Snapshot, parametri);
        if (primo.eof()) return -1;
        const QVariantList trovata = chiave(primo);
        const int primaTrovata = conta(prima(trovata));
        const int inizio = std::max(fineUguali, primaTrovata);
        const int fine = primaTrovata + conta(uguali(trovata));
        if (inizio < fine) leggiDa(giro, primaTrovata, trovata);
        return cammina(giro, inizio, fine, c);
    }

private:
    QVariantList chiave(const db::Recordset& rs) const {
        QVariantList valori;
        for (const QString& c : m_colonne) valori << rs.value(c);
        return valori;
    }

    // Stands on position da, whose key is valori, reading its page as the rows from that key
    // on: no page read through every row before it.
    void leggiDa(db::Recordset& giro, int da, const QVariantList& valori) const {
        QStringList termini;
        QVariantList parametri;
        for (int i = 0; i < m_colonne.size(); ++i) {
            const QString c = u'[' + m_colonne[i] + u']';
            const bool ultima = i + 1 == m_colonne.size();
            if (valori[i].isNull()) {
                if (!ultima) termini << c + QStringLiteral(" IS NULL");
                continue;  // every value sorts at or after a Null
            }
            termini << c + (ultima ? QStringLiteral(" >= ?") : QStringLiteral(" = ?"));
            parametri << valori[i];
        }
        if (termini.isEmpty()) {
            giro.setAbsolutePosition(da);
            return;
        }
        giro.setAbsolutePosition(da,
                                 QStringLiteral("SELECT * FROM PRODOTTI WHERE ") +
                                     termini.join(QStringLiteral(" AND ")) +
                                     QStringLiteral(" ORDER BY ") + m_orderBy,
                                 parametri);
    }

    int cammina(db::Recordset& giro, int da, int a, const Condizione& c) const {
        for (int i = da; i < a; ++i) {
            giro.setAbsolutePosition(i);
            if (c.vale(giro)) return i;
        }
        return -1;
    }

    struct Sql {
        QString testo;
        QVariantList parametri;
    };

    // The rows after (or before) the key in the order, as disjoint conditions: (a > x),
    // (a = x and b > y) ... Each is one range of the sort's index; counted as one OR, the
    // engine gathered every matching row id to drop duplicates the parts cannot have.
    std::vector<Sql> parti(const QVariantList& valori, bool oltre) const {
        std::vector<Sql> risultato;
        QStringList uguali;
        QVariantList parUguali;
        const auto aggiungi = [&](const QString& passo, const QVariant* valore) {
            Sql s;
            s.testo = QStringList(uguali + QStringList{passo}).join(" AND ");
            s.parametri = parUguali;
            if (valore) s.parametri << *valore;
            risultato.push_back(std::move(s));
        };
        for (int i = 0; i < m_colonne.size(); ++i) {
            const QString c = u'[' + m_colonne[i] + u']';
            const bool nullo = valori[i].isNull();
            // Nothing sorts before a Null; every value sorts after one.
            if (oltre) {
                if (nullo) aggiungi(c + QStringLiteral(" IS NOT NULL"), nullptr);
                else aggiungi(c + QStringLiteral(" > ?"), &valori[i]);
            } else if (!nullo) {
                aggiungi(c + QStringLiteral(" IS NULL"), nullptr);
                aggiungi(c + QStringLiteral(" < ?"), &valori[i]);
            }
            uguali << (nullo ? c + QStringLiteral(" IS NULL") : c + QStringLiteral(" = ?"));
            if (!nullo) parUguali << valori[i];
        }
        return risultato;
    }
    std::vector<Sql> dopo(const QVariantList& valori) const { return parti(valori, true); }
    std::vector<Sql> prima(const QVariantList& valori) const { return parti(valori, false); }
    // The same rows as one condition.
    static QString unaCondizione(const std::vector<Sql>& parti, QVariantList* parametri) {
        if (parti.empty()) return QStringLiteral("1 = 0");
        QStringList alternative;
        for (const Sql& s : parti) {
            alternative << u'(' + s.testo + u')';
            *parametri += s.parametri;
        }
        return alternative.join(" OR ");
    }
    std::vector<Sql> uguali(const QVariantList& valori) const {
        Sql s;
        QStringList termini;
        for (int i = 0; i < m_colonne.size(); ++i) {
            const QString c = u'[' + m_colonne[i] + u']';
            const bool nullo = valori[i].isNull();
            termini << c + (nullo ? QStringLiteral(" IS NULL") : QStringLiteral(" = ?"));
            if (!nullo) s.parametri << valori[i];
        }
        s.testo = termini.join(QStringLiteral(" AND "));
        return {s};
    }

    int conta(const std::vector<Sql>& parti) const {
        int n = 0;
        for (const Sql& s : parti) {
            db::Recordset rs = m_db.openRecordset(
                QStringLiteral("SELECT COUNT(*) FROM PRODOTTI WHERE ") + s.testo,
                db::RecordsetType::Snapshot, s.parametri);
            n += rs.value(0).toInt();
        }
        return n;
    }

    db::Database& m_db;
    db::Recordset& m_rs;
    QStringList m_colonne;
    QString m_orderBy;
    int m_totale;
};

}  // namespace

db::Recordset ApriProdotti(db::Database& db, int indiceOrdinamento) {
    db::Recordset rs = db::openPagedDynaset(db, QueryProdotti(indiceOrdinamento));
    if (rs.recordCount() > 0) rs.moveFirst();
    return rs;
}

bool CercaNellOrdine(db::Database& db, int indiceOrdinamento, db::Recordset& rs,
                     const QString& modello) {
    const int totale = rs.recordCount();
    if (totale == 0) return false;
    const QString campo = CampoOrdinamento(indiceOrdinamento);
    const int indiceCampo = rs.fieldIndex(campo);
    const Condizione c{u'[' + campo + QStringLiteral("] LIKE ?"), {modello},
                       [indiceCampo, &modello](const db::Recordset& r) {
                           const QVariant v = r.value(indiceCampo);
                           return !v.isNull() && db::jetLikeMatches(v.toString(), modello);
                       }};
    Ordine ordine(db, indiceOrdinamento, rs);
    const int corrente = rs.absolutePosition();
    int trovato = ordine.primoDa(corrente + 1, c);
    if (trovato < 0) trovato = ordine.primoDa(0, c);  // none after it: from the top
    if (trovato < 0) return false;
    rs.setAbsolutePosition(trovato);
    return true;
}

bool PosizionaNellOrdine(db::Database& db, int indiceOrdinamento, db::Recordset& rs,
                         const QString& cdPro, const QString& cdDitta) {
    if (cdDitta.isEmpty()) return false;
    if (rs.recordCount() == 0) return true;
    const int codice = rs.fieldIndex(QStringLiteral("CODICE"));
    const int ditta = rs.fieldIndex(QStringLiteral("FORNITORE"));
    Condizione c{QStringLiteral("[FORNITORE] = ?"), {cdDitta},
                 [=](const db::Recordset& r) {
                     return stessoTesto(r.value(ditta), cdDitta) &&
                            (cdPro.isEmpty() || stessoTesto(r.value(codice), cdPro));
                 }};
    if (!cdPro.isEmpty()) {
        c.sql += QStringLiteral(" AND [CODICE] = ?");
        c.parametri << cdPro;
    }
    const int trovato = Ordine(db, indiceOrdinamento, rs).primoDa(0, c);
    if (trovato < 0) rs.moveFirst();
    else rs.setAbsolutePosition(trovato);
    return true;
}

}  // namespace ordivo::masterdata
