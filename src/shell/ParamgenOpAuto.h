// Page 3 of the general settings dialog: the automatic operations, their ticks and schedules.
#pragma once

#include "shell/ParamgenLogicOpAuto.h"
#include "platform/ui/Forward.h"

#include <QWidget>

#include <array>

namespace ordivo::shell {

class ParamgenOpAuto : public QWidget {
    Q_OBJECT
public:
    explicit ParamgenOpAuto(QWidget* parent = nullptr);

    // Fills the page from opauto.ini.
    void CreaStrutturaAlbero_OPAUTO();
    // What "Chiudi" writes.
    const EditorOperazioni& editor() const { return m_editor; }

private:
    void nodoSpuntato(QTreeWidgetItem* item);
    void nodoCliccato(QTreeWidgetItem* item);
    void elencoCambiato();
    void mostraSpunte();
    int indiceNodo(const QTreeWidgetItem* item) const;

    EditorOperazioni m_editor;
    QCheckBox* m_chkOpAuto = nullptr;
    QTreeWidget* m_trWOp = nullptr;
    QGroupBox* m_frmPar = nullptr;
    std::array<QComboBox*, 3> m_elenchi{};  // CmbAtt, CmbPer, CmbRif
    std::vector<QTreeWidgetItem*> m_nodi;
    bool m_aggiornando = false;
};

}  // namespace ordivo::shell
