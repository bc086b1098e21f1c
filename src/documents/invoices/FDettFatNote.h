// Tab "Note" of the invoice.
#pragma once

#include <QWidget>

class QPlainTextEdit;

namespace ordivo::documents {

class FDettFatNote : public QWidget {
    Q_OBJECT
public:
    explicit FDettFatNote(QWidget* parent = nullptr);

    QPlainTextEdit* TxtNote;
};

}  // namespace ordivo::documents
