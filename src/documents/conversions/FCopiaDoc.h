// "Copia Documento": an order or offer copied for a client chosen by the user.
#pragma once

#include "documents/conversions/FCopiaDocLogic.h"

#include "platform/db/Forward.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Forward.h"

#include <QDialog>

namespace ordivo::documents {

// Modal window that keeps the state of one copy between opening and confirmation. Apri sets the
// document and its kind, PreparaCopia derives the proposals, and ok sends the final choices to the
// copy logic. Because instance() hands out a shared window, these members outlive a single opening
// and are reset at the next one.
class FCopiaDoc : public QDialog {
    Q_OBJECT
public:
    explicit FCopiaDoc(db::Database* database = nullptr, QWidget* parent = nullptr);
    static FCopiaDoc& instance();
    // True when a copy was made.
    bool Apri(qint32 IdDoc, const QString& pTipoDoc);

private:
    db::Database& db();
    void PreparaCopia();
    void scegliDitta(bool varie);
    void ok();
    QString codiceScelto(QComboBox* combo, const db::Recordset& rs, const char* campo) const;
    void mostraCodice(QComboBox* combo, db::Recordset& rs, const char* campo,
                      const QString& codice);

    // Not owned; null makes db() use the program's main database.
    db::Database* m_db = nullptr;
    qint32 m_idDoc = 0;
    QString m_tipo;
    bool m_risultato = false;
    QString m_sceltaDitta;
    documents::PreparazioneCopia m_prep;
    db::Recordset m_clienti;
    db::Recordset m_dittaLista;
    QComboBox* m_cmbCli = nullptr;
    QComboBox* m_cmbDit = nullptr;
    QRadioButton* m_optDitta[2] = {};
    QCheckBox* m_check1 = nullptr;
    QLineEdit* m_txtNum = nullptr;
    QLineEdit* m_txtData = nullptr;
};

}  // namespace ordivo::documents
