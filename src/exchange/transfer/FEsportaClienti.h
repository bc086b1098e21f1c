// "Esportazione clienti": the clients a client search chose, with their related rows, written
// into a transfer file step by step; modal.
#pragma once

#include "platform/db/Forward.h"
#include "platform/ui/Forward.h"

#include <QDialog>

namespace ordivo::exchange {

class FEsportaClienti : public QDialog {
    Q_OBJECT
public:
    // Works on the main archive and the user's scratch database unless others are given.
    explicit FEsportaClienti(db::Database* database = nullptr, const QString& stampe = {},
                             QWidget* parent = nullptr);
    static FEsportaClienti& instance();
    // pNote becomes the file's notes.
    static void Apri(const QString& pNote);

private:
    db::Database& db();
    void Form_Load();
    void itemChanged(QTreeWidgetItem* item);
    void EsportaClientiFiltrati();

    db::Database* m_db = nullptr;
    QString m_stampe;
    QString m_noteEsportazione;
    QTreeWidget* m_lvwTask = nullptr;
    QPushButton* m_puls[2] = {};
};

}  // namespace ordivo::exchange
