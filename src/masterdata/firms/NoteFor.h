// The firm's notes, read and changed in a modal window; closing it writes a changed note.
#pragma once

#include <QDialog>

class QPlainTextEdit;

namespace ordivo::db {
class Database;
}

namespace ordivo::masterdata {

class NoteFor : public QDialog {
    Q_OBJECT
public:
    explicit NoteFor(db::Database& db, QWidget* parent = nullptr);
    // Shows the notes of the firm COD modally; a blank code or an unknown firm shows nothing.
    void Apri(const QString& COD);

protected:
    void done(int risultato) override;

private:
    db::Database& m_db;
    QPlainTextEdit* m_testo = nullptr;
    QString m_codice;
    QString m_letta;
};

}  // namespace ordivo::masterdata
