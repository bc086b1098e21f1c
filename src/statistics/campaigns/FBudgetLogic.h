// Sales campaigns and their objectives without the window: how an objective's kind packs its
// criteria and measure, the page labels and positions the window moves by, the range boxes, and
// the writes, each that must stand together in one transaction.
#pragma once

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QDate>
#include <QList>
#include <QString>

#include <array>
#include <functional>

namespace ordivo::statistics {

// Criteria by control index: product, line, firm, agent, client, category, zone.
inline constexpr int kCriteri = 7;
// Criteria 0-4 have a code box; 5 and 6 are found by their own name.
inline constexpr int kCriteriConCodice = 5;
inline constexpr int kMisuraImporto = 128;
inline constexpr int kMisuraQuantita = 256;
inline constexpr int kMisuraPeso = 512;

inline constexpr int BitCriterio(int i) { return 1 << i; }
// The ORDIVO field of criterion i.
QString CampoCriterio(int i);
// The measure option (0 amount, 1 quantity, 2 weight) of a kind: weight when neither amount nor
// quantity is set.
int MisuraDaTipo(int tipo);

// What the objective card holds when it is confirmed.
struct SchedaObiettivo {
    std::array<bool, kCriteri> spunta{};
    // The code box (0-4) or the combo's text (5, 6).
    std::array<QString, kCriteri> codice;
    // The description combo's text.
    std::array<QString, kCriteri> descrizione;
    int misura = 0;
    QString valore;
    QString conv;
    QString unMis;
    QString note;
    // The firm of the product the code lookup found.
    QString dittaProdotto;
};

// The fields the confirm writes.
struct ValoriObiettivo {
    int tipo = kMisuraImporto;
    // CODPROD .. ZONA in criterion order; DITTA already holds the product's firm.
    std::array<QString, kCriteri> codici;
    double valore = 0;
    double conv = 1;
    QString unMis;
    QString note;
};

// A ticked criterion without a description is dropped; a value that is not a number counts as 0;
// a product objective carries its product's firm.
ValoriObiettivo ValoriDaScheda(const SchedaObiettivo& scheda);

// The conversion box as it is left: not a number, or 0, becomes "1".
QString ConvCorretto(const QString& testo);

// Check boxes of the criteria and the boxes beside them.
struct StatoCriteri {
    std::array<bool, kCriteri> spunta{};
    std::array<bool, kCriteri> spuntaAbilitata{};
    // The code box and description combo.
    std::array<bool, kCriteri> campiAbilitati{};
    // Criteria whose code and description were emptied.
    std::array<bool, kCriteri> svuotato{};
};
StatoCriteri StatoIniziale();
// Criterion i was ticked or cleared (spunta[i] already holds the new state): a product fixes its
// line and firm, a client its category and zone; a cleared criterion loses its code.
void RegolaCriterio(StatoCriteri& stato, int i);
// The boxes an objective of that kind shows, each tick running its rule in index order.
StatoCriteri CriteriDaTipo(int tipo);

// Number labels in pages of five: the captions and the lit label, -1 for none.
struct EtichettePagina {
    std::array<QString, 5> testo;
    int accesa = -1;
};
EtichettePagina Etichette(int posizione, int numObiettivi);
// Where the list stands after deleting the objective at that position.
int PosizioneDopoEliminazione(int posizione, int numObiettivi);
// Paging back (0) or forward (1) by five.
int PosizionePagina(int posizione, int numObiettivi, int verso);
// The grid column's criterion whose description the tooltip shows, -1 for none.
int CriterioDiColonna(int colonna);

// The range boxes after the one of that index changed: a number from 1 to the count, start not
// above end.
void CorreggiIntervallo(QString& da, QString& a, int indice, int numObiettivi);

// What deleting the range from..to does.
struct PianoIntervallo {
    bool rifiutato = false;    // the range covers every objective
    int da = 0;                // 0-based first position deleted
    int quanti = 0;
    int posizioneFinale = 0;   // 0-based
    QString fineIntervallo;    // what the end box shows afterwards
};
PianoIntervallo Intervallo(const QString& da, const QString& a, int numObiettivi);

// The texts the window shows.
extern const char* const kMsgCodiceEsistente;
extern const char* const kMsgErroreImmissione;
extern const char* const kMsgEliminaCampagna;
extern const char* const kMsgUnicoObiettivo;
extern const char* const kMsgEliminaObiettivo;
extern const char* const kMsgTuttiObiettivi;
QString DomandaIntervallo(int quanti);

struct Campagna {
    QString codice;
    QString descrizione;
    QDate dal;
    QDate al;
    QString modo = QStringLiteral("O");
    QString note;
};

QString SqlCampagne();
// The objectives of one campaign (one ? parameter) in their stable order.
QString SqlObiettivi();

// Saves a campaign: a new one (codicePrecedente empty) with its first objective, a changed one
// with its objectives carried to a new code. A code that another campaign has raises 3022.
void SalvaCampagna(db::Database& db, const Campagna& campagna, const QString& codicePrecedente);
// Deletes a campaign with its objectives.
void EliminaCampagna(db::Database& db, const QString& codice);
// Adds the first objective of a campaign that has none; true when it added one.
bool AssicuraPrimoObiettivo(db::Database& db, const QString& codice);
// Adds an objective of amount and no criterion; returns its number in the stable order.
int AggiungiObiettivo(db::Database& db, const QString& codice);
void EliminaObiettivo(db::Database& db, int idObiettivo);
void ConfermaObiettivo(db::Database& db, int idObiettivo, const ValoriObiettivo& valori);
// Deletes the objectives named, one step each told to passo.
void EliminaObiettivi(db::Database& db, const QList<int>& idObiettivi,
                      const std::function<void(int)>& passo = {});

// The list a criterion's description combo offers, in the order it is shown.
QString SqlListaCriterio(int i);
// The table's list field and bound column of criterion i.
QString CampoListaCriterio(int i);
QString CampoCodiceCriterio(int i);

// A code found in its criterion's table by the table's index.
struct VoceCriterio {
    bool trovata = false;
    QString descrizione;
    QString ditta;  // the product's firm
};
VoceCriterio CercaCodice(db::Database& db, int i, const QString& codice);

// An objective as the split reads it (nulls read as empty texts and 0).
struct ObiettivoSviluppo {
    int tipo = kMisuraImporto;
    QString agente, unMis, linea, ditta, codprod, categoria, zona, cliente;
    double valore = 0;
    double conv = 1;
};
ObiettivoSviluppo LeggiObiettivoSviluppo(const db::Recordset& obiettivo);

// The split per client (0) or per product (1).
inline constexpr int kSviluppoCliente = 0;
inline constexpr int kSviluppoProdotto = 1;
// The kind of the new objectives: the member criterion replaces those it fixes.
int TipoSviluppo(int indice, int tipo);
// The member statement, from the zone and category or the line and firm criteria only; the
// values it needs are added to parametri.
QString SqlMembriSviluppo(int indice, const ObiettivoSviluppo& o, QVariantList& parametri);
struct MembroSviluppo {
    QString codice;
    QString ditta;  // the product's firm
};
QList<MembroSviluppo> MembriSviluppo(db::Database& db, int indice, const ObiettivoSviluppo& o);
QString MsgNessunMembro(int indice);
QString DomandaSviluppo(int membri);
// Value and factor as the split carries them: fixed point, four decimals.
double QuattroDecimali(double valore);
// Creates one objective per member in one transaction, each step told to passo; returns the
// number of the last one created in the campaign's stable order.
int CreaObiettiviSviluppo(db::Database& db, const QString& campagna, int indice,
                          const ObiettivoSviluppo& o, const QList<MembroSviluppo>& membri,
                          const std::function<void(int)>& passo = {});

// The sentence that describes an objective, its names found by the code tables' indexes.
QString FraseObiettivo(db::Database& db, const ObiettivoSviluppo& o);

// The statement that writes the counted document rows of one objective into OVD_ANALISI (in the
// file named by destinazione, the same database when empty): orders for MODO "O", invoices
// otherwise, the campaign's days both included, each row's own header for the agent.
QString SqlAnalisiObiettivo(const Campagna& campagna, const ObiettivoSviluppo& o, int nmob,
                            const QString& destinazione, QVariantList& parametri);

// The analysis of a campaign's objectives into the user's scratch database: OVD_DESCR emptied
// and written with each objective's sentence, and with tipoAnalisi 1 OVD_ANALISI emptied and
// written with the rows each counts. numeri are the objectives' numbers (position + 1).
void AnalisiCampagna(db::Database& main, db::Database& scratch, const Campagna& campagna,
                     const QList<ObiettivoSviluppo>& obiettivi, const QList<int>& numeri,
                     int tipoAnalisi, const std::function<void(int)>& passo = {});

}  // namespace ordivo::statistics
