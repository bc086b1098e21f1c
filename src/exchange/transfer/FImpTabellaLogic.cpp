// The merge walks the incoming rows forward once and looks each up on the stored table's key
// index; nothing is read whole. Any refused row undoes the table (and the caller's run).
#include "exchange/transfer/FImpTabellaLogic.h"

#include "common/AggiornaStatoOrdine.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Index.h"
#include "platform/db/Recordset.h"
#include "platform/db/TableDef.h"
#include "platform/db/Transaction.h"

#include <QDateTime>

#include <vector>

namespace ordivo::exchange {

namespace {

struct Chiave { const char* tabella; const char* indice; };
const Chiave kChiavi[] = {
    {"CLIENTI", "CLICOD"},      {"VENDITE", "NUMORDOK"},   {"FATTURE", "FATTUREOK"},
    {"DETT_ORD", "SELRIGA"},    {"DETT_FAT", "SELRIGA"},   {"PRODOTTI", "PROCOD2"},
    {"NOTECLI", "NOTECLI"},     {"CLIDITT", "CODICE"},     {"LISTINI", "ID_KEY"},
    {"LISTINI_DETT", "ID_KEY"}, {"DESTINAZ", "DESTINAZ"},  {"RILPREZZI", "RILEV"},
    {"CONTATTI_DITTE", "CHIAVE"}, {"PRODINT", "CHIAVE"},   {"COLORI", "COLORI"},
    {"PRODCOL", "INDTRASF"},    {"LINEE", "LINEE"},        {"VARIANTI", "VARIANTI"},
    {"VARIANTIBASE", "VARIANTIBASE"}, {"MODPAGAM", "MODPAGAM"}, {"TAGLIE", "TAGLIE"},
    {"TIPI_PRODOTTO", "ID_TAB"},
};
const QString kStamp = QStringLiteral("LASTUPDATE");

// One incoming field and where it goes.
struct Campo {
    QString nome;
    int dest = -1;       // field of the stored table, -1 when it has none
    db::FieldType tipo = db::FieldType::Text;
    bool testo = false;
    int size = 0;
    bool contatore = false;
    bool scarto = false;
    // How a stored value is told equal to the incoming one before either is made a QVariant.
    enum class Confronto { Valori, Testi, Numeri } confronto = Confronto::Valori;
};

bool numerico(db::FieldType t) {
    switch (t) {
    case db::FieldType::Byte: case db::FieldType::Integer: case db::FieldType::Long:
    case db::FieldType::Single: case db::FieldType::Double: case db::FieldType::Currency:
    case db::FieldType::Boolean:
        return true;
    default:
        return false;
    }
}

bool testuale(db::FieldType t) { return t == db::FieldType::Text || t == db::FieldType::Memo; }

// The limit a text is cut to as the copy writes it.
qsizetype limiteTesto(const Campo& c) { return c.size > 0 ? c.size : 255; }

QVariant comeScritto(const QVariant& v, const Campo& c) {
    if (v.isNull() || !c.testo) return v;
    const qsizetype limite = limiteTesto(c);
    // Most texts already fit with no blank at either end: no copy is made of them.
    if (v.typeId() == QMetaType::QString) {
        const QString& t = *static_cast<const QString*>(v.constData());
        if (t.size() <= limite && (t.isEmpty() || (!t.front().isSpace() && !t.back().isSpace())))
            return v;
    }
    return v.toString().left(limite).trimmed();
}

[[noreturn]] void rifiuta(const QString& perche) {
    throw db::Error(db::err::InvalidOperation, perche);
}

// "campo chiave CODICE mancante", "campi chiave CODCLI, NUM mancanti".
[[noreturn]] void rifiutaChiave(const QStringList& campi, const char* uno, const char* piu) {
    const bool solo = campi.size() == 1;
    rifiuta(QLatin1String(solo ? "campo chiave " : "campi chiave ") +
            campi.join(QStringLiteral(", ")) + QLatin1Char(' ') + QLatin1String(solo ? uno : piu));
}

// Null, or a text that is nothing once its blanks are trimmed as the copy trims them.
bool vuoto(const QVariant& v) {
    return v.isNull() || (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty());
}

bool intero(db::FieldType t) {
    return t == db::FieldType::Byte || t == db::FieldType::Integer || t == db::FieldType::Long;
}

// Whether an integer field of the stored table can hold d (any other field holds it).
bool entraNelCampo(double d, const Campo& c) {
    qint64 min = 0, max = 0;
    switch (c.tipo) {
    case db::FieldType::Byte: max = 255; break;
    case db::FieldType::Integer: min = -32768; max = 32767; break;
    case db::FieldType::Long: min = -2147483648LL; max = 2147483647LL; break;
    default: return true;
    }
    return d >= double(min) - 0.5 && d <= double(max) + 0.5;
}

// An integer the stored field cannot hold is refused here, so the message names the field on
// either engine.
void controllaIntero(const QVariant& v, const Campo& c) {
    if (!intero(c.tipo)) return;
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (ok && !entraNelCampo(d, c))
        throw db::Error(db::err::NumericOverflow,
                        QStringLiteral("Overflow del campo numerico '") + c.nome + "'.");
}

// Blanks a text loses at either end as the copy writes it; only ASCII is told here.
bool bordoSicuro(char b) {
    return uchar(b) < 0x80 && b != ' ' && !(b >= '\t' && b <= '\r');
}

// The run of one table; throws with the reason on the first refused row.
class Fusione {
public:
    Fusione(db::Database& db, const QString& tabella, db::Recordset& rs, int flag,
            const QString& codAge, TestateLocali* testate)
        : m_db(db), m_tabella(tabella), m_rs(rs), m_unione(flag & kFlagUnione),
          m_codAge(codAge), m_testate(testate) {}

