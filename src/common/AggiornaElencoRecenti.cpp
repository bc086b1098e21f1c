// The per-user lists of the most recently used values.
#include "common/AggiornaElencoRecenti.h"

#include "platform/settings/UserStore.h"
#include "platform/vb/Error.h"

#include <QStringList>

namespace ordivo::common {
namespace {

constexpr int kMaxEntries = 5;

QString positionKey(int i) { return QStringLiteral("Pos%1").arg(i); }

// Entries in key order, as many as exist from Pos0 on.
QStringList readEntries(const settings::UserStore& store, const QString& listName) {
    QStringList entries;
    const QString missing = QStringLiteral("\x01");  // no stored text holds it
    for (int i = 0; i < kMaxEntries; ++i) {
        const QString value = store.value(listName, positionKey(i), missing);
        if (value == missing) break;
        entries << value;
    }
    return entries;
}

}  // namespace

void AggiornaElencoRecenti(settings::UserStore& store, const QString& listName,
                           const QString& value) {
    try {
        const QStringList before = readEntries(store, listName);
        store.save(listName, positionKey(0), value);
        if (before.isEmpty()) return;
        qsizetype p = before.indexOf(value);
        if (p < 0) p = before.size();
        for (int i = 1; i < kMaxEntries && i <= p; ++i)
            store.save(listName, positionKey(i), before.value(i - 1));
    } catch (const ordivo::Error&) {
        // An unwritable store only loses the list.
    }
}

void AggiornaElencoRecenti(const QString& listName, const QString& value) {
    settings::UserStore store = settings::UserStore::forCurrentUser();
    AggiornaElencoRecenti(store, listName, value);
}

}  // namespace ordivo::common
