// The contact-action button beside a text box: dials a number, opens a new mail message to an
// address or opens a web address, through the desktop.
#pragma once

#include "platform/ui/Forward.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <cstdint>

namespace ordivo::common {

class UcTxtAutoCall : public QWidget {
    Q_OBJECT
public:
    explicit UcTxtAutoCall(QWidget* parent = nullptr);

    // 0 telephone, 1 e-mail, 2 web address; any other value: no action.
    int Tipo_Dato() const { return m_tipo; }
    void setTipo_Dato(int tipo);
    // Kept for the hosts that set it; the mail-program search it asked for has no counterpart
    // on this desktop, so its button is never shown.
    bool AttivaRicercheOutlook() const { return m_ricercheOutlook; }
    void setAttivaRicercheOutlook(bool on);
    QColor BackColor() const { return m_backColor; }
    void setBackColor(const QColor& color);
    // Stored only: drawn nowhere and without effect (the host enables the control as a whole).
    QColor ForeColor() const { return m_foreColor; }
    void setForeColor(const QColor& color) { m_foreColor = color; }
    bool Enabled() const { return m_enabledValue; }
    void setEnabledValue(bool on) { m_enabledValue = on; }
    std::int16_t BackStyle() const { return m_backStyle; }
    void setBackStyle(std::int16_t style) { m_backStyle = style; }
    std::int16_t BorderStyle() const { return m_borderStyle; }
    void setBorderStyle(std::int16_t style) { m_borderStyle = style; }

    // Binds the text box and sits at its right edge, as tall as it.
    void AssociaTxt(QLineEdit* txt);

signals:
    // After the button's action; not when the box is unbound or blank.
    void Click();
    void DblClick();  // declared for hosts; never raised
    // The button's keys as they arrive: the legacy key code, Shift 1 / Ctrl 2 / Alt 4, and
    // the typed character.
    void KeyDown(int KeyCode, int Shift);
    void KeyPress(int KeyAscii);
    void KeyUp(int KeyCode, int Shift);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onPuls();
    void chiama(const QString& testo);
    void nuovoMessaggio(const QString& testo);
    void apriWeb(const QString& testo);
    void layoutButtons();

    QToolButton* m_puls = nullptr;
    QToolButton* m_pulsOL = nullptr;
    QPointer<QLineEdit> m_txt;
    int m_tipo = 0;
    bool m_ricercheOutlook = false;
    QColor m_backColor;
    QColor m_foreColor;
    bool m_enabledValue = false;
    std::int16_t m_backStyle = 0;
    std::int16_t m_borderStyle = 0;
};

// A control "UcAutoCall_<number>" of that kind bound to box, on parent (box's own parent when
// none); an e-mail one keeps the mail-program search asked.
UcTxtAutoCall* attachAutoCall(QLineEdit* box, int tipo, int number, QWidget* parent = nullptr);

}  // namespace ordivo::common
