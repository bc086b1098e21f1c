// The fax window: callers fill a batch of prepared documents, the user checks the recipients,
// chooses sender, cover page and schedule, and hands the batch to the fax service.
#pragma once

#include "sending/FFaxingXPLogic.h"
#include "platform/ui/Forward.h"

#include <QDialog>

#include <array>

namespace ordivo::ui { class Prompter; }

namespace ordivo::sending {

class FFaxingXP : public QDialog {
    Q_OBJECT
public:
    FFaxingXP();
    static FFaxingXP& instance();

    // True when the installation names a fax service; otherwise the user is told. No window
    // is made for the answer.
    static bool TestInstallazione(ui::Prompter& prompter);
    void Inizializza(int NmFax);
    void Aggiungi(const QString& Descr, const QString& NmFax, const QString& NmFile);
    // Checks every row and shows the window modally; returns when it is closed.
    void Mostra();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* paginaOpzioni();
    QWidget* paginaElenco();
    void CaricaDatiMittente();
    void mostraRiga(int riga);
    void aggiornaRiga(int riga);
    void modificaRiga(int casella);
    void onMittDef();
    void onFrontespizio();
    void onPathFrontespizio();
    void onPianificazione();
    void TrasmettiFax();
    void ChiudiGestioneFax();
    OpzioniFax opzioni() const;

    FaxBatch m_batch;
    QTabWidget* SSTab = nullptr;
    std::array<QLineEdit*, 6> TxtDati{};
    QPlainTextEdit* m_indirizzo = nullptr;  // TxtDati(1) holds two lines
    QCheckBox* ChkMittDef = nullptr;
    QCheckBox* chkFSpz = nullptr;
    QLineEdit* TxtFspz = nullptr;
    QPushButton* PulsPath = nullptr;
    QComboBox* cmbDataInvio = nullptr;
    QLineEdit* TxtOraInv = nullptr;
    QTreeWidget* LVwFax = nullptr;
    std::array<QLineEdit*, 2> TxtDest{};
    QFrame* m_attesa = nullptr;
    QLabel* LContFax = nullptr;
    std::array<QPushButton*, 2> Puls{};
};

}  // namespace ordivo::sending
