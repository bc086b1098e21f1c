// Documents keep their rows: each header saved is read back for its new ID_KEY, and the file's
// rows of that header follow it. The file's rows are gathered by header once.
#include "exchange/transfer/FImpTabellaLogicDocumenti.h"

#include "common/IncrementaCodice.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/db/TableDef.h"
#include "platform/db/Transaction.h"

#include <QDateTime>
#include <QHash>

#include <optional>
#include <vector>

namespace ordivo::exchange {

namespace {

struct Tipo {
    QString testata, righe, ditta, numero, descr;
};

Tipo tipoDi(const QString& t) {
    if (t == QLatin1String("F"))
        return {"FATTURE", "DETT_FAT", "CODDITTA", "NUMFAT", "Fatture"};
    return {"VENDITE", "DETT_ORD", "DITTA", "NUMORD", "Ordini"};
}

const char* const kMessaggi[] = {
    "Problemi durante l'apertura del file",
    "Problemi durante l'apertura delle tabelle\rAssicurarsi che il file importato contenga "
    "quelle richieste.",
    "Problemi durante la copia",
    "Problemi durante la copia",
    "Problemi durante l'inserimento",
};

// The fields of the file's table to copy, by position: not its key, none the archive lacks.
std::vector<int> campiDaCopiare(db::Database& db, const QString& tabella, const db::Recordset& rs) {
    const db::TableDef shape = db.tableShape(tabella);
    std::vector<int> campi;
    for (int i = 0; i < rs.fieldCount(); ++i) {
        const QString nome = rs.field(i).name;
        if (nome.compare("ID_KEY", Qt::CaseInsensitive) != 0 && shape.fieldPosition(nome) >= 0)
            campi.push_back(i);
    }
    return campi;
}

bool testuale(db::FieldType t) { return t == db::FieldType::Text || t == db::FieldType::Memo; }

// A file value as the archive receives it: texts never Null.
QVariant daFile(const db::Recordset& rs, int i) {
    const QVariant v = rs.value(i);
    if (testuale(rs.field(i).type)) return v.isNull() ? QVariant(QString()) : QVariant(v.toString());
    return v;
}

void condizione(QStringList& w, QVariantList& p, const QString& campo, const QVariant& v) {
    if (v.isNull()) {
        w << campo + QStringLiteral(" IS NULL");
    } else {
        w << campo + QStringLiteral(" = ?");
        p << v;
    }
}

class Documenti {
public:
    Documenti(db::Database& db, const QString& tipo, bool rinumera)
        : m_db(db), m_t(tipoDi(tipo)), m_ordini(tipo != QLatin1String("F")),
          m_rinumera(rinumera && m_ordini) {}
    void esegui(const QString& path, ImportLog& log, const Avanzamento& av);
    int fase = 0, n = 0, importati = 0;
    QString dove;

private:
    bool rinumerato(const db::Recordset& h) const;
    bool presente(const db::Recordset& h, bool rinumerato);
    std::optional<QString> prossimoNumero(const QString& ditta);
    QVariant copiaTestata(const db::Recordset& h, bool rinumerato, const QString& numero);
    void copiaRighe(const db::Recordset& h, const QVariant& id, bool rinumerato,
                    const QString& numero);
    void gruppiRighe();

