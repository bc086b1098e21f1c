// Transfer profiles: named table selections kept in PROFTRASF and DETTPROF, and the checks of
// the transfer button.
#pragma once

#include "platform/db/Forward.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace ordivo::exchange {

struct Profilo {
    int id = 0;
    QString descr;
};

// The profiles in the table's stored order.
std::vector<Profilo> CaricaProfili(db::Database& db);
// A new profile named with the first 30 characters of nome; its IDPROF.
int NuovoProfilo(db::Database& db, const QString& nome);
// The profile and its tables, together.
void EliminaProfilo(db::Database& db, int id);
// The profile's options and its tables replaced by the ones given, together.
void ImpostaProfilo(db::Database& db, int id, int flagOpz, const QStringList& tabelle);
// FLAGOPZ of a choice: 1 when the format is not the transfer file, plus 2 when merging.
int FlagOpz(int formato, int optImp);

struct ProfiloLetto {
    QStringList tabelle;  // those of the archive's tables the profile names, in its order
    int flagOpz = 0;
};
// None when the profile row is gone.
std::optional<ProfiloLetto> LeggiProfilo(db::Database& db, int id,
                                         const QStringList& tabelleArchivio);

struct ControlliTrasferimento {
    int tipo = 0;
    int selezionate = 0;
    int statoPeriodo = 2;  // IntData's Stato
    bool testo = false;    // OptFmt(1) chosen
    bool separatore = false;  // "Con carattere separatore" chosen
    QString carattere;     // TxtChSep
};
// The message that stops an export before its file dialog; none when it may go on.
std::optional<QString> ControllaEsportazione(const ControlliTrasferimento& c);

}  // namespace ordivo::exchange
