// The chart's picture alone, shown modally over the chart window at its own size.
#pragma once

#include "platform/ui/Forward.h"

#include <QDialog>
#include <QImage>

namespace ordivo::statistics {

// The last picture "Anteprima" took; kept until the next one.
inline QImage ImmagineGrafico;

class ChartPreview : public QDialog {
    Q_OBJECT
public:
    explicit ChartPreview(QWidget* parent = nullptr);
    static ChartPreview& instance(QWidget* parent = nullptr);
    // Loads ImmagineGrafico and shows the window modally.
    static void Mostra(QWidget* parent);

private:
    void Form_Load();
    QLabel* Image1 = nullptr;
};

}  // namespace ordivo::statistics
