// The general settings dialog "Parametri generali di configurazione".
#pragma once

#include "shell/ParamgenLogic.h"
#include "platform/ui/Forward.h"

#include <QDialog>

#include <functional>

namespace ordivo::common { class clsRimappaTastiera; }

namespace ordivo::shell {

class ParamgenOpAuto;

class Paramgen : public QDialog {
    Q_OBJECT
public:
    Paramgen();
    ~Paramgen() override;
    // The shared instance; the toolbar shows it modeless (show()) without Apri.
    static Paramgen& instance();

    // Shows the window modally and returns when it closes. Already shown from the toolbar, it
    // is brought to the front instead.
    static void Apri();

    // The windows of the two buttons of page 0, set by the program when those windows exist;
    // a button whose window is not there stays disabled.
    static inline std::function<void()> mostraCampiPers;
    static inline std::function<void(const QString& pCodDit)> apriStampePers;

private:
    void Form_Load();
    void TrVwPar_NodeClick(QTreeWidgetItem* node);
    void MostraValori();
    bool ControllaValori();
    void SalvaDati();
    void Chiudi_Click();
    void collegaRegole();
    void applicaRegole();
    std::vector<StatoControllo> statiControlli() const;
    QWidget* controllo(int indice) const;

    QTreeWidget* m_trVwPar = nullptr;
    QLabel* m_lCapt = nullptr;
    QStackedWidget* m_ssTab = nullptr;
    ParamgenOpAuto* m_opAuto = nullptr;
    common::clsRimappaTastiera* m_tastiera = nullptr;
};

}  // namespace ordivo::shell
