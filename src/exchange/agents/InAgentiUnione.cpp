// One merge for every exchanged table, driven by its key spec. Rows are looked up with their key
// values bound (on the key's index where the table has one), never by a criterion over the
// whole table, so a code with an apostrophe, a Null or a date with its time finds itself.
#include "exchange/agents/InAgentiUnione.h"

#include "common/AggiornaStatoOrdine.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/JetLiteral.h"
#include "platform/db/Recordset.h"
#include "platform/db/TableDef.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Variant.h"

#include <QDateTime>
#include <QStringList>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace ordivo::exchange {

namespace {

struct VoceElenco {
    const char* tabella;
    const char* gruppo;
    const char* chiave;
};

constexpr VoceElenco kElenco[] = {
    {"CAUSMAG", "T", "C,COD"},
    {"CAMPAGNE", "T", "N,IDCAMPAGNA"},
    {"CATEG", "T", "C,CATEGORIA"},
    {"CAUSALI", "T", "C,COD"},
    {"CLASSIPROV", "T", "C,DITTA#C,TIPO#C,CODICE"},
    {"CLIDITT", "C", "C,CODCLI#C,CODDIT"},
    {"CLIENTI", "C", "C,CODICE"},
    {"COLORI", "T", "C,IDCOLORE"},
    {"CONTATTI_DITTE", "C", "C,COD_DITTA#C,TIPO"},
    {"DESTINAZ", "C", "C,CODCLI#N,NUM"},
    {"ESITI", "T", "C,DESCR"},
    {"FORNIT", "D", "C,COD"},
    {"INSEGNE", "T", "C,DESCR"},
    {"LINEE", "P", "C,LINEA"},
    {"LISTINI", "P", "C,ID_INTERNO"},
    {"LISTINI_DETT", "P", "C,ID_INTERNO#C,FORNITORE#C,CODICE"},
    {"MODPAGAM", "T", "C,COD"},
    {"NOTECLI", "A", "C,CODCLI#D,DATA#C,AGENTE"},
    {"PIANIFICAZIONI", "A", "C,COD"},
    {"POSIZIONI", "T", "C,DESCR"},
    {"PRODCOL", "P", "C,IDPROD#C,IDCOLORE"},
    {"PRODINT", "P", "C,CODCLI#C,CODPRO"},
    {"PRODOTTI", "P", "C,CODICE#C,FORNITORE"},
    {"REGOLE", "C", "C,COD_DITTA#C,COD_CLIENTE#C,COD_LINEA#C,COD_PRODOTTO"},
    {"STAGIONI", "T", "C,DESCR"},
    {"STORCLI", "C", "C,CODCLI#C,DITTA#C,CODPRO"},
    {"STATI", "T", "C,DESCR"},
    {"TAGLIE", "T", "C,IDTAGLIA"},
    {"TIPI_PRODOTTO", "T", "C,COD"},
    {"TIPISCA", "T", "C,DESCR"},
    {"TIPOINT", "T", "C,COD"},
    {"TIPRISOL", "T", "C,COD"},
    {"VALUTE", "T", "C,VALUTA"},
    {"ZONE", "T", "C,DESCR"},
    {"RILPREZZI", "T", "C,CODCLI#C,CODDITTA#C,CODPROD"},
};

// How often a large table tells how far it is.
constexpr int kRigheTraAvanzamenti = 1000;

// Counters the main archive gives itself: never taken from the package.
bool contatore(const db::Field& f)
{
    return f.type == db::FieldType::Long && f.name.startsWith(QLatin1String("ID"),
                                                               Qt::CaseInsensitive);
}

// The change stamp a table's rows are compared by; purchase history has only its date.
QString campoStamp(const QString& tabella)
{
    return tabella.compare(QLatin1String("STORCLI"), Qt::CaseInsensitive) == 0
               ? QStringLiteral("DATA")
               : QStringLiteral("LASTUPDATE");
}

// Whether the main row stays: its stamp later than the received one, neither Null.
bool principalePiuRecente(const QVariant& principale, const QVariant& ricevuto)
{
    if (principale.isNull() || ricevuto.isNull()) return false;
    return principale.toDateTime() > ricevuto.toDateTime();
}

// The same value, Null and type included: an unchanged field is not written again.
bool uguali(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull()) return a.isNull() && b.isNull();
    return a.typeId() == b.typeId() && a == b;
}

