// The custom fields of a document: field 1 in the host's header, the other active ones in a
// list of names and values edited in place, each checked against the other documents.
#pragma once

#include "platform/db/Forward.h"
#include "platform/ui/Forward.h"

#include <QString>
#include <QWidget>

#include <array>

namespace ordivo::documents {

class ucCampiPers : public QWidget {
    Q_OBJECT
public:
    explicit ucCampiPers(QWidget* parent = nullptr);

    QString Filtro;                  // a further condition on the documents searched
    bool NuovoInserimento = false;   // the document is not stored yet

    // table is the document's header table; mask character i "1" lists CAMPO_LIBERO_i.
    // pLbl and pTxt show field 1 in the host's header (both or neither).
    void Inizializza(db::Database* database, const QString& table, const QString& pStr,
                     QLabel* pLbl, QLineEdit* pTxt);
    // Shows the record's values; false when it stands on no row.
    bool Caricadati(const db::Recordset* pRsDoc);
    // Writes the values into the record, which the host has in edit and updates afterwards.
    bool SalvaDati(db::Recordset* pRsDoc);
    // Id 0 the header field, else the list row from 1. True when the value may stay.
    bool ValidaDato(int Id, const QString& Dato, bool MostraMessaggi);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void onValoreCambiato(int row, int column);

    db::Database* m_db = nullptr;
    QString m_table;
    QLabel* m_lbl = nullptr;
    QLineEdit* m_txt = nullptr;
    QLineEdit* m_txtCollegato = nullptr;  // the header box already watched
    QTableWidget* Lvw = nullptr;
    std::array<QString, 11> m_opzioni;
    QVariant m_idKey;
    bool m_controllando = false;
};

}  // namespace ordivo::documents
