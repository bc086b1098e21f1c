// The window that applies archive-correction files: numbered statements or a script.
#pragma once

#include "maintenance/FrmQueryLogic.h"

#include "platform/script/ScriptControl.h"
#include "platform/ui/Forward.h"

#include <QDialog>
#include <QListWidget>

namespace ordivo::maintenance {

// The script page's status list, which scripts fill with Frm.LstStato.AddItem.
class StatusList : public QListWidget {
    Q_OBJECT

public:
    using QListWidget::QListWidget;
    Q_INVOKABLE void AddItem(const QString& item) { addItem(item); }
};

class FrmQuery : public QDialog {
    Q_OBJECT

public:
    explicit FrmQuery(QWidget* parent = nullptr);

    // The warning to copy the archives first, then the window, modally.
    static void Apri();

private:
    void costruisci();
    void ImpostaPagina(TipoFile tipo);
    bool CaricaLista(const QString& NmFile);
    void PulsSfoglia_Click();
    void PulsEsegui_Click();
    void mostraVoce(int i);

    QStackedWidget* SSTab = nullptr;
    QLineEdit* TxtFile = nullptr;
    QLabel* LblNumero = nullptr;
    QLabel* LblData = nullptr;
    QLabel* LblTitolo = nullptr;
    QTreeWidget* LstVw = nullptr;
    QPlainTextEdit* TxtDescr = nullptr;
    StatusList* LstStato = nullptr;
    QPushButton* PulsEsegui = nullptr;
    script::ScriptControl WSC;
    TipoFile TipoFile_ = TipoFile::Nessuno;
    QList<VoceCorrezione> m_voci;
};

}  // namespace ordivo::maintenance