// Whether the key's values make no condition, told without writing it: a single text key
// holding the empty text, or no entry of a type a condition is written for.
bool senzaCondizione(const CampiChiave& chiave, qint16 conta, const QVariantList& valori)
{
    if (conta == 1 && chiave.campi[0].tipo == QLatin1Char('C') && !valori.isEmpty() &&
        !valori[0].isNull() && valori[0].toString().isEmpty())
        return true;
    for (int e = 0; e < conta && e < valori.size(); ++e)
        if (QStringView(u"CND").contains(chiave.campi[size_t(e)].tipo)) return false;
    return true;
}

// The merge of one table of the list.
class UnioneTabella {
public:
    UnioneTabella(db::Database& ricevuto, db::Database& principale, const QString& tabella,
                  const CampiChiave& chiave, bool soloNuovi)
        : m_ricevuto(ricevuto), m_principale(principale), m_tabella(tabella), m_chiave(chiave),
          m_soloNuovi(soloNuovi)
    {
    }

    void esegui(const std::function<void(const QString&)>& stato);

private:
    struct Campo {
        int ricevuto;
        int principale;  // in the table recordset
        int trovata;     // in the keyed select, -1 until it is first opened
        QString nome;
    };

    void prepara(const db::Recordset& sorgente);
    void scegliIndice();
    void riga(const db::Recordset& sorgente);
    // The main row of the key, current in the recordset returned; nullptr when none.
    db::Recordset* trova(const QVariantList& valori);
    // The received fields from primo on into the row being added or edited; chiave: the row's
    // key values, for the message of a refusal.
    void scrivi(const db::Recordset& sorgente, db::Recordset& dest, const QVariantList& chiave,
                size_t primo = 0);
    void aggiorna(const db::Recordset& sorgente, db::Recordset& dest, const QVariantList& chiave);
    int posizione(const Campo& c, const db::Recordset& dest) const
    {
        return &dest == &m_trovata ? c.trovata : c.principale;
    }
    bool uguale(const db::Recordset& sorgente, const Campo& c, const db::Recordset& dest) const;
    [[noreturn]] void rifiuta(const ordivo::Error& e, const QVariantList& chiave,
                              const QString& campo) const;

    db::Database& m_ricevuto;
    db::Database& m_principale;
    QString m_tabella;
    CampiChiave m_chiave;
    bool m_soloNuovi;

    db::Recordset m_tavola;            // the main table, for seeks and new rows
    db::Recordset m_trovata;           // the row a keyed select found
    bool m_trovataLetta = false;       // its field positions are known
    std::vector<int> m_chiaveRicevuta; // key fields in the received row, entry order
    std::vector<int> m_ordineIndice;   // entries in the order of the index's fields
    bool m_indice = false;
    std::vector<Campo> m_campi;
    int m_stampRicevuto = -1;
    int m_stampPrincipale = -1;
    QString m_campoCorrente;  // the field being prepared, for the message
};

