// Tab "Note" of the invoice.
#pragma once

#include "platform/ui/Forward.h"

#include <QWidget>

namespace ordivo::documents {

class FDettFatNote : public QWidget {
    Q_OBJECT
public:
    explicit FDettFatNote(QWidget* parent = nullptr);

    QPlainTextEdit* TxtNote;
};

}  // namespace ordivo::documents
