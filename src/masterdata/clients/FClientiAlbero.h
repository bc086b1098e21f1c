// The card's side tree "Tabelle e utilità": the code tables the card uses, payment methods and
// the client cloning. Nodes whose windows do not exist yet stay disabled.
#pragma once

#include "platform/db/Forward.h"

#include <QTreeWidget>

#include <functional>

namespace ordivo::masterdata {

class FClientiAlbero : public QTreeWidget {
    Q_OBJECT
public:
    explicit FClientiAlbero(db::Database& db, QWidget* parent = nullptr);

    // The code of the client shown (empty with none).
    std::function<QString()> codiceCorrente;
    // A code table changed: the card's combos read their sources again.
    std::function<void()> tabelleCambiate;
    // A clone was written: the card reads its list again.
    std::function<void()> elencoCambiato;

    // Runs the node's action as a click on it does.
    void esegui(const QString& chiave);

private:
    void CaricaAlbero();
    void tabella(const QString& nome, std::int32_t colore, const QString& titolo, const QString& campo,
                 const QString& didascalia);
    void insegne();
    void clona();

    db::Database& m_db;
};

}  // namespace ordivo::masterdata