void UnioneTabella::prepara(const db::Recordset& sorgente)
{
    m_tavola = m_principale.openRecordset(m_tabella, db::RecordsetType::Table);
    for (int i = 0; i < m_chiave.conta; ++i) {
        const QString& nome = m_chiave.campi[size_t(i)].nome;
        m_campoCorrente = nome;
        m_chiaveRicevuta.push_back(sorgente.fieldIndex(nome));
        if (m_chiaveRicevuta.back() < 0) sorgente.field(nome);  // 3265
    }
    const QString stamp = campoStamp(m_tabella);
    for (int i = 0; i < sorgente.fieldCount(); ++i) {
        const db::Field& f = sorgente.field(i);
        if (f.name.compare(stamp, Qt::CaseInsensitive) == 0) m_stampRicevuto = i;
        if (contatore(f)) continue;
        const int dest = m_tavola.fieldIndex(f.name);
        if (dest < 0) {
            m_campoCorrente = f.name;
            throw db::Error(db::err::ItemNotFound,
                            QStringLiteral("Elemento non trovato in questo insieme."));
        }
        m_campi.push_back({i, dest, -1, f.name});
    }
    m_campoCorrente.clear();
    m_stampPrincipale = m_tavola.fieldIndex(stamp);
    if (m_stampRicevuto < 0) m_stampPrincipale = -1;
    scegliIndice();
}

// An index whose leading fields are the key's, any order: the key is sought on it.
void UnioneTabella::scegliIndice()
{
    const int n = m_chiave.conta;
    const db::TableDef forma = m_principale.tableShape(m_tabella);
    for (const db::Index& ix : forma.indexes) {
        if (int(ix.fields.size()) < n) continue;
        std::vector<int> ordine;
        for (int k = 0; k < n; ++k) {
            for (int e = 0; e < n; ++e)
                if (ix.fields[size_t(k)].name.compare(m_chiave.campi[size_t(e)].nome,
                                                      Qt::CaseInsensitive) == 0)
                    ordine.push_back(e);
            if (int(ordine.size()) != k + 1) break;
        }
        if (int(ordine.size()) != n) continue;
        m_tavola.setIndex(ix.name);
        m_ordineIndice = std::move(ordine);
        m_indice = true;
        return;
    }
}

db::Recordset* UnioneTabella::trova(const QVariantList& valori)
{
    const bool nullo = std::any_of(valori.begin(), valori.end(),
                                   [](const QVariant& v) { return v.isNull(); });
    if (m_indice && !nullo) {
        QVariantList chiavi;
        for (int e : m_ordineIndice) chiavi << valori[e];
        return m_tavola.seek(QStringLiteral("="), chiavi) ? &m_tavola : nullptr;
    }
    // A Null text key meets the empty text too, as the legacy search looked for it.
    QStringList condizioni;
    QVariantList parametri;
    for (int e = 0; e < m_chiave.conta; ++e) {
        const CampoChiave& c = m_chiave.campi[size_t(e)];
        const QString campo = QLatin1Char('[') + c.nome + QLatin1Char(']');
        if (!valori[e].isNull()) {
            condizioni << campo + QStringLiteral(" = ?");
            parametri << valori[e];
        } else if (c.tipo == QLatin1Char('C')) {
            condizioni << QStringLiteral("(%1 IS NULL OR %1 = '')").arg(campo);
        } else {
            condizioni << campo + QStringLiteral(" IS NULL");
        }
    }
    m_trovata = m_principale.openRecordset(QStringLiteral("SELECT * FROM [") + m_tabella +
                                               QStringLiteral("] WHERE ") +
                                               condizioni.join(QStringLiteral(" AND ")),
                                           db::RecordsetType::Dynaset, parametri);
    if (!m_trovataLetta) {
        for (Campo& c : m_campi) c.trovata = m_trovata.fieldIndex(c.nome);
        m_trovataLetta = true;
    }
    return m_trovata.eof() ? nullptr : &m_trovata;
}

// uguali() of the two sides' values, told from what the rows hold where it can be: most
// fields of a known row come back as they are.
bool UnioneTabella::uguale(const db::Recordset& sorgente, const Campo& c,
                           const db::Recordset& dest) const
{
    const int d = posizione(c, dest);
    if (const std::optional<bool> stesso = sorgente.sameValue(c.ricevuto, dest, d))
        return *stesso;
    return uguali(sorgente.value(c.ricevuto), dest.value(d));
}

