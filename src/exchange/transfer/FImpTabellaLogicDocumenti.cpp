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

bool testuale(db::FieldType t) { return t == db::FieldType::Text || t == db::FieldType::Memo; }

// One field of the file's table copied, settled once: where it is read and where it goes.
struct Campo {
    QString nome;
    int da = -1, a = -1;
    bool testo = false;
    bool numerazione = false;  // NUMORD or COD_AGENTE, which a renumbered document sets apart
    bool nulloDaSe = false;    // a new row holds Null there unless told otherwise
};

// The fields of the file's table to copy: not its key, none the archive lacks.
std::vector<Campo> campiDaCopiare(db::Database& db, const QString& tabella,
                                  const db::Recordset& rs, const db::Recordset& dest) {
    const db::TableDef shape = db.tableShape(tabella);
    std::vector<Campo> campi;
    for (int i = 0; i < rs.fieldCount(); ++i) {
        const QString nome = rs.field(i).name;
        if (nome.compare("ID_KEY", Qt::CaseInsensitive) == 0 || shape.fieldPosition(nome) < 0)
            continue;
        const int a = dest.fieldIndex(nome);
        const db::Field& f = dest.field(a);
        campi.push_back({nome, i, a, testuale(rs.field(i).type),
                         nome == QLatin1String("NUMORD") || nome == QLatin1String("COD_AGENTE"),
                         !f.autoIncrement && dest.value(a).isNull()});
    }
    return campi;
}

// A file value as the archive receives it: texts never Null.
QVariant daFile(const db::Recordset& rs, int i, bool testo) {
    QVariant v = rs.value(i);
    if (testo && v.typeId() != QMetaType::QString)
        return v.isNull() ? QVariant(QString()) : QVariant(v.toString());
    return v;
}

// Copies the file's row into the new row; a Null the new row holds already is not set again.
void copiaCampi(const std::vector<Campo>& campi, const db::Recordset& da, db::Recordset& a,
                bool rinum, const QString*& corrente) {
    for (const Campo& c : campi) {
        if (rinum && c.numerazione) continue;
        corrente = &c.nome;  // named only when it fails
        QVariant v = daFile(da, c.da, c.testo);
        if (c.nulloDaSe && v.isNull()) continue;
        a.setValue(c.a, v);
    }
}

// The header's values a search compares, in its order; TIPODEP only for orders.
struct Valori {
    QVariant codcli, numero, data, ditta, tipodep;
};

// Where a header's fields stand in the file's table, found once.
struct Posizioni {
    int id, codcli, numero, data, ditta, tipodep, numord;
};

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
    void condizioni(const Valori& v, int tipo, QStringList* w, QVariantList& p) const;
    std::optional<QString> prossimoNumero(const QString& ditta);
    void prendiNumero(const QString& ditta, const QString& numero);
    void scriviContatori();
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
    std::vector<Campo> m_campiTestata, m_campiRighe;
    Posizioni m_pos{};
    int m_destId = -1, m_destNumord = -1, m_destAgente = -1;
    int m_righeId = -1, m_righeNumord = -1, m_destRigheId = -1, m_destRigheNumord = -1,
        m_destRigheAgente = -1;
    // The searches' texts by kind and Null fields: the same few serve every header.
    QHash<int, QString> m_ricerche;
    // The firms' last numbers as this run leaves them, written once at its end.
    QHash<QString, std::optional<QString>> m_codici;  // the file's text: the firm's COD
    QHash<QString, QString> m_ultimi;                  // by COD
    QStringList m_dittePrese;
public:
    const QString* m_campo = nullptr;  // the field being written, for the failure's message
    bool m_riga = false;
    bool m_righeLette = false;
};

bool Documenti::rinumerato(const db::Recordset& h) const {
    if (!m_rinumera) return false;
    const QString ditta = h.value(m_pos.ditta).toString();
    return !ditta.isEmpty() && ditta != QLatin1String("VARIE");
}


