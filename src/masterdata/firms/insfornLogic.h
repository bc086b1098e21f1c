// The firm card's rules on data: the ordered list of firms and its searches, the proposed code,
// the checks before a firm is written, the stamps of a save and the card's print and map.
#pragma once

#include "platform/db/Recordset.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <utility>

namespace ordivo::db {
class Database;
}
namespace ordivo::ui {
class Prompter;
}

namespace ordivo::masterdata {

// Every firm in the card's order, the whole rows: firms are few, and the card edits the row
// it stands on in place.
class ElencoDitte {
public:
    explicit ElencoDitte(db::Database& db);

    // Reopens on FORNIT ordered by campoOrd (empty: "RAGSOC", given back), on the first firm.
    // Only a field of FORNIT is accepted (error 3265 otherwise).
    void Caricadati(QString& campoOrd);
    const QString& campoOrd() const { return m_campoOrd; }
    db::Recordset& riga() { return m_rs; }

    int conteggio() const;
    int posizione() const;  // from 0; -1 with no current firm
    bool haCorrente() const { return posizione() >= 0; }
    QString codiceCorrente() const;

    void primo();
    void ultimo();
    bool successivo();  // false (no move) at the end
    bool precedente();  // false (no move) at the beginning
    void vaiA(int posizione);
    bool trovaCodice(const QString& codice);  // false: no move
    // Reads the firms again and stands on codice, or on the first firm when it is gone.
    void ricarica(const QString& codice);

    enum class Esito { Trovato, ValoreVuoto, DataNonValida, NonTrovato };
    // Moves to a firm whose campo matches valore; shows its own messages.
    Esito Ricerca(const QString& campo, const QString& valore, bool indietro, bool esatta,
                  ui::Prompter& prompter);
    // The first firm whose order field is >= the letter (index 0 "A"); false: no move.
    bool Lettera(int indice);

private:
    db::Database& m_db;
    QString m_campoOrd = QStringLiteral("RAGSOC");
    db::Recordset m_rs;
};

// The FORNIT field named so, as declared; error 3265 when FORNIT has none (an order or a
// search field can never carry anything else into a statement).
QString CampoFornit(db::Database& db, const QString& campo);

// The zone descriptions (FORNIT.ZONA holds the description itself), in order.
QStringList ZoneDitte(db::Database& db);
// The agencies a firm's mandate may belong to, in code order: code and name.
QList<std::pair<QString, QString>> AgenzieDitte(db::Database& db);

// "Fornitori - ordinati per " and the label of the order field (empty for unlisted fields).
QString TitoloOrdinamentoDitte(const QString& campo);

// The code a new firm is offered: after the highest code, letters sorting above numbers filled
// to eight digits; "00000001" on an empty table; empty when the highest has no numeric tail and
// more than seven characters.
QString ProponiNuovoCodice(db::Database& db);

enum class CampoDitta { Nessuno, Codice, RagSoc, FidoBase, PIva };

// What the card's boxes hold when a firm is confirmed.
struct DatiDitta {
    QString cod, ragSoc, fidoBase, piva, provAge, provSub;
};
struct EsitoDitta {
    bool ok = true;
    CampoDitta fuoco = CampoDitta::Nessuno;
    QString provAge, provSub;  // what the commission boxes hold afterwards ("0" for no number)
};
// The checks in their order, stopping at the first failure; duplicate VAT numbers and names
// are questions. Writes nothing.
EsitoDitta ControllaDatiDitta(db::Database& db, const DatiDitta& dati, ui::Prompter& prompter);

// The stamps of every confirmed save on the pending row: the date and time, the agency shown
// (empty for none) and the inactive mark (0/1).
void TimbraDitta(db::Recordset& riga, const QString& codAgenzia, bool inattivo,
                 const QDateTime& adesso);
// The message of a refused save: the duplicate code, or the engine's own text.
QString MessaggioErroreDitta(int numero, const QString& descrizione);

// "SU" single shareholder, "SM" several.
QString ValoreSocioUnico(bool unico);
// The card print selects the firm by its code, so a homonym is not printed with it.
QString SelezioneSchedaDitta(const QString& codice);
// The web map search of town, address and town again, the query percent-encoded.
QUrl UrlMappaDitta(const QString& indirizzoServizio, const QString& indirizzo,
                   const QString& localita);

// The user scripts of the card: the ".vbs" files of the folder, as the file system lists them.
QStringList ScriptDitte(const QString& cartella);
// The three lines shown when a script fails while running.
QString MessaggioErroreScript(const QString& errore, const QString& erroreScript, int riga);

}  // namespace ordivo::masterdata
