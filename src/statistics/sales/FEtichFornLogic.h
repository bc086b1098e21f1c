// Firm labels: which firms, how many copies, one set per contact, written as label rows of the
// scratch CONFIG.
#pragma once

#include "platform/db/Forward.h"

#include <QString>

#include <utility>

namespace ordivo::statistics {

struct SceltaEtichForn {
    QString campo = QStringLiteral("RAGSOC");  // the FORNIT field the range reads
    QString da;
    QString a;
    QString copie = QStringLiteral("1");
    bool contatti = false;     // "Specifica contatti"
    bool predefiniti = false;  // "Solo predefiniti"
};

// The bounds after one of them changed: the lower never above the upper, by character codes.
std::pair<QString, QString> LimitiOrdinati(const QString& da, const QString& a, bool cambiatoDa);

// The copies per label: a whole number, halves to even; a text that is no number counts as 1.
int CopieEtichette(const QString& testo);

// The firms (and their contacts) in label order; with both bounds empty every firm.
QString QueryEtichForn(const SceltaEtichForn& s);

// Empties CONFIG of fileStampe and writes one row per label, in one transaction.
void PreparaDatiEtichette(db::Database& main, const QString& fileStampe, const SceltaEtichForn& s);

}  // namespace ordivo::statistics