// One search's conditions and parameters. tipo 0: by number (and deposit type for orders), the
// date as a day; 1: a renumbered order by the file's number kept in COD_AGENTE, likewise;
// 2: a renumbered order by its number as it stands, the date exact.
void Documenti::condizioni(const Valori& v, int tipo, QStringList* w, QVariantList& p) const {
    const bool conTipodep = tipo != 2 && m_ordini, comeGiorno = tipo != 2;
    const auto termine = [&](const QString& campo, const QVariant& x) {
        if (w) w->append(campo + (x.isNull() ? QStringLiteral(" IS NULL")
                                             : QStringLiteral(" = ?")));
        if (!x.isNull()) p << x;
    };
    termine(QStringLiteral("CODCLI"), v.codcli);
    termine(tipo == 1 ? QStringLiteral("COD_AGENTE") : tipo == 2 ? QStringLiteral("NUMORD")
                                                                 : m_t.numero,
            v.numero);
    if (v.data.isNull()) {
        if (w) w->append(QStringLiteral("DATA IS NULL"));
    } else if (comeGiorno) {
        if (w) w->append(QStringLiteral("DATA >= ? AND DATA < ?"));
        const QDate giorno = v.data.toDateTime().date();
        // As the layer gives dates: a wall-clock reading, no time zone to consult.
        p << QDateTime(giorno, QTime(0, 0), Qt::UTC)
          << QDateTime(giorno.addDays(1), QTime(0, 0), Qt::UTC);
    } else {
        termine(QStringLiteral("DATA"), v.data);
    }
    termine(m_t.ditta, v.ditta);
    if (conTipodep) termine(QStringLiteral("TIPODEP"), v.tipodep);
}

// Whether the archive holds the header already; a renumbered order asks both ways at once.
bool Documenti::presente(const db::Recordset& h, bool rinum) {
    const Valori v{h.value(m_pos.codcli), h.value(m_pos.numero), h.value(m_pos.data),
                   h.value(m_pos.ditta), m_ordini ? h.value(m_pos.tipodep) : QVariant()};
    // The texts differ only by kind and by which values are Null: the same few serve all.
    int chiave = (rinum ? 1 : 0) | (v.codcli.isNull() ? 2 : 0) | (v.numero.isNull() ? 4 : 0) |
                 (v.data.isNull() ? 8 : 0) | (v.ditta.isNull() ? 16 : 0) |
                 (v.tipodep.isNull() ? 32 : 0);
    QString& testo = m_ricerche[chiave];
    QVariantList p;
    p.reserve(10);  // both searches' values at most
    QStringList primo, secondo;
    const bool scrivi = testo.isEmpty();
    condizioni(v, rinum ? 1 : 0, scrivi ? &primo : nullptr, p);
    if (rinum) condizioni(v, 2, scrivi ? &secondo : nullptr, p);
    if (scrivi) {
        testo = "SELECT ID_KEY FROM " + m_t.testata + " WHERE ";
        testo += rinum ? "(" + primo.join(" AND ") + ") OR (" + secondo.join(" AND ") + ")"
                       : primo.join(" AND ");
    }
    return !m_db.openRecordset(testo, db::RecordsetType::ForwardOnly, p).eof();
}

// The next number of the firm, from the archive the first time and from this run's own after:
// the firm is known by the code the archive matched, as the file may write it otherwise.
std::optional<QString> Documenti::prossimoNumero(const QString& ditta) {
    auto codice = m_codici.find(ditta);
    if (codice == m_codici.end()) {
        db::Recordset f = m_db.openRecordset(
            QStringLiteral("SELECT COD, ULTNUM FROM FORNIT WHERE COD = ?"),
            db::RecordsetType::ForwardOnly, {ditta});
        std::optional<QString> cod;
        if (!f.eof()) {
            cod = f.value(0).toString();
            if (!m_ultimi.contains(*cod)) m_ultimi.insert(*cod, f.value(1).toString());
        }
        codice = m_codici.insert(ditta, cod);
    }
    if (!*codice) return std::nullopt;
    return common::IncrementaCodice(m_ultimi.value(**codice));
}

void Documenti::prendiNumero(const QString& ditta, const QString& numero) {
    const QString& cod = **m_codici.constFind(ditta);
    if (!m_dittePrese.contains(cod)) m_dittePrese << cod;
    m_ultimi[cod] = numero;
}

// Each firm whose numbers this run took, raised once to the last one given.
void Documenti::scriviContatori() {
    for (const QString& cod : std::as_const(m_dittePrese))
        m_db.execute(QStringLiteral("UPDATE FORNIT SET ULTNUM = ? WHERE COD = ?"),
                     db::ExecuteMode::FailOnError, {m_ultimi.value(cod), cod});
}

