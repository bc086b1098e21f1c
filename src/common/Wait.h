// The progress window shown while a long archive operation must not be interrupted.
#pragma once

#include "platform/ui/Forward.h"

#include <QWidget>

namespace ordivo::common {

class Wait : public QWidget {
    Q_OBJECT
public:
    Wait();
    ~Wait() override;

    // The shared instance, made on first use.
    static Wait& instance();

    // Shows the window modeless with "Build: " + pVers and an empty bar of maximum pMax.
    void Inizializza(const QString& pVers, long pMax);
    // Shows the window for other long work: didascalia instead of the archive-update texts, no
    // build line.
    void Mostra(const QString& didascalia, long pMax);
    void setDescrizione(const QString& text);
    void setValore(long value);

    // Work the user may stop shows "Interrompi", the window modal meanwhile; once pressed,
    // interrotta() stays true until the window is shown again.
    void MostraInterrompi(bool mostra);
    bool interrotta() const { return m_interrotta; }

private:
    QLabel* Label1 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* LVers = nullptr;
    QLabel* LDescr = nullptr;
    QProgressBar* PrgBar = nullptr;
    QPushButton* PulsInterrompi = nullptr;
    bool m_interrotta = false;
    QString m_vers;
    long m_max = 0;
};

}  // namespace ordivo::common
