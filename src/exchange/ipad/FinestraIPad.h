// What both iPad windows share: the user name kept under [ipad] nome, the agent list whose pick
// chooses the agent, the field map, a run's status and progress, and the guard that keeps the
// buttons and the close box off while a run works.
#pragma once

#include "exchange/ipad/iPadExportLogic.h"
#include "platform/ui/Forward.h"

#include <QDialog>

#include <functional>

namespace ordivo::ui { class Prompter; }

namespace ordivo::exchange::ipad {

class FinestraIPad : public QDialog {
    Q_OBJECT
protected:
    // The shared controls are made here; each window places them in its own layout.
    FinestraIPad(const QString& nome, const QString& titolo, const QString& esegui, int portaFtp,
                 QWidget* parent);
    ~FinestraIPad() override;

    // The user name, the agents, the map; the run's button enabled.
    void caricaComuni();
    // False after the box that tells why a run cannot start (no agent, no map).
    bool prontaPerCorsa(ui::Prompter& prompter) const;
    QString codAgeScelto() const;
    AvanzamentoIPad avanzamento();
    // The run with the buttons off and the close box refused; the window closes when it
    // answers true.
    void eseguiCorsa(const std::function<bool()>& corsa);
    void closeEvent(QCloseEvent* event) override;

    int m_portaFtp = 0;
    StrutturaIPad m_struttura;
    QLineEdit* m_nomeUt = nullptr;
    QComboBox* m_dbCombo1 = nullptr;
    QPushButton* m_btEsegui = nullptr;
    QPushButton* m_btChiudi = nullptr;
    QLabel* m_status = nullptr;
    QProgressBar* m_progressBar1 = nullptr;

private:
    void occupato(bool inCorso);

    bool m_inCorso = false;
    QList<AgenteIPad> m_agenti;
    int m_agente = 0;  // the current row of the agent list
    QString m_erroreStruttura;
};

// The widget with its object name, as the windows' controls are known.
template <class T>
T* chiamato(T* w, const char* nome) {
    w->setObjectName(QLatin1String(nome));
    return w;
}

}  // namespace ordivo::exchange::ipad
