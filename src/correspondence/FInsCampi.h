// The field palette beside a letter template open in its editor: a client field chosen here
// goes to the clipboard as its placeholder, ready to be pasted into the template.
#pragma once

#include "common/ChiudiFinestraPerTitolo.h"
#include "platform/ui/Forward.h"

#include <QDialog>

namespace ordivo::correspondence {

class FInsCampi : public QDialog {
    Q_OBJECT

public:
    static FInsCampi& instance();
    explicit FInsCampi(QWidget* parent = nullptr);

    // Opens the palette for the template nome of cartella, tipo "T" text or "R" RTF, until it
    // is closed. A missing RTF template is made first; a vb::Error of that copy leaves the
    // palette unshown.
    void Apri(const QString& cartella, const QString& nome, const QString& tipo);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void cmbCampi_Click(int indice);
    void PulsEnd_Click();

    QComboBox* m_cmbCampi = nullptr;
    QLabel* m_stato = nullptr;
    QString m_nome;  // loses its extension at the first field, as the editor's title is sought
    QString m_tipo;
    common::HandleFinestra m_editor = common::kNessunaFinestra;
    bool m_cercato = false;
};

}  // namespace ordivo::correspondence
