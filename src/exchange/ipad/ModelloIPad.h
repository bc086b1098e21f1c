// The iPad app's tables and the field map onto them, read from the one list both files are built
// from; and the two files built from it: the app's empty data file and the map's database.
#pragma once

#include <QList>
#include <QString>

namespace ordivo::exchange::ipad {

struct ColonnaModello {
    QString nome;   // the app's column
    QString tipo;   // its SQLite type
    QString campo;  // the archive's field, or "***"; empty in a table of the file alone
};

struct TabellaModello {
    QString principale;  // the archive's table; empty for a table of the file alone
    QString ipad;
    QList<ColonnaModello> colonne;
};

// The list's tables in order. A line that does not read throws ordivo::Error naming it.
QList<TabellaModello> LeggiModelloIPad(const QString& testo);
QList<TabellaModello> LeggiFileModelloIPad(const QString& file);

// The app's data file with every table empty, as the app opens it: no table of ours in it.
void CreaArchivioVuotoIPad(const QList<TabellaModello>& modello, const QString& file);
// The field map's database: table STRUTTURA, one row per mapped column in column order.
void CreaStrutturaIPad(const QList<TabellaModello>& modello, const QString& file);

inline constexpr const char* kNomeTemplate = "brivel.sqlite";
inline constexpr const char* kNomeStruttura = "IPADSTRUCT";

}  // namespace ordivo::exchange::ipad
