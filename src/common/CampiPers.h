// The free fields CAMPO_LIBERO_1 to CAMPO_LIBERO_10 of the document header tables: the caption,
// the in-use flag and the duplicate option each carries as field properties.
#pragma once

#include "platform/db/Forward.h"

#include <QString>

#include <array>

namespace ordivo::common {

// Settings of one of CAMPO_LIBERO_1 to CAMPO_LIBERO_10 (properties NOME, ATTIVO, OPZIONI).
struct CampoPers {
    QString NOME = QStringLiteral("?");
    bool ATTIVO = false;
    QString OPZIONI = QStringLiteral(" ");  // "1" warn on a duplicate, "2" refuse it
    bool presente = true;  // false when the table lacks the field
    bool conNome = false;  // the NOME property is there, not the initial "?"
};
using CampiPers = std::array<CampoPers, 10>;

QString campoLibero(int n);  // "CAMPO_LIBERO_n", n from 1

// The settings of a header table; a property never written reads as its initial value, a field
// the table lacks reads as not in use.
CampiPers leggiCampiPers(db::Database& db, const QString& table);

}  // namespace ordivo::common
