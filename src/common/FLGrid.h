// The window "Gestione Layout Griglia": the user's named column views of a list grid.
#pragma once

#include "platform/ui/Forward.h"

#include <QDialog>
#include <QString>

namespace ordivo::common {

class FLGrid : public QDialog {
public:
    // Applies the stored view to grid without showing the window; an empty view becomes the
    // default view's name in the caller's variable. Fixed columns win over the view.
    static void Imposta(QAbstractItemView* pDbG, const QString& pRegKey, const QString& pFissi,
                        QString& pVisualizzazione);
    // Modal; pVisualizzazione takes the view chosen with "&Ok", and stays as it was otherwise.
    static void Apri(QAbstractItemView* pDbG, const QString& pRegKey, const QString& pFissi,
                     QString& pVisualizzazione);

    FLGrid(QAbstractItemView* grid, QString key, QString fissi, QWidget* parent = nullptr);

private:
    void caricaVisualizzazioni();
    void caricaColonne();
    void MostraVisualizzazione(const QString& view);
    void bloccaColonnaFissa(QTreeWidgetItem* item);
    QString vistaSelezionata() const;
    QString layoutDellaLista() const;
    void onAggiungi();
    void onRimuovi();
    void onImposta();
    void onOk();

    QAbstractItemView* m_grid;
    QString m_key;
    QString m_fissi;
    QString m_chosen;
    QTreeWidget* LVwDef;
    QTreeWidget* LstVw;
};

}  // namespace ordivo::common
