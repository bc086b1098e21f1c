// The master-data merge of a received package: the exchanged tables with their keys, and the one
// merge of a group's tables by key, adding missing rows and overwriting or keeping found ones.
#pragma once

#include "exchange/agents/InAgentiLogicIntegrazione.h"

#include "platform/db/Forward.h"

#include <QChar>
#include <QString>
#include <QVariantList>

#include <array>
#include <functional>

namespace ordivo::exchange {

// A row of the table list: table, group letter ("A", "C", "P", "D", "T") and key spec.
struct RigaTabelleScambio {
    QString tabella;
    QString gruppo;
    QString chiave;  // "C,CODCLI#N,NUM": type letter and field per entry, entries joined by "#"
};

inline constexpr int kRigheTabelleScambio = 50;
using ElencoTabelleScambio = std::array<RigaTabelleScambio, kRigheTabelleScambio>;

// Empties the list and writes the exchanged tables in their merge order.
void PreparaElencoTabelle(ElencoTabelleScambio& TabelleScambio);
// The list as PreparaElencoTabelle writes it, made once.
const ElencoTabelleScambio& TabelleScambio();

inline constexpr int kMaxCampiChiave = 4;

struct CampoChiave {
    QChar tipo;  // "C" text, "N" number, "D" date
    QString nome;
};

struct CampiChiave {
    std::array<CampoChiave, kMaxCampiChiave> campi;
    qint16 conta = 0;
};

// The key spec of the row read into its entries; more than four entries is error 9.
CampiChiave ScomponiChiave(const RigaTabelleScambio& riga);

// The search condition of a received row in Jet SQL, valori holding its key fields' values,
// entry 1 first; empty when the row cannot be searched (a one-field text key left empty).
QString CostruisciCondizioneChiave(const CampiChiave& chiave, qint16 conta,
                                   const QVariantList& valori);

// Merges every table of the group from the received package into the main archive, in list
// order. soloNuovi: found rows stay as they are. A main row whose change stamp is later than
// the received one is kept. A refused row leaves as db::Error naming table, key and field; the
// caller's transaction takes the rows written before it back. stato is told each table and,
// on a large one, how far it is.
void UnisciTabelle(const QString& gruppo, const ElencoTabelleScambio& TabelleScambio,
                   db::Database& DbRicevuto, db::Database& DbPrincipale, bool soloNuovi,
                   const std::function<void(const QString&)>& stato = {});

// The integration step of a group's box.
PassoIntegrazione passoUnisciTabelle(const QString& gruppo);

}  // namespace ordivo::exchange
