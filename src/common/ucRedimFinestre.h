// Moves and stretches the controls of a window in proportion when the window is resized; for
// windows placed by position rather than by a Qt layout.
#pragma once

#include <QPointer>
#include <QSize>
#include <QWidget>

namespace ordivo::common {

class ucRedimFinestre : public QWidget {
    Q_OBJECT

public:
    explicit ucRedimFinestre(QWidget* parent);

    bool Attivo() const { return m_attivo; }
    // True hooks the host window and takes its current size as the base; false unhooks it.
    void setAttivo(bool attivo);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void riscala(float fx, float fy);
    void scalaFigli(QWidget* container, float fx, float fy, const QString& windowName);

    bool m_attivo = false;
    QPointer<QWidget> m_frm;
    QSize m_last;
};

}  // namespace ordivo::common