QVariant Documenti::copiaTestata(const db::Recordset& h, bool rinum, const QString& numero) {
    fase = 3;
    m_destTestate.addNew();
    if (m_campiTestata.empty()) {
        m_campiTestata = campiDaCopiare(m_db, m_t.testata, h, m_destTestate);
        m_destId = m_destTestate.fieldIndex("ID_KEY");
        m_destNumord = m_destTestate.fieldIndex("NUMORD");
        m_destAgente = m_destTestate.fieldIndex("COD_AGENTE");
    }
    copiaCampi(m_campiTestata, h, m_destTestate, rinum, m_campo);
    if (rinum) {
        static const QString kNumord = QStringLiteral("NUMORD");
        m_campo = &kNumord;
        m_destTestate.setValue(m_destAgente, daFile(h, m_pos.numord, true));
        m_destTestate.setValue(m_destNumord, numero);
    }
    m_campo = nullptr;
    fase = 4;
    // The key the new row takes, read before saving: moving to the saved row would read the
    // whole table.
    const QVariant id = m_destTestate.value(m_destId);
    m_destTestate.update();
    ++importati;
    return id;
}

void Documenti::gruppiRighe() {
    m_righeLette = true;
    m_righe = m_file.openRecordset(m_t.righe, db::RecordsetType::Snapshot);
    m_righeId = m_righe.fieldIndex("ID_KEY");
    m_righeNumord = m_righe.fieldIndex("NUMORD");
    for (int pos = 0; !m_righe.eof(); m_righe.moveNext(), ++pos)
        m_posizioni[m_righe.value(m_righeId).toLongLong()].push_back(pos);
    m_destRighe = m_db.openRecordset(m_t.righe, db::RecordsetType::Table);
    m_destRigheId = m_destRighe.fieldIndex("ID_KEY");
    m_destRigheNumord = m_destRighe.fieldIndex("NUMORD");
    m_destRigheAgente = m_destRighe.fieldIndex("COD_AGENTE");
}

void Documenti::copiaRighe(const db::Recordset& h, const QVariant& id, bool rinum,
                           const QString& numero) {
    if (!m_righeLette) gruppiRighe();
    const auto gruppo = m_posizioni.constFind(h.value(m_pos.id).toLongLong());
    if (gruppo == m_posizioni.cend()) return;
    m_riga = true;
    for (int pos : *gruppo) {
        m_righe.setAbsolutePosition(pos);
        m_destRighe.addNew();
        if (m_campiRighe.empty())
            m_campiRighe = campiDaCopiare(m_db, m_t.righe, m_righe, m_destRighe);
        copiaCampi(m_campiRighe, m_righe, m_destRighe, false, m_campo);
        m_destRighe.setValue(m_destRigheId, id);
        if (rinum) {
            m_destRighe.setValue(m_destRigheAgente, daFile(m_righe, m_righeNumord, true));
            m_destRighe.setValue(m_destRigheNumord, numero);
        }
        m_campo = nullptr;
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
    // A field the file lacks fails where it is first read, as by name.
    const auto posizione = [&](const QString& campo) { return testate.fieldIndex(campo); };
    m_pos = {posizione("ID_KEY"), posizione("CODCLI"), posizione(m_t.numero), posizione("DATA"),
             posizione(m_t.ditta), m_ordini ? posizione("TIPODEP") : -1,
             m_ordini ? posizione("NUMORD") : -1};
    int fatti = 0;
    av.avanza(0, n);
    for (; !testate.eof(); testate.moveNext()) {
        const bool rinum = rinumerato(testate);
        dove = QStringLiteral(": documento ") + testate.value(m_pos.numero).toString() +
               QStringLiteral(" del cliente ") + testate.value(m_pos.codcli).toString();
        if (!presente(testate, rinum)) {
            const QString documento = dove;
            std::optional<QString> numero;
            if (rinum) {
                const QString ditta = testate.value(m_pos.ditta).toString();
                numero = prossimoNumero(ditta);
                if (!numero) {
                    dove = documento + QStringLiteral(": ditta ") + ditta +
                           QStringLiteral(" inesistente");
                    throw db::Error(db::err::NoCurrentRecord, dove);
                }
                prendiNumero(ditta, *numero);
            }
            try {
                const QVariant id = copiaTestata(testate, rinum, numero.value_or(QString()));
                copiaRighe(testate, id, rinum, numero.value_or(QString()));
            } catch (const ordivo::Error& e) {
                dove = documento + (m_riga ? QStringLiteral(", riga") : QString()) +
                       (m_campo ? QStringLiteral(", campo ") + *m_campo : QString()) +
                       QStringLiteral(": ") + QString::fromUtf8(e.what());
                throw;
            }
        }
        av.avanza(++fatti, n);
    }
    scriviContatori();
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
