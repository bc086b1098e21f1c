// "Dettaglio Risoluzione": one collection with the due dates it settles; its data corrected,
// taken off one or all of them, or printed.
#pragma once

#include "accounts/collections/FRisolPagLogic.h"

#include "platform/db/DataSource.h"
#include "platform/db/Forward.h"
#include "platform/ui/Forward.h"

#include <QDialog>

#include <array>

namespace ordivo::ui { class BoundGrid; }

namespace ordivo::accounts {

class FRisolPag : public QDialog {
    Q_OBJECT
public:
    // Modal; returns when the window closes, or at once when the collection cannot be shown.
    static void Apri(db::Database& db, int pIdRis, QWidget* parent = nullptr);

    FRisolPag(db::Database& db, Risoluzione risoluzione, QWidget* parent = nullptr);

private:
    void costruisci();
    void riempi();
    void caricaCollegamenti();
    void SommaImporti();
    bool SalvaRisoluzione();
    bool confermaEliminazione(const QString& domanda);
    void EliminaTutto();
    void EliminaScadenza();
    void Stampa();
    void Chiudi();
    // Runs a step, showing an engine error; false when it failed.
    bool esegui(const std::function<void()>& passo);

    db::Database& m_db;
    Risoluzione m_r;
    TotaliRisoluzione m_totali;
    db::DataSource m_collegamenti;
    db::DataSource m_tipi;

    QLineEdit* TxtData = nullptr;
    QCheckBox* ChkContanti = nullptr;
    QLineEdit* TxtBanca = nullptr;
    QComboBox* DbCmbRis = nullptr;
    QLineEdit* TxtAss = nullptr;
    QPlainTextEdit* TxtNote = nullptr;
    QLabel* LStamp = nullptr;
    ui::BoundGrid* DbgScad = nullptr;
    QLabel* LValuta = nullptr;
    QLineEdit* TxtAbb = nullptr;
    QLineEdit* TxtImp = nullptr;
    QLineEdit* TxtTot = nullptr;
    std::array<QPushButton*, 4> Puls{};
};

}  // namespace ordivo::accounts
