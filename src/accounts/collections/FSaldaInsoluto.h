// "Saldo Insoluti del Cliente": one due date settled with the collections listed against it.
#pragma once

#include "accounts/collections/FSaldaInsolutoLogic.h"

#include "platform/db/DataSource.h"
#include "platform/db/Forward.h"
#include "platform/ui/Forward.h"

#include <QDialog>

#include <array>
#include <functional>

namespace ordivo::ui { class BoundGrid; }

namespace ordivo::accounts {

class FSaldaInsoluto : public QDialog {
    Q_OBJECT
public:
    // Modal; returns when the window closes, or at once when the user declines the opening
    // question.
    static void Apri(db::Database& db, const QString& pIdPag, QWidget* parent = nullptr);

    FSaldaInsoluto(db::Database& db, ScadenzaInsoluta scadenza, QWidget* parent = nullptr);

public slots:
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void costruisci();
    void collegaGriglia();
    void caricaPagamenti();
    void AggiornaTotali();
    void mostraRiga();
    void Aggiungi();
    void Elimina();
    void Dettaglio();
    void onTipo(int indice);
    void salvaAltriDati();
    bool Chiudi();
    bool rigaCorrente();
    // The amount cell's text: the editor's while the amount is being typed.
    QString testoImporto(QObject* editore) const;
    // Runs a step, showing an engine error; false when it failed.
    bool esegui(const std::function<void()>& passo);

    db::Database& m_db;
    ScadenzaInsoluta m_s;
    db::DataSource m_pagamenti;
    db::DataSource m_tipi;
    bool m_occupato = false;    // the window moves the list itself
    bool m_modificato = false;  // collections added, changed or deleted since the opening
    bool m_inviando = false;

    QLabel* LImporto = nullptr;
    QLabel* LStato = nullptr;
    ui::BoundGrid* DBGRis = nullptr;
    QLabel* TotAss = nullptr;
    QLabel* Diff = nullptr;
    QComboBox* DBCombo2 = nullptr;
    QLineEdit* TxtAbb = nullptr;
    QPlainTextEdit* Note = nullptr;
    QPushButton* PulsAltreScad = nullptr;
    QLabel* LStamp = nullptr;
    std::array<QLabel*, 2> Label2{};
    std::array<QLabel*, 4> LVal{};
    std::array<QPushButton*, 2> Puls{};
    QPushButton* OkSalda = nullptr;
};

}  // namespace ordivo::accounts
