// "Gestione testi": the rich text of a mailing template, with the client-card field
// placeholders at hand.
#pragma once

#include "platform/ui/Forward.h"

#include <QDialog>

namespace ordivo::common { class SuperRTF; }

namespace ordivo::correspondence {

class Editor2 : public QDialog {
    Q_OBJECT

public:
    static Editor2& instance();
    explicit Editor2(QWidget* parent = nullptr);

    // True after "OK", text then holding the editor's RTF; false (text unchanged) otherwise.
    bool Apri(QString& text);

private:
    void Combo1_Click();
    void InserisciSegnaposto();
    void SRTF_RichiestaStampa();

    common::SuperRTF* m_srtf = nullptr;
    QComboBox* m_combo1 = nullptr;
    bool m_confermato = false;
    QString m_risultato;
    QString m_ultimoSegnaposto;
};

}  // namespace ordivo::correspondence
