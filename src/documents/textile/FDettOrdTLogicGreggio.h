// Greige-fabric commitments: the twelve-line schedule of a commitment row, the metres the
// client's dispositions already drew, and the link of a disposition row to a commitment.
#pragma once

#include "platform/db/Forward.h"
#include "platform/db/Recordset.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>

namespace ordivo::documents::textile {

inline constexpr int kRigheImpegno = 12;

// The row's schedule in IMPGREG, created with only its key when it has none yet.
db::Recordset apriImpGreg(db::Database& main, qint32 idKey, double riga);

// The metres of the archive's dispositions drawing from the commitment document for the
// product and firm, as text; "0" when none.
QString RicavaDispOrdine(db::Database& main, qint32 idKey, const QString& codPro,
                         const QString& ditta);

// The metres boxes' total: empty boxes skipped, non-numbers 0.
double totaleMetri(const QStringList& metri);
QString testoMetri(double metri);
// The difference the window shows, when the disposed metres are known.
QString differenzaMetri(double totale, const QString& scaricati);

// The schedule as its boxes hold it.
struct LineeImpegno {
    std::array<QString, kRigheImpegno> metri, entro, cons;
};
// The first box whose date does not read: its line and whether it is a delivery date.
struct DataErrata {
    int linea = -1;
    bool consegna = false;
    bool presente() const { return linea >= 0; }
};
// "Ok": metres that are no numbers become "0" line by line, up to the first wrong date, which
// stops the check. The total is the lines' sum when all passed.
DataErrata controllaLinee(LineeImpegno& l, double& totale);
// The schedule's fields set from the boxes and saved.
void salvaImpGreg(db::Recordset& impegno, const LineeImpegno& l);
// The boxes from the stored schedule.
LineeImpegno lineeDa(const db::Recordset& impegno);
// The commitment row takes the scheduled metres, with no price or amounts; left in editing.
void applicaMetri(db::Recordset& row, double totale);

// The client's commitment rows for the product, article and firm, by number and date
// (fields ID_KEY, RIGA, DATADOC, NUMDOC).
db::Recordset impegniCliente(db::Database& main, const QString& codCli, const QString& codPro,
                             const QString& codAgente, const QString& ditta);
// The position of the commitment the row is linked to, else the first.
int posizioneImpegno(const db::Recordset& impegni, const QVariant& idKeyGreggio);
// The row linked to the commitment's current row, and saved.
void collegaGreggio(db::Recordset& row, const db::Recordset& impegno);

// Run inside the write-back: the schedules of rows the document no longer has go.
void eliminaSchedeOrfane(db::Database& main, qint32 idKey);

}  // namespace ordivo::documents::textile
