// Commissions on collections: the print's selection and formulas for the chosen options, and
// the final marking of the printed sub-agent commissions; no widgets here.
#pragma once

#include "accounts/commissions/ImpostazioneStampa.h"

#include <QDate>
#include <QList>
#include <QString>

namespace ordivo::db {
class Database;
}

namespace ordivo::accounts {

// The window's choices as they stand when "Stampa" is pressed.
struct SceltaProvvInc {
    int tipoScad = 0;       // 0 collections made, 1 instalments falling due, 2 settled invoices
    QDate da, a;
    bool pagAntic = true;   // option 1 only: instalments already paid too
    int cmbProv = 0;        // 0 "Tutte", 1 "Pagate", 2 "Non pagate"
    QString valuta;
    bool ditta = false;
    QString codDitta;
    bool tutti = false;     // all sub-agents; otherwise codAgente
    QString codAgente;
    bool chAge = false;
    bool checkDef = false;
    bool checkRis = false;
};

inline const QString kVociCmbProv[3] = {QStringLiteral("Tutte"), QStringLiteral("Pagate"),
                                        QStringLiteral("Non pagate")};
inline const QString kMsgDataNonCorretta = QStringLiteral("Data non corretta !");
inline const QString kDomandaDefinitiva =
    QStringLiteral("Rendere definitiva la stampa e considerare saldate le provvigioni?");
QString MessaggioNonAutorizzato();
struct VoceElenco;
// The sub-agents by name; only the one of the login for a restricted user.
QList<VoceElenco> ElencoAgentiProvv(db::Database& db, bool limitato, const QString& codAgente);
// The currencies of the amounts (VALUTE of kind "F").
QStringList ElencoValuteProvv(db::Database& db);

// The period label of the option.
QString DescrizionePeriodo(int tipoScad);

// The record selection over PAGAM.
QString SelezioneProvvigioni(const SceltaProvvInc& s);
// The whole print: report, selection, formulas and title.
ImpostazioneStampa StampaProvvigioniIncassate(db::Database& db, const SceltaProvvInc& s);
// Marks PAGPROVSUB "S" on exactly the due dates the print selected, in one statement; the
// number of rows marked.
int MarcaProvvigioniSaldate(db::Database& db, const SceltaProvvInc& s);

}  // namespace ordivo::accounts
