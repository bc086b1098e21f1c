// The update wizard: introduction, connection to the update server, the two versions, the
// download with its progress, and the updater ready to start.
#pragma once

#include "maintenance/FDownloadLogic.h"
#include "platform/ui/Forward.h"

#include <QDialog>

#include <memory>

namespace ordivo::maintenance {

class FDownload : public QDialog {
    Q_OBJECT

public:
    explicit FDownload(QWidget* parent = nullptr);
    ~FDownload() override;

    // Shows the wizard modally; true when the updater was started and the program is to end.
    static bool Apri();

    // Escape and the close box count as "Chiudi".
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* paginaIntroduzione();
    QWidget* paginaVersioni();
    QWidget* paginaScarico();
    QPushButton* pulsante(int index, const QString& caption, QWidget* parent);
    VistaDownload vista();
    void ImpostaPasso(int passo);
    void Puls_Click(int index);
    void PulsEsci_Click();
    void LLink_Click();
    void mostraProgresso(qint64 ricevuti, qint64 totale);

    std::unique_ptr<SessioneDownload> m_sessione;
    bool m_avviato = false;
    bool m_chiudi = false;  // "Chiudi" confirmed during a transfer: close once it has stopped

    QLabel* m_tit = nullptr;
    QStackedWidget* m_pagine = nullptr;
    QLabel* m_stato = nullptr;
    QLabel* m_dato[2] = {};
    QProgressBar* m_bar = nullptr;
    QPushButton* m_puls[3] = {};
};

}  // namespace ordivo::maintenance