    void esegui(ImportLog& log, const Avanzamento& av);

private:
    void controllaChiave();
    void controllaRighe();
    void controllaValoriChiave() const;
    void prepara();
    void riga();
    void copia();
    bool restaUguale(const Campo& c, int i) const;

    db::Database& m_db;
    QString m_tabella;
    db::Recordset& m_rs;
    bool m_unione;
    QString m_codAge;
    TestateLocali* m_testate;
    db::Recordset m_dest;
    std::optional<db::Index> m_key;
    std::vector<int> m_campiChiave;  // positions in m_campi
    std::vector<int> m_campiDovuti;  // the key fields each row must fill
    std::vector<Campo> m_campi;
    int m_idKey = -1;                // incoming ID_KEY of document rows to re-key
    QVariant m_idLocale;
    bool m_stamp = false;
    int m_stampIn = -1;
    const Campo* m_campoCorrente = nullptr;  // the field being written, for the message
    int m_riga = 0;                          // the file's row being read, for the message
public:
    int aggiunti = 0, aggiornati = 0, scartati = 0;
};

// A replacement must bring the fields of the table's key: rows without them would stand
// there unreachable, in place of the rows the emptying took.
void Fusione::controllaChiave() {
    const db::TableDef shape = m_db.tableDef(m_tabella);
    std::optional<db::Index> chiave;
    if (const QString nome = RicavaIndiceTabella(m_tabella); !nome.isEmpty())
        chiave = m_db.findIndex(m_tabella, nome);
    const bool dovuta = chiave && chiave->unique;
    if (!chiave && shape.primaryIndex()) chiave = *shape.primaryIndex();
    if (!chiave) return;
    QStringList mancanti;
    for (const db::IndexField& f : chiave->fields) {
        const db::Field* campo = shape.field(f.name);
        // A counter the archive fills itself needs no value from the file.
        if (campo && campo->autoIncrement) continue;
        const int i = m_rs.fieldIndex(f.name);
        if (i < 0) mancanti << f.name;
        else if (dovuta) m_campiDovuti.push_back(i);
    }
    if (!mancanti.isEmpty()) rifiutaChiave(mancanti, "mancante", "mancanti");
}

// Every row's key is read before the table is emptied, so a file that would leave rows
// without one empties nothing; then back to the first row for the copy.
void Fusione::controllaRighe() {
    if (m_campiDovuti.empty()) return;
    for (; !m_rs.eof(); m_rs.moveNext()) {
        ++m_riga;
        controllaValoriChiave();
    }
    m_riga = 0;
    m_rs.moveFirst();
}

// A row without its unique key would stand where no lookup finds it, or be added again by
// every merge. Keys that only look rows up (duplicates allowed) may hold empty fields, as an
// order's warehouse or a note's agent.
void Fusione::controllaValoriChiave() const {
    QStringList vuoti;
    for (int i : m_campiDovuti)
        if (vuoto(m_rs.value(i))) vuoti << m_rs.field(i).name;
    if (!vuoti.isEmpty()) rifiutaChiave(vuoti, "vuoto", "vuoti");
}

void Fusione::prepara() {
    const db::TableDef shape = m_db.tableDef(m_tabella);  // with its counters
    for (int i = 0; i < m_rs.fieldCount(); ++i) {
        Campo c;
        c.nome = m_rs.field(i).name;
        c.scarto = c.nome.startsWith(QLatin1String("SCARTO"));
        c.dest = shape.fieldPosition(c.nome);
        if (c.dest >= 0) {
            const db::Field& f = shape.fields[size_t(c.dest)];
            c.tipo = f.type;
            c.testo = f.type == db::FieldType::Text;
            c.size = f.size;
            c.contatore = f.autoIncrement;
            const db::FieldType daFile = m_rs.field(i).type;
            if (testuale(daFile) && testuale(f.type)) c.confronto = Campo::Confronto::Testi;
            else if (numerico(daFile) && numerico(f.type)) c.confronto = Campo::Confronto::Numeri;
        }
        if (c.nome.toUpper() == kStamp) m_stampIn = i;
        m_campi.push_back(c);
    }
    m_stamp = m_stampIn >= 0 && shape.fieldPosition(kStamp) >= 0;
    m_dest = m_db.openRecordset(m_tabella, db::RecordsetType::Table);
    if (!m_unione) return;
    const QString nome = RicavaIndiceTabella(m_tabella);
    if (m_tabella == QLatin1String("FORNIT")) return;  // every incoming firm is refused
    if (nome.isEmpty()) rifiuta(QStringLiteral("nessun indice per l'unione dei dati"));
    m_key = m_db.findIndex(m_tabella, nome);
    if (!m_key) rifiuta(QStringLiteral("indice ") + nome + QStringLiteral(" mancante"));
    m_dest.setIndex(nome);
    for (const db::IndexField& f : m_key->fields) {
        const int i = m_rs.fieldIndex(f.name);
        if (i < 0) rifiutaChiave({f.name}, "mancante", "mancanti");
        m_campiChiave.push_back(i);
        if (m_key->unique && !m_campi[size_t(i)].contatore) m_campiDovuti.push_back(i);
    }
    if (TestateLocali::righeDiTestata(m_tabella)) m_idKey = m_rs.fieldIndex("ID_KEY");
}

void Fusione::riga() {
    if (!m_unione) {
        m_dest.addNew();
        ++aggiunti;
        copia();
        return;
    }
    if (m_tabella == QLatin1String("FORNIT")) {
        ++scartati;
        return;
    }
    if (m_idKey >= 0) {
        QString perche = QStringLiteral("righe senza testata");
        const std::optional<QVariant> id =
            m_testate ? m_testate->idLocale(m_rs.value(m_idKey), perche) : std::nullopt;
        if (!id) rifiuta(perche);
        m_idLocale = *id;
    }
    controllaValoriChiave();
    QVariantList chiave;
    for (int i : m_campiChiave) chiave << comeScritto(m_rs.value(i), m_campi[size_t(i)]);
    switch (ControlloCollisione(m_db, m_tabella, m_dest, *m_key, chiave, m_codAge)) {
    case Collisione::Scartata: ++scartati; return;
    case Collisione::Nuova: m_dest.addNew(); ++aggiunti; break;
    case Collisione::Aperta: {
        m_dest.edit();
        ++aggiornati;
        if (m_stamp) {
            const QVariant stored = m_dest.value(kStamp), in = m_rs.value(m_stampIn);
            if (!stored.isNull() &&
                (in.isNull() || in.toDateTime() < stored.toDateTime())) {
                m_dest.cancelUpdate();
                return;
            }
        }
        break;
    }
    }
    copia();
}

// A stored value the merge would write again as it is: exact, of the same type.
bool uguale(const QVariant& stored, const QVariant& v) {
    return stored.typeId() == v.typeId() && stored == v;
}

// An edited row's field the copy would leave as stored, told from the texts' bytes and the
// plain numbers with no value made; false where it cannot be told so (then the copy decides).
bool Fusione::restaUguale(const Campo& c, int i) const {
    if (i == m_idKey) return false;
    if (c.confronto == Campo::Confronto::Testi) {
        const std::optional<QByteArrayView> in = m_rs.storedText(i);
        if (!in) return false;
        const std::optional<QByteArrayView> stored = m_dest.storedText(c.dest);
        if (!stored || *stored != *in) return false;
        // As written, a text of the stored table is cut and trimmed: it must stay whole.
        return !c.testo || in->isEmpty() ||
               (in->size() <= limiteTesto(c) && bordoSicuro(in->front()) &&
                bordoSicuro(in->back()));
    }
    if (c.confronto != Campo::Confronto::Numeri) return false;
    QVariant altro;
    const db::PlainValue in = m_rs.plainValue(i, altro);
    if (in.kind != db::PlainValue::Int && in.kind != db::PlainValue::Double) return false;
    const db::PlainValue stored = m_dest.plainValue(c.dest, altro);
    return stored.kind == in.kind && stored.number == in.number && entraNelCampo(in.number, c);
}

void Fusione::copia() {
    const bool modifica = m_dest.editMode() == db::EditMode::Edit;
    for (size_t i = 0; i < m_campi.size(); ++i) {
        const Campo& c = m_campi[i];
        if (c.scarto || c.dest < 0) continue;
        if (c.contatore && m_unione) continue;  // the archive numbers its own rows
        // Most rows of a merge come back as they are: most fields are told so from the bytes.
        if (modifica && restaUguale(c, int(i))) continue;
        QVariant v = m_rs.value(int(i));
        if (int(i) == m_idKey) v = m_idLocale;
        if (v.isNull()) continue;
        m_campoCorrente = &c;
        controllaIntero(v, c);
        v = comeScritto(v, c);
        // Most rows of a merge come back as they are: a field left alone is not rewritten.
        if (modifica && uguale(m_dest.value(c.dest), v)) continue;
        m_dest.setValue(c.dest, v);
    }
    m_campoCorrente = nullptr;
    m_dest.update();
}

void Fusione::esegui(ImportLog& log, const Avanzamento& av) {
    av.descrivi(QStringLiteral("Importazione Tabella ") + m_tabella + QStringLiteral(" in corso ...."));
    const int n = m_rs.recordCount();
    av.avanza(0, n + 1);
    log.write(QStringLiteral("\r\nTabella: ") + m_tabella + QStringLiteral("\r\n"));
    try {
        if (!m_db.hasTable(m_tabella))
            rifiuta(QStringLiteral("la tabella non esiste nell'archivio"));
        // The table's own name from the catalogue, never the file's text.
        if (!m_unione) {
            controllaChiave();
            controllaRighe();
            m_db.execute("DELETE * FROM [" + m_db.tableShape(m_tabella).name + "]",
                         db::ExecuteMode::FailOnError);
        }
        prepara();
        for (; !m_rs.eof(); m_rs.moveNext()) {
            ++m_riga;
            riga();
            av.avanza(m_riga, n + 1);
        }
        if (m_tabella == QLatin1String("CLIENTI")) common::AzzeraInattiviNulli(m_db);
    } catch (const ordivo::Error& e) {
        QString dove = QStringLiteral("Tabella ") + m_tabella;
        if (m_riga > 0) dove += QStringLiteral(", riga ") + QString::number(m_riga);
        if (m_campoCorrente) dove += QStringLiteral(", campo ") + m_campoCorrente->nome;
        throw db::Error(e.number(), dove + QStringLiteral(": ") + QString::fromUtf8(e.what()));
    }
    const auto conta = [&](const char* testo, int v) {
        log.write(QStringLiteral("\t") + QLatin1String(testo) + QString::number(v) + QStringLiteral("\r"));
    };
    conta("Record Importati: ", aggiunti + aggiornati);
    conta("Record Aggiunti: ", aggiunti);
    conta("Record Aggiornati: ", aggiornati);
    if (scartati != 0) conta("Record Scartati: ", scartati);
    log.write(QStringLiteral("\r\n"));
}

}  // namespace

QString RicavaIndiceTabella(const QString& tabella) {
    for (const Chiave& c : kChiavi)
        if (tabella == QLatin1String(c.tabella)) return QLatin1String(c.indice);
    return {};
}

Collisione ControlloCollisione(db::Database& db, const QString& tabella, db::Recordset& rsDest,
                               const db::Index& key, const QVariantList& chiave,
                               const QString& codAge) {
    if (tabella == QLatin1String("FORNIT")) return Collisione::Scartata;
    Q_ASSERT(int(key.fields.size()) == chiave.size());
    if (!rsDest.seek(QStringLiteral("="), chiave)) return Collisione::Nuova;
    if (codAge.isEmpty()) return Collisione::Aperta;
    const auto diverso = [&](const char* campo) {
        const QVariant v = rsDest.value(QLatin1String(campo));
        return !v.isNull() && v.toString() != codAge;
    };
    bool aperta = true;
    if (tabella == QLatin1String("NOTECLI")) {
        aperta = !diverso("AGENTE");
    } else if (tabella == QLatin1String("CLIDITT")) {
        aperta = !diverso("CODAGE");
    } else if (tabella == QLatin1String("CLIENTI") || tabella == QLatin1String("DESTINAZ")) {
        const QVariant cliente =
            rsDest.value(tabella == QLatin1String("CLIENTI") ? "CODICE" : "CODCLI");
        db::Recordset termini = db.openRecordset(
            QStringLiteral("SELECT CODAGE FROM CLIDITT WHERE CODCLI = ?"),
            db::RecordsetType::ForwardOnly, {cliente});
        aperta = false;
        for (; !termini.eof() && !aperta; termini.moveNext())
            aperta = termini.value(0).toString() == codAge && !termini.value(0).isNull();
    }
    return aperta ? Collisione::Aperta : Collisione::Scartata;
}

bool TestateLocali::righeDiTestata(const QString& tabella) {
    return tabella == QLatin1String("DETT_ORD") || tabella == QLatin1String("DETT_FAT");
}

TestateLocali::TestateLocali(db::Database& file, db::Database& archivio,
                             const QString& tabellaRighe)
    : m_file(file), m_archivio(archivio) {
    if (tabellaRighe == QLatin1String("DETT_ORD")) {
        m_testata = QStringLiteral("VENDITE");
        m_campi = {"CODCLI", "NUMORD", "DATA", "DITTA"};
    } else {
        m_testata = QStringLiteral("FATTURE");
        m_campi = {"CODCLI", "NUMFAT", "DATA", "CODDITTA"};
    }
}

void TestateLocali::leggiFile() {
    m_letto = true;
    if (!m_file.hasTable(m_testata)) return;
    db::Recordset rs = m_file.openRecordset(
        "SELECT ID_KEY, " + m_campi.join(", ") + " FROM " + m_testata,
        db::RecordsetType::ForwardOnly);
    for (; !rs.eof(); rs.moveNext()) {
        QVariantList chiave;
        for (int i = 1; i <= m_campi.size(); ++i) chiave << rs.value(i);
        m_chiaviFile.insert(rs.value(0).toLongLong(), chiave);
    }
}

std::optional<QVariant> TestateLocali::idLocale(const QVariant& idFile, QString& perche) {
    if (!m_letto) leggiFile();
    const qint64 id = idFile.toLongLong();
    if (const auto t = m_trovate.constFind(id); t != m_trovate.cend()) return *t;
    const auto chiave = m_chiaviFile.constFind(id);
    if (idFile.isNull() || chiave == m_chiaviFile.cend()) {
        perche = QStringLiteral("testata ") + m_testata + QStringLiteral(" ") + idFile.toString() +
                 QStringLiteral(" assente dal file");
        return std::nullopt;
    }
    QStringList condizioni;
    QVariantList valori;
    for (int i = 0; i < m_campi.size(); ++i) {
        if (chiave->at(i).isNull()) {
            condizioni << m_campi[i] + QStringLiteral(" IS NULL");
        } else {
            condizioni << m_campi[i] + QStringLiteral(" = ?");
            valori << chiave->at(i);
        }
    }
    db::Recordset rs = m_archivio.openRecordset(
        "SELECT ID_KEY FROM " + m_testata + " WHERE " + condizioni.join(" AND "),
        db::RecordsetType::ForwardOnly, valori);
    if (rs.eof()) {
        perche = QStringLiteral("testata ") + m_testata + QStringLiteral(" ") +
                 chiave->value(1).toString() + QStringLiteral(" del cliente ") +
                 chiave->value(0).toString() + QStringLiteral(" assente dall'archivio");
        return std::nullopt;
    }
    const QVariant locale = rs.value(0);
    m_trovate.insert(id, locale);
    return locale;
}

bool Importa(db::Database& db, const QString& tabella, db::Recordset& pRs, int pFlag,
             const QString& pCodAge, ImportLog& log, const Avanzamento& av, QString& errore,
             TestateLocali* testate) {
    if (pRs.eof()) return true;
    try {
        db::Transaction tx(db);
        Fusione f(db, tabella, pRs, pFlag, pCodAge, testate);
        f.esegui(log, av);
        tx.commit();
        return true;
    } catch (const ordivo::Error& e) {
        errore = kFallitaCorrotto + QStringLiteral("\r") + QString::fromUtf8(e.what());
        return false;
    }
}

}  // namespace ordivo::exchange
