// The contacts of a firm (or of a client) in a window of their own, with one default each.
#pragma once

#include "platform/db/Forward.h"
#include "platform/ui/Forward.h"

#include <QDialog>
#include <QList>

namespace ordivo::common { class UcTxtAutoCall; }

namespace ordivo::masterdata {

class PannelloContatti;

class FContattiDitta : public QDialog {
    Q_OBJECT
public:
    explicit FContattiDitta(db::Database* database = nullptr, QWidget* parent = nullptr);
    static FContattiDitta& instance();

    // tipo "D" a firm, anything else a client; an owner that does not exist shows nothing.
    void Apri(const QString& codice, const QString& tipo);

protected:
    void reject() override;

private:
    db::Database& db();
    void EditMode(bool attiva);
    void Toolbar1_ButtonClick(const QString& chiave);

    db::Database* m_db = nullptr;
    PannelloContatti* m_pannello = nullptr;
    QToolBar* m_toolbar = nullptr;
    QList<common::UcTxtAutoCall*> m_chiamate;
    bool m_inModifica = false;
};

}  // namespace ordivo::masterdata
