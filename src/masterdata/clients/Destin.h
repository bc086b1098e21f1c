// The destinations of one client in a window of their own, opened by the stock movements.
#pragma once

#include "platform/db/Forward.h"

#include <QDialog>

namespace ordivo::masterdata {

class GrigliaDestinazioni;

class Destin : public QDialog {
    Q_OBJECT
public:
    explicit Destin(db::Database* database = nullptr, QWidget* parent = nullptr);
    static Destin& instance();

    // Shows the client's destinations modally; a code no client has shows nothing.
    void Apri(const QString& CodCli);

private:
    db::Database& db();

    db::Database* m_db = nullptr;
    GrigliaDestinazioni* m_griglia = nullptr;
};

}  // namespace ordivo::masterdata
