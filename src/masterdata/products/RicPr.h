// The small modal prompt: one free text, or one code chosen from a table by its description.
#pragma once

#include "platform/db/Forward.h"
#include "platform/ui/Forward.h"

#include <QDialog>
#include <QPointer>
#include <QVariantList>

namespace ordivo::common {
class clsControlloInsTxt;
class clsRimappaTastiera;
}  // namespace ordivo::common

namespace ordivo::masterdata {

class RicPr : public QDialog {
    Q_OBJECT
public:
    explicit RicPr(db::Database* database = nullptr, QWidget* parent = nullptr);
    static RicPr& instance();

    // The typed text, trimmed, on "Ok"; empty otherwise.
    QString RichiestaTesto(QWidget* pFrm, const QString& pTestoDescr, int pTipoComparsa,
                           const QString& pDefault);
    // The chosen row's code on "Ok" (pDescr its description); empty (both) otherwise.
    QString RichiestaCodice(QWidget* pFrm, const QString& pTestoDescr, int pTipoComparsa,
                            const QString& pDefault, const QString& pTabella,
                            const QString& pCampoDescr, const QString& pCampoCod,
                            QString& pDescr);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    db::Database& db();
    void prepara(QWidget* pFrm, const QString& pTestoDescr, int pTipoComparsa, bool codici);
    void entra();
    void conferma();

    db::Database* m_db = nullptr;
    QLabel* m_descr = nullptr;
    QLineEdit* m_testo = nullptr;
    QComboBox* m_codici = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_annulla = nullptr;
    common::clsControlloInsTxt* m_guardia = nullptr;
    common::clsRimappaTastiera* m_tasti = nullptr;

    QPointer<QWidget> m_chiamante;
    int m_tipoComparsa = 2;
    bool m_modoCodici = false;
    QVariantList m_codiciRighe;
    QString m_risposta;
    QString m_descrizioneScelta;
};

}  // namespace ordivo::masterdata
