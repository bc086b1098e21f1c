// What the invoice's and the commission invoice's e-invoice panels share: the frame, the folder
// browse, opening through the check and the end of Genera. Each panel reads and shows its own
// boxes.
#pragma once

#include "platform/ui/Forward.h"
#include "platform/ui/Prompter.h"

#include <QButtonGroup>
#include <QFrame>
#include <QLineEdit>

namespace ordivo::einvoice {

class PannelloFattEl : public QFrame {
    Q_OBJECT
signals:
    // The file is written and the invoice marked: the owner reloads what it shows.
    void generata();

protected:
    PannelloFattEl(QWidget* parent, QString titoloSfoglia);

    // Genera, Annulla (hides) and Sfoglia, once the panel made its buttons.
    void collegaPulsanti();
    // EsigIva's three choices, Immediata checked, in a row or a column of their own.
    QBoxLayout* creaEsigIva(Qt::Orientation verso);
    // The title, the boxes and under them Genera and Annulla, with `accanto` (if any) at their left.
    void impagina(QLayout* caselle, QWidget* accanto = nullptr);
    // The progressive and folder as the logic left them, the focus on the box it names; a file
    // written hides the panel and says so.
    void concludiGenera(bool ok, const QString& progressivo, const QString& cartella,
                        const QString& focus);
    virtual void onGenera() = 0;

    QLineEdit* NumProgr = nullptr;
    QLineEdit* CodDest = nullptr;
    QLineEdit* PecDitta = nullptr;
    QLineEdit* txtPath = nullptr;
    QButtonGroup* EsigIva = nullptr;
    QPushButton* btSfoglia = nullptr;
    QPushButton* btGenera = nullptr;
    QPushButton* btAnnulla = nullptr;

private:
    void onSfoglia();

    QString m_titoloSfoglia;
};

// A panel over its logic: Controlla checks and fills the proposals at the opening, Genera writes.
template <class Contesto, class Valori,
          bool (*Controlla)(const Contesto&, Valori&, ui::Prompter&),
          bool (*Genera)(const Contesto&, Valori&, ui::Prompter&)>
class PannelloFattElDi : public PannelloFattEl {
public:
    // The owner's btFattEl: checks the document and shows the panel filled.
    bool Apri(const Contesto& contesto) {
        m_ctx = contesto;
        Valori v = leggi();
        if (!Controlla(m_ctx, v, ui::prompter()))
            return false;
        m_valori = v;
        mostra(v);
        show();
        return true;
    }

protected:
    using PannelloFattEl::PannelloFattEl;

    virtual Valori leggi() const = 0;
    virtual void mostra(const Valori& v) = 0;

    // The boxes both panels have.
    void leggiComuni(Valori& v) const {
        v.progressivo = NumProgr->text();
        v.codDest = CodDest->text();
        v.pec = PecDitta->text();
        v.cartella = txtPath->text();
        v.esigIva = EsigIva->checkedId();
    }
    void mostraComuni(const Valori& v) {
        NumProgr->setText(v.progressivo);
        CodDest->setText(v.codDest);
        PecDitta->setText(v.pec);
        txtPath->setText(v.cartella);
    }

    void onGenera() override {
        Valori v = leggi();
        const bool ok = Genera(m_ctx, v, ui::prompter());
        m_valori = v;
        concludiGenera(ok, v.progressivo, v.cartella, v.focus);
    }

    Contesto m_ctx;
    Valori m_valori;
};

}  // namespace ordivo::einvoice
