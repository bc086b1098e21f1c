// The collection list by period: its record selection and period line.
#pragma once

#include <QDate>
#include <QString>

namespace ordivo::accounts {

inline constexpr char kPeriodoNonCorretto[] = "Data non corretta !";
inline constexpr char kTitoloElencoIncassi[] = "Stampa lista incassi";

// Both ends included; an empty firm lists every firm.
QString SelezioneElencoIncassi(const QDate& dal, const QDate& al, const QString& ditta = {});
// The period as a formula text literal.
QString PeriodoElencoIncassi(const QDate& dal, const QDate& al);

}  // namespace ordivo::accounts
