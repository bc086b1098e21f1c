// Named column views of list grids, kept per user under each grid's layout key, and the fixed
// columns a window imposes on them.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace ordivo::settings { class UserStore; }

namespace ordivo::common {

inline constexpr char kVisualizzazionePredefinita[] = "(- Predefinito -)";
inline constexpr char kMsgRimuoviPredefinita[] =
    "Impossibile rimuovere la visualizzazione predefinita.";

enum class FixedColumn { None, Shown, Hidden };

// "*3|" fixes column 3 as shown, "*3X" as hidden; shown wins when both are there.
FixedColumn ColonnaFissa(const QString& pFissi, int column);

// The stored layout fitted to columns: empty or short is completed with "1", longer is cut.
QString CompletaLayout(const QString& stored, int columns);

// Which columns a view shows, fixed columns first; any character but "1" hides its column.
QList<bool> ColonneVisibili(const QString& layout, const QString& pFissi, int columns);

// An empty view name means the default view.
QString NomeVisualizzazione(const QString& view);

QString LeggiLayout(const settings::UserStore& store, const QString& key, const QString& view);
void SalvaLayout(settings::UserStore& store, const QString& key, const QString& view,
                 const QString& layout);
// View names under key, in stored order; the default view is created empty when missing.
QStringList ElencoVisualizzazioni(settings::UserStore& store, const QString& key);

// The message refusing a new view, or empty when the name may be stored (anew).
QString VerificaNuovaVisualizzazione(const settings::UserStore& store, const QString& key,
                                     const QString& view);
// The message refusing the removal, or empty after removing the view.
QString RimuoviVisualizzazione(settings::UserStore& store, const QString& key,
                               const QString& view);

QString MsgLayoutImpostato(const QString& view);

// One "1" or "0" per column.
QString LayoutDa(const QList<bool>& shown);

}  // namespace ordivo::common
