// The window that closes the archives before a copy or a restore.
#pragma once

#include <QDialog>

namespace ordivo::maintenance {

class FChiudiDB : public QDialog {
    Q_OBJECT

public:
    explicit FChiudiDB(QWidget* parent = nullptr);

    // Shows the window modally on the main archive (common::DbPrincipale). True when the
    // archive is closed and nobody else holds it; false when the user cancelled, with the main
    // archive open again.
    static bool ChiudiArchivi();

    // Escape and the window manager count as "&Annulla", so the archive is never left closed.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Puls_Click(int index);

    bool m_result = false;
};

}  // namespace ordivo::maintenance
