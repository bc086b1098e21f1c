// Tab 4: the notes of an order, or the texts printed with an offer.
#pragma once

#include "platform/ui/Forward.h"

#include <QWidget>

#include <array>

namespace ordivo::documents {

class FDettOrdNote : public QWidget {
    Q_OBJECT
public:
    explicit FDettOrdNote(QWidget* parent = nullptr);

    QGroupBox* FrmNote;
    QPlainTextEdit* TxtNote;
    QPlainTextEdit* Text1;     // the client's transport notes
    QGroupBox* FrmOfferta;
    QLineEdit* Text7_0;        // the offer's subject
    QPlainTextEdit* TxtOff_0;  // opening text
    QPlainTextEdit* TxtOff_1;  // closing text
    std::array<QPushButton*, 2> PulsOff{};  // load, save the standard texts
};

}  // namespace ordivo::documents
