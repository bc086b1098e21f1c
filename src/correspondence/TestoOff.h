// "Gestione testi": one correspondence text of a client, firm or agent edited as rich text, on
// the correspondence list's own row.
#pragma once

#include "common/CorrespondenceHooks.h"
#include "documents/linetools/FSELPRODLogic.h"

#include "platform/db/Forward.h"
#include "platform/ui/Forward.h"

#include <QDialog>

#include <functional>

namespace ordivo::correspondence {

class TestoOff : public QDialog {
    Q_OBJECT

public:
    static TestoOff& instance();
    explicit TestoOff(QWidget* parent = nullptr);

    // Edits TESTO of Data1's current row; the text is written back however the window closes.
    void Apri(db::Recordset& Data1, const common::CorrespondenceOwner& owner);

    // The product picker; tests put a scripted one here.
    using RichiestaArticoliFn =
        std::function<documents::picker::Risultato(const documents::picker::PickerContext&)>;
    static inline RichiestaArticoliFn RichiestaArticoli;

protected:
    void done(int result) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPushButton* pulsante(const char* nome, const QString& testo, const QString& suggerimento,
                          bool toggle = false);
    void creaMenu();
    void attivazione();
    void selezioneCambiata();
    void carattere(int quale, bool acceso);
    void allinea(Qt::Alignment allineamento);
    void Char_Click();
    void Copia_Click();
    void Taglia_Click();
    void Incolla_Click();
    void Cli_Click();
    void Prod_Click();
    void Importa_Click();
    void File_Click();
    void Stampa_Click();
    void margineCambiato(bool sinistro);
    bool margineLasciato(bool sinistro);
    double larghezzaMm() const;
    void salva();
    QString titolo() const;

    db::Recordset* m_data = nullptr;
    common::CorrespondenceOwner m_owner;
    QString m_parola;
    QTextEdit* m_rtf = nullptr;
    QPushButton* m_bold = nullptr;
    QPushButton* m_cors = nullptr;
    QPushButton* m_sott = nullptr;
    QPushButton* m_al[3] = {};
    QPushButton* m_cli = nullptr;
    QLineEdit* m_text1 = nullptr;
    QLineEdit* m_text2 = nullptr;
    QLineEdit* m_sin = nullptr;
    QLineEdit* m_des = nullptr;
    QAction* m_inscli = nullptr;
    bool m_aggiorna = false;  // the window itself is setting the toggles and boxes
    bool m_salvato = false;
};

}  // namespace ordivo::correspondence
