// A record's notes, read and changed in a modal window; closing it writes a changed note.
// The firm and agent notes windows are this window over their own table.
#pragma once

#include "platform/ui/Forward.h"

#include <QDialog>

#include <functional>
#include <optional>

namespace ordivo::common {

class FinestraNote : public QDialog {
    Q_OBJECT
public:
    // leggi: the note of a code (nullopt: no such record); scrivi: writes the typed text when it
    // differs from the one read.
    using Lettore = std::function<std::optional<QString>(const QString& codice)>;
    using Scrittore =
        std::function<void(const QString& codice, const QString& letta, const QString& testo)>;

    FinestraNote(const QString& nome, Lettore leggi, Scrittore scrivi, QWidget* parent = nullptr);
    // Shows the notes of the record with that code modally; an unknown record shows nothing.
    void Apri(const QString& codice);

protected:
    void done(int risultato) override;

private:
    Lettore m_leggi;
    Scrittore m_scrivi;
    QPlainTextEdit* m_testo = nullptr;
    QString m_codice;
    QString m_letta;
};

}  // namespace ordivo::common