void UnioneTabella::scrivi(const db::Recordset& sorgente, db::Recordset& dest,
                           const QVariantList& chiave, size_t primo)
{
    const bool nuova = dest.editMode() == db::EditMode::Add;
    for (size_t i = primo; i < m_campi.size(); ++i) {
        const Campo& c = m_campi[i];
        if (!nuova && uguale(sorgente, c, dest)) continue;
        try {
            dest.setValue(posizione(c, dest), sorgente.value(c.ricevuto));
        } catch (const ordivo::Error& e) {
            rifiuta(e, chiave, c.nome);
        }
    }
    try {
        dest.update();
    } catch (const ordivo::Error& e) {
        rifiuta(e, chiave, {});
    }
}

// A found row takes the received values; one that holds them all already is not written.
void UnioneTabella::aggiorna(const db::Recordset& sorgente, db::Recordset& dest,
                             const QVariantList& chiave)
{
    size_t primo = 0;
    for (; primo < m_campi.size(); ++primo) {
        if (!uguale(sorgente, m_campi[primo], dest)) break;
    }
    if (primo == m_campi.size()) return;
    dest.edit();
    scrivi(sorgente, dest, chiave, primo);
}

void UnioneTabella::riga(const db::Recordset& sorgente)
{
    QVariantList valori;
    for (int c : m_chiaveRicevuta) valori << sorgente.value(c);
    if (valori.back().isNull() || senzaCondizione(m_chiave, m_chiave.conta, valori)) return;
    db::Recordset* trovata = trova(valori);
    if (!trovata) {
        m_tavola.addNew();
        scrivi(sorgente, m_tavola, valori);
        return;
    }
    if (m_soloNuovi) return;
    if (m_stampPrincipale >= 0 && principalePiuRecente(trovata->value(m_stampPrincipale),
                                                       sorgente.value(m_stampRicevuto)))
        return;
    aggiorna(sorgente, *trovata, valori);
}

void UnioneTabella::rifiuta(const ordivo::Error& e, const QVariantList& valori,
                            const QString& campo) const
{
    const QString chiave = CostruisciCondizioneChiave(m_chiave, m_chiave.conta, valori).trimmed();
    QString dove = QStringLiteral("Tabella ") + m_tabella;
    if (!chiave.isEmpty()) dove += QStringLiteral(", chiave ") + chiave;
    if (!campo.isEmpty()) dove += QStringLiteral(", campo ") + campo;
    throw db::Error(e.number(), dove + QStringLiteral(": ") + QString::fromUtf8(e.what()));
}

void UnioneTabella::esegui(const std::function<void(const QString&)>& stato)
{
    // A package of an older archive may lack a table added since: nothing of it to merge.
    if (!m_ricevuto.hasTable(m_tabella)) return;
    db::Recordset sorgente;
    try {
        sorgente = m_ricevuto.openRecordset(QStringLiteral("select * from [") + m_tabella +
                                                QStringLiteral("];"),
                                            db::RecordsetType::ForwardOnly);
        prepara(sorgente);
    } catch (const ordivo::Error& e) {
        rifiuta(e, {}, m_campoCorrente);
    }
    const auto avanza = [&](int righe) {
        if (stato)
            stato(QStringLiteral("Integrazione %1 in corso: %2 righe").arg(m_tabella).arg(righe));
    };
    avanza(0);
    int righe = 0;
    for (; !sorgente.eof(); sorgente.moveNext()) {
        riga(sorgente);
        if (++righe % kRigheTraAvanzamenti == 0) avanza(righe);
    }
}

}  // namespace

void PreparaElencoTabelle(ElencoTabelleScambio& TabelleScambio)
{
    TabelleScambio.fill({});
    size_t i = 0;
    for (const VoceElenco& v : kElenco)
        TabelleScambio[i++] = {QLatin1String(v.tabella), QLatin1String(v.gruppo),
                               QLatin1String(v.chiave)};
}

