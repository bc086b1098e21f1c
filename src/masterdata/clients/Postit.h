// The sticky note: a small window that stays on top beside the card that opened it and writes
// the note back into its owner's row when it closes, when the caller allowed that.
#pragma once

#include "masterdata/clients/PostitLogic.h"

#include "platform/db/Forward.h"
#include "platform/ui/Forward.h"

#include <QWidget>

namespace ordivo::masterdata {

class Postit : public QWidget {
    Q_OBJECT
public:
    explicit Postit(db::Database* database = nullptr, QWidget* parent = nullptr);
    static Postit& instance();
    // Unloads the note window when it is open; callers do this before their commands.
    static void Chiudi();

    // Set at the first load and never cleared, as callers expect.
    static inline bool Loaded = false;
    static inline QString CodCli;
    static inline QString Ditta;

    // pAggiorna: closing writes the note back. pX, pY (twips): the anchor the window's right
    // edge stands 100 twips left of and its bottom 200 twips below.
    void Apri(const QString& pcodcli, const QString& pDitta, bool pAggiorna, int pX, int pY);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    db::Database& db();
    void posiziona();

    db::Database* m_db = nullptr;
    QGroupBox* m_frame = nullptr;
    QPlainTextEdit* m_testo = nullptr;
    std::optional<ProprietarioNota> m_proprietario;  // none when the owner's row was not read
    QVariant m_letto;
    bool m_aggiorna = false;
    int m_wdt = 0, m_hgt = 0;
};

}  // namespace ordivo::masterdata
