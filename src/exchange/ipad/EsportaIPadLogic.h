// The script writer of the iPad export: which rows of the archive go into an agent's data file,
// as lines of the script, in four steps called in order.
#pragma once

#include "exchange/ipad/StrutturaIPad.h"

#include "platform/db/Forward.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

namespace ordivo::exchange::ipad {

// What the window's controls chose.
struct SceltaIPad {
    QString codAge;             // the chosen agent
    bool Check1 = false;        // every client, relation and order, not the agent's alone
    bool Check2 = false;        // products, firms and orders of the selected firms alone
    QStringList selezionate;    // the selected entries of List1 ("COD - RAGSOC"), in list order
    int Combo1 = 0;             // the chosen age entry, -1 none
    QDateTime adesso;           // the moment the limit of orders counts back from
};

// The days back each entry of Combo1 reaches; 180 for none.
int GiorniOrdini(int Combo1);
// The firm codes of the entries: the part before the first " - ".
QStringList DitteSelezionate(const QStringList& voci);

// The script's lines as the steps write them; saved as Windows-1252 text, CR LF lines.
class ScriptIPad {
public:
    void aggiungi(const QString& riga) { m_righe.append(riga); }
    const QStringList& righe() const { return m_righe; }
    void salva(const QString& file) const;  // throws ordivo::Error when it cannot be written
private:
    QStringList m_righe;
};

// Every step reads the archive only; tick runs between rows so the window keeps repainting.
// A map row that does not fit throws ordivo::Error naming it.
class EsportaIPad {
public:
    EsportaIPad(db::Database& db, const StrutturaIPad& struttura, const SceltaIPad& scelta,
                ScriptIPad& script, std::function<void()> tick = {});

    void EsportaTabelleBase();
    void EsportaClienti();
    void EsportaProdottiMandanti();
    void EsportaOrdini();

private:
    void tabellaIntera(const QString& tabella, const QString& ordine);
    void scriviGruppi(const QString& tabella, const QString& sql, const QVariantList& parametri,
                      const QString& campoCliente);
    QString campi(const QString& tabella, const QStringList& extra) const;
    bool dittaScelta(const QString& codice) const;
    void avanza();

    db::Database& m_db;
    const StrutturaIPad& m_struttura;
    const SceltaIPad& m_scelta;
    ScriptIPad& m_script;
    std::function<void()> m_tick;
    QStringList m_clienti;            // the client list of the clients step
    QStringList m_ditteSelezionate;   // DitteSelezionate, upper-cased
    int m_righe = 0;
};

}  // namespace ordivo::exchange::ipad
