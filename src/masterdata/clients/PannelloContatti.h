// The contacts of one owner: a read-only grid and the boxes of the current contact. The client
// card's tab and the FContattiDitta window put their own buttons around it.
#pragma once

#include "platform/db/DataSource.h"
#include "platform/db/Forward.h"
#include "platform/ui/Forward.h"

#include <QList>
#include <QWidget>

namespace ordivo::ui { class BoundGrid; }

namespace ordivo::masterdata {

class PannelloContatti : public QWidget {
    Q_OBJECT
public:
    // primoIndice/passo: the box numbers as the host names them (FILIALE first).
    PannelloContatti(db::Database& db, int primoIndice, int passo, QWidget* parent = nullptr);

    void Carica(const QString& codice, const QString& tipo);
    const QString& codice() const { return m_codice; }
    const QString& tipo() const { return m_tipo; }
    db::DataSource& fonte() { return m_fonte; }
    db::Recordset& contatti() { return m_fonte.recordset(); }
    bool haCorrente() const;
    // The current contact into the boxes (a row being added shows what it holds).
    void mostra();
    // The boxes into the row being added or edited.
    void scrivi();
    void impostaModifica(bool attiva);
    bool inModifica() const { return m_inModifica; }
    // Reads the list again and stands on the row last written, else on the last one.
    void rileggi(bool suUltimoScritto);
    QLineEdit* casella(int campo) const { return m_caselle.value(campo); }
    QList<QLineEdit*> caselle() const { return m_caselle; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    db::Database& m_db;
    db::DataSource m_fonte;
    ui::BoundGrid* m_griglia = nullptr;
    QList<QLineEdit*> m_caselle;
    QCheckBox* m_predefinito = nullptr;
    QString m_codice, m_tipo;
    bool m_inModifica = false;
};

}  // namespace ordivo::masterdata
