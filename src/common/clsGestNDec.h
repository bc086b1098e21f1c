// Lets the user choose, column by column, how many decimals a grid of amounts shows.
#pragma once

#include "platform/ui/Forward.h"

#include <QMap>
#include <QObject>
#include <QPointer>

#include <functional>

namespace ordivo::common {

class clsGestNDec : public QObject {
    Q_OBJECT

public:
    explicit clsGestNDec(QObject* parent = nullptr);

    // What asks the question on a listed column's heading: a click, or a right click where the
    // click already sorts the grid.
    enum class Innesco { Clic, MenuContestuale };

    // ColonneCtrl: "|9|24|"; the header of each listed column answers the trigger with the
    // question. On a bound grid the answer becomes the column's number format.
    void Inizializza(QAbstractItemView* pDbG, QHeaderView* header, const QString& ColonneCtrl,
                     Innesco innesco = Innesco::Clic);
    // The number format a column now shows, empty while the user has not chosen one.
    QString FormatoColonna(int column) const { return m_formats.value(column); }
    // A grid that draws its own cells takes the chosen format here instead of a delegate.
    void setFormatHandler(std::function<void(int column, const QString& format)> handler)
    {
        m_handler = std::move(handler);
    }

private:
    void onColumnClicked(int column);

    QPointer<QAbstractItemView> m_grid;
    QString m_colonne;
    QList<int> m_columns;
    QMap<int, QString> m_formats;
    std::function<void(int, const QString&)> m_handler;
};

}  // namespace ordivo::common