const ElencoTabelleScambio& TabelleScambio()
{
    static const ElencoTabelleScambio elenco = [] {
        ElencoTabelleScambio e;
        PreparaElencoTabelle(e);
        return e;
    }();
    return elenco;
}

CampiChiave ScomponiChiave(const RigaTabelleScambio& riga)
{
    CampiChiave k;
    const QString& spec = riga.chiave;
    if (spec.isEmpty()) return k;
    k.conta = 1;
    k.campi[0].tipo = spec.at(0);
    QString nome;
    for (qsizetype i = 1; i < spec.size(); ++i) {
        const QChar c = spec.at(i);
        if (c == QLatin1Char(',')) continue;
        if (c != QLatin1Char('#')) {
            nome += c;
            continue;
        }
        if (!nome.isEmpty()) k.campi[size_t(k.conta - 1)].nome = std::exchange(nome, {});
        if (k.conta == kMaxCampiChiave) throw vb::Error(vb::err::SubscriptOutOfRange);
        ++k.conta;
        if (++i < spec.size()) k.campi[size_t(k.conta - 1)].tipo = spec.at(i);
    }
    if (!nome.isEmpty()) k.campi[size_t(k.conta - 1)].nome = nome;
    return k;
}

QString CostruisciCondizioneChiave(const CampiChiave& chiave, qint16 conta,
                                   const QVariantList& valori)
{
    if (senzaCondizione(chiave, conta, valori)) return {};
    QString condizione;
    for (int e = 0; e < conta && e < valori.size(); ++e) {
        const CampoChiave& c = chiave.campi[size_t(e)];
        const QVariant& v = valori[e];
        if (e > 0) condizione += QStringLiteral("AND ");
        if (c.tipo == QLatin1Char('C')) {
            if (v.isNull()) condizione += c.nome + QStringLiteral("=''");
            else condizione += c.nome + QLatin1Char('=') + db::jetText(v.toString()) + u' ';
        } else if (c.tipo == QLatin1Char('N')) {
            const vb::Variant n = vb::Variant::fromQVariant(v);
            if (vb::IsNumeric(n)) condizione += c.nome + QLatin1Char('=') + vb::Str(n) + u' ';
            else condizione += c.nome + QStringLiteral("= 0");
        } else if (c.tipo == QLatin1Char('D')) {
            // The legacy text had no form for a Null date; the search looks for a Null.
            if (v.isNull()) condizione += c.nome + QStringLiteral(" IS NULL ");
            else condizione += c.nome + QLatin1Char('=') + db::jetDate(v.toDateTime().date()) + u' ';
        }
    }
    return condizione;
}

void UnisciTabelle(const QString& gruppo, const ElencoTabelleScambio& TabelleScambio,
                   db::Database& DbRicevuto, db::Database& DbPrincipale, bool soloNuovi,
                   const std::function<void(const QString&)>& stato)
{
    for (const RigaTabelleScambio& riga : TabelleScambio) {
        if (riga.tabella.isEmpty() || riga.gruppo != gruppo) continue;
        UnioneTabella(DbRicevuto, DbPrincipale, riga.tabella, ScomponiChiave(riga), soloNuovi)
            .esegui(stato);
        if (riga.tabella == QLatin1String("CLIENTI")) common::AzzeraInattiviNulli(DbPrincipale);
    }
}

PassoIntegrazione passoUnisciTabelle(const QString& gruppo)
{
    return [gruppo](db::Database& ricevuto, db::Database& principale,
                    const OpzioniRicezione& opzioni, const Progresso&) {
        UnisciTabelle(gruppo, TabelleScambio(), ricevuto, principale, opzioni.soloNuovi,
                      opzioni.stato);
    };
}

}  // namespace ordivo::exchange
