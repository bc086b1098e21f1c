// The backup copy window: takes a copy of the archive (plain or zip) or restores one.
#pragma once

#include "maintenance/FCopyLogic.h"
#include "platform/ui/Forward.h"

#include <QDialog>

#include <optional>

namespace ordivo::maintenance {

class FCopy : public QDialog {
    Q_OBJECT

public:
    explicit FCopy(QWidget* parent = nullptr);

    // Copy mode on the database pListaFiles of pPathSource (or the server location it names):
    // true when at least one copy was taken while the window was open.
    static bool Salva(const QString& pPathSource, const QString& pListaFiles);
    // Restore mode into the data folder pPathDest: true when nothing was attempted or the last
    // attempt succeeded, false after a failed or stopped one.
    static bool Ripristina(const QString& pPathDest, const QString& pFileDest);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildOptions(QWidget* parent);
    void buildList(QWidget* parent);
    void ImpostaModalita(Modalita modo);
    void CaricaListaDocumenti(Modalita modo);
    void OptSc_Click(bool compressa);
    void Esegui();
    bool eseguiCopia(const CopyContext& ctx);
    std::optional<bool> eseguiRipristino(const CopyContext& ctx);
    CopyContext contesto();
    void MostraStato(const QString& text);
    void nascondiAvanzamento();
    void posizionaToggle();
    void PulsToggle_Click();

    Modalita m_modo = Modalita::Copia;
    QString m_cartella;  // source folder of a copy, data folder of a restore; no trailing "/"
    QString m_file;      // the database file's name, or the server archive's location
    bool m_result = false;

    QLabel* m_lblCartella = nullptr;
    QLineEdit* m_txtPath = nullptr;
    QRadioButton* m_optSc[2] = {};
    QFrame* m_opzioni = nullptr;
    QCheckBox* m_chkSpan = nullptr;
    QComboBox* m_cmbDim = nullptr;
    QLabel* m_lblLista = nullptr;
    QTreeWidget* m_lista = nullptr;
    QToolButton* m_toggle = nullptr;
    QProgressBar* m_pbar = nullptr;
    QLabel* m_perc = nullptr;
    QLabel* m_stato = nullptr;
};

}  // namespace ordivo::maintenance
