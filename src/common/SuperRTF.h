// The rich-text editor control: a text box with its own toolbar, context menu and edit states.
#pragma once

#include "platform/ui/Forward.h"

#include <QHash>
#include <QPrinter>
#include <QVariant>
#include <QWidget>

namespace ordivo::common {

class SuperRTF : public QWidget {
    Q_OBJECT
public:
    explicit SuperRTF(QWidget* parent = nullptr);
    ~SuperRTF() override;

    bool StampaEsterna() const { return m_stampaEsterna; }
    void setStampaEsterna(bool value) { m_stampaEsterna = value; }
    void setConsentiImg(bool value);
    // Selects the match and returns its position, -1 when not found; vend and voption are
    // accepted and not used, as the legacy control did.
    int Find(const QString& stringa, const QVariant& vstart = 0, const QVariant& vend = {},
             const QVariant& voption = {});
    int Stato() const { return m_stato; }
    void setStato(int value);
    int SelLength() const;
    void setSelLength(int value);
    int SelStart() const;
    void setSelStart(int value);
    QString SelText() const;
    void setSelText(const QString& value);
    QString Text() const;
    void setText(const QString& value);
    QString RTFText() const;
    // Text that is not RTF is taken as plain text.
    void setRTFText(const QString& value);

    // The printer of the control's print dialog, kept between prints as the dialog keeps it.
    QPrinter& stampante() { return m_stampante; }

signals:
    void RichiestaModifica();
    void ModificaEffettuata();
    void RichiestaStampa();

private:
    void buildToolbar();
    void buildMenu();
    QAction* addKey(const QString& key, const QString& tip, const QString& icon, bool checkable,
                    void (SuperRTF::*command)());
    QAction* addEntry(QMenu* menu, const QString& name, const QString& caption,
                      void (SuperRTF::*command)(), bool checkable = false);
    void syncWithSelection();
    void showContextMenu(const QPoint& pos);

    void apri();
    void salva();
    void stampa();
    void copia();
    void taglia();
    void incolla();
    void inserisciImmagine();
    void font();
    void colore();
    void grassetto();
    void corsivo();
    void sottolineato();
    void allineaSinistra();
    void allineaCentro();
    void allineaDestra();
    void conferma();
    void modifica();
    void allinea(Qt::Alignment alignment);
    void mostraProblemi();

    QToolBar* m_toolbar = nullptr;
    QTextEdit* m_rtb = nullptr;
    QMenu* m_menu = nullptr;
    QActionGroup* m_alignKeys = nullptr;
    QHash<QString, QAction*> m_keys;     // toolbar keys by their key
    QHash<QString, QAction*> m_entries;  // menu entries by name
    QAction* m_separatorImg = nullptr;   // L1
    QPrinter m_stampante;
    int m_stato = 1;
    bool m_stampaEsterna = false;
};

}  // namespace ordivo::common
