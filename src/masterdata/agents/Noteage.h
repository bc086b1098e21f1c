// The agent's notes, read and changed in a modal window; closing it writes a changed note.
#pragma once

#include <QDialog>

class QPlainTextEdit;

namespace ordivo::db { class Database; }

namespace ordivo::masterdata {

class Noteage : public QDialog {
    Q_OBJECT
public:
    explicit Noteage(db::Database& db, QWidget* parent = nullptr);
    // Shows the notes of the agent CODAGE modally; an unknown agent shows nothing.
    void Apri(const QString& CODAGE);

protected:
    void done(int risultato) override;

private:
    db::Database& m_db;
    QPlainTextEdit* m_testo = nullptr;
    QString m_codice;
    QString m_letta;
};

}  // namespace ordivo::masterdata