    db::Database& m_db;
    db::Database m_file;
    Tipo m_t;
    bool m_ordini, m_rinumera;
    db::Recordset m_destTestate, m_righe, m_destRighe;
    QHash<qint64, std::vector<int>> m_posizioni;
    std::vector<int> m_campiTestata, m_campiRighe;
public:
    QString m_campo;  // the field being written, for the failure's message
    bool m_riga = false;
    bool m_righeLette = false;
};

bool Documenti::rinumerato(const db::Recordset& h) const {
    if (!m_rinumera) return false;
    const QString ditta = h.value("DITTA").toString();
    return !ditta.isEmpty() && ditta != QLatin1String("VARIE");
}

bool Documenti::presente(const db::Recordset& h, bool rinum) {
    const QDate giorno = h.value("DATA").toDateTime().date();
    const auto cerca = [&](const QString& campoNumero, bool conTipodep, bool comeGiorno) {
        QStringList w;
        QVariantList p;
        condizione(w, p, "CODCLI", h.value("CODCLI"));
        condizione(w, p, campoNumero, h.value(m_t.numero));
        if (h.value("DATA").isNull()) {
            w << QStringLiteral("DATA IS NULL");
        } else if (comeGiorno) {
            w << QStringLiteral("DATA >= ? AND DATA < ?");
            p << QDateTime(giorno, QTime(0, 0)) << QDateTime(giorno.addDays(1), QTime(0, 0));
        } else {
            condizione(w, p, "DATA", h.value("DATA"));
        }
        condizione(w, p, m_t.ditta, h.value(m_t.ditta));
        if (conTipodep) condizione(w, p, "TIPODEP", h.value("TIPODEP"));
        db::Recordset rs = m_db.openRecordset(
            "SELECT ID_KEY FROM " + m_t.testata + " WHERE " + w.join(" AND "),
            db::RecordsetType::ForwardOnly, p);
        return !rs.eof();
    };
    if (cerca(rinum ? QStringLiteral("COD_AGENTE") : m_t.numero, m_ordini, true)) return true;
    return rinum && cerca(QStringLiteral("NUMORD"), false, false);
}

std::optional<QString> Documenti::prossimoNumero(const QString& ditta) {
    db::Recordset f = m_db.openRecordset(QStringLiteral("SELECT ULTNUM FROM FORNIT WHERE COD = ?"),
                                         db::RecordsetType::ForwardOnly, {ditta});
    if (f.eof()) return std::nullopt;
    return common::IncrementaCodice(f.value(0).toString());
}

QVariant Documenti::copiaTestata(const db::Recordset& h, bool rinum, const QString& numero) {
    fase = 3;
    m_destTestate.addNew();
    if (m_campiTestata.empty()) m_campiTestata = campiDaCopiare(m_db, m_t.testata, h);
    for (int i : m_campiTestata) {
        const QString nome = h.field(i).name;
        if (rinum && (nome == QLatin1String("NUMORD") || nome == QLatin1String("COD_AGENTE")))
            continue;
        m_campo = nome;  // shared, not copied: named only when it fails
        m_destTestate.setValue(nome, daFile(h, i));
    }
    if (rinum) {
        m_campo = QStringLiteral("NUMORD");
        m_destTestate.setValue("COD_AGENTE", daFile(h, h.fieldIndex("NUMORD")));
        m_destTestate.setValue("NUMORD", numero);
    }
    m_campo.clear();
    fase = 4;
    // The key the new row takes, read before saving: moving to the saved row would read the
    // whole table.
    const QVariant id = m_destTestate.value("ID_KEY");
    m_destTestate.update();
    ++importati;
    return id;
}

void Documenti::gruppiRighe() {
    m_righeLette = true;
    m_righe = m_file.openRecordset(m_t.righe, db::RecordsetType::Snapshot);
    const int id = m_righe.fieldIndex("ID_KEY");
    for (int pos = 0; !m_righe.eof(); m_righe.moveNext(), ++pos)
        m_posizioni[m_righe.value(id).toLongLong()].push_back(pos);
    m_destRighe = m_db.openRecordset(m_t.righe, db::RecordsetType::Table);
}

void Documenti::copiaRighe(const db::Recordset& h, const QVariant& id, bool rinum,
                           const QString& numero) {
    if (!m_righeLette) gruppiRighe();
    const auto gruppo = m_posizioni.constFind(h.value("ID_KEY").toLongLong());
    if (gruppo == m_posizioni.cend()) return;
    if (m_campiRighe.empty()) m_campiRighe = campiDaCopiare(m_db, m_t.righe, m_righe);
    for (int pos : *gruppo) {
        m_righe.setAbsolutePosition(pos);
        m_destRighe.addNew();
        for (int i : m_campiRighe) {
            const QString nome = m_righe.field(i).name;
            m_campo = nome;
            m_riga = true;
            m_destRighe.setValue(nome, daFile(m_righe, i));
        }
        m_destRighe.setValue("ID_KEY", id);
        if (rinum) {
            m_destRighe.setValue("COD_AGENTE", daFile(m_righe, m_righe.fieldIndex("NUMORD")));
            m_destRighe.setValue("NUMORD", numero);
        }
        m_campo.clear();
        m_destRighe.update();
    }
    m_riga = false;
}

void Documenti::esegui(const QString& path, ImportLog& log, const Avanzamento& av) {
    av.descrivi(QStringLiteral("Importazione ") + m_t.descr + QStringLiteral(" in corso ...."));
    log.write(QStringLiteral("\r\nImportazione : ") + m_t.descr + QStringLiteral("\r\n"));
    fase = 0;
    db::OpenOptions opzioni;
    opzioni.outsideFile = true;
    m_file = db::Database::open(path, opzioni);
    fase = 1;
    db::Recordset testate = m_file.openRecordset(m_t.testata, db::RecordsetType::ForwardOnly);
    m_destTestate = m_db.openRecordset(m_t.testata, db::RecordsetType::Table);
    fase = 2;
    n = testate.recordCount();
    int fatti = 0;
    av.avanza(0, n);
    for (; !testate.eof(); testate.moveNext()) {
        const bool rinum = rinumerato(testate);
        dove = QStringLiteral(": documento ") + testate.value(m_t.numero).toString() +
               QStringLiteral(" del cliente ") + testate.value("CODCLI").toString();
        const QString documento = dove;
        std::optional<QString> numero;
        if (rinum) numero = prossimoNumero(testate.value("DITTA").toString());
        if (!presente(testate, rinum)) {
            if (rinum) {
                if (!numero) {
                    dove = documento + QStringLiteral(": ditta ") +
                           testate.value("DITTA").toString() + QStringLiteral(" inesistente");
                    throw db::Error(db::err::NoCurrentRecord, dove);
                }
                m_db.execute(QStringLiteral("UPDATE FORNIT SET ULTNUM = ? WHERE COD = ?"),
                             db::ExecuteMode::FailOnError, {*numero, testate.value("DITTA")});
            }
            try {
                const QVariant id = copiaTestata(testate, rinum, numero.value_or(QString()));
                copiaRighe(testate, id, rinum, numero.value_or(QString()));
            } catch (const ordivo::Error& e) {
                dove = documento + (m_riga ? QStringLiteral(", riga") : QString()) +
                       (m_campo.isEmpty() ? QString() : QStringLiteral(", campo ") + m_campo) +
                       QStringLiteral(": ") + QString::fromUtf8(e.what());
                throw;
            }
        }
        av.avanza(++fatti, n);
    }
    const auto conta = [&](const char* testo, int v) {
        log.write(QStringLiteral("\t") + QLatin1String(testo) + QString::number(v) + QStringLiteral("\r"));
    };
    conta("Record Totali: ", n);
    conta("Record Importati: ", importati);
    conta("Record Scartati: ", n - importati);
    log.write(QStringLiteral("\r\n"));
}

}  // namespace

bool ImportaDocumenti(db::Database& db, const QString& pTipo, const QString& pDb,
                      bool rinumeraOrdini, ImportLog& log, const Avanzamento& av, QString& pMsg) {
    Documenti d(db, pTipo, rinumeraOrdini);
    try {
        db::Transaction tx(db);
        d.esegui(pDb, log, av);
        tx.commit();
    } catch (const ordivo::Error& e) {
        const int fase = d.importati > 0 ? 4 : std::min(d.fase, 4);
        pMsg = QLatin1String(kMessaggi[fase]);
        pMsg += QStringLiteral("\r") + (d.dove.isEmpty() ? QString::fromUtf8(e.what())
                                                         : d.dove.mid(d.dove.startsWith(':') ? 2 : 0));
        return false;
    }
    pMsg += QStringLiteral("\r\rImportati ") + QString::number(d.importati) +
            QStringLiteral(" documenti su ") + QString::number(d.n) + QLatin1Char('.');
    return true;
}

}  // namespace ordivo::exchange
