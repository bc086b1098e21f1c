// A document edited in a program of the desktop, started and watched as a process of ours: a
// Word document in the installation's word processor (LibreOffice Writer when installed), any
// other file in the desktop's program for it. The program ending stands for the editor quitting.
#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QProcess;

namespace ordivo::wordproc {

enum class EditorKind {
    WordProcessor,  // LibreOffice Writer when installed, else the desktop's program
    Desktop,        // the program the desktop associates with the file
};

// The program a document is edited with: the one set (tests put a stub here), else for Word
// documents "soffice" on PATH, else "xdg-open".
QString editorProgram(EditorKind kind);
// Sets the program for every kind (an empty text goes back to looking on PATH).
void setEditorProgram(const QString& path);

// A new Word document: a copy of the blank (Office Open XML, whatever the target's extension),
// writable by its owner. Throws ordivo::Error 75 (path/file access error) when it cannot be made.
void newDocumentFromBlank(const QString& blank, const QString& target);

// Saves a document under a full path in the format its content has (a Word document keeps Office
// Open XML under a ".doc" name), replacing a file of that name. Throws ordivo::Error 75.
void saveDocumentAs(const QString& source, const QString& target);

class EditedDocument : public QObject {
    Q_OBJECT
public:
    // Opens path for editing. Throws ordivo::Error with a description: 53 when the file is
    // missing, 75 when no program is installed or it does not start.
    static std::unique_ptr<EditedDocument> open(const QString& path, EditorKind kind,
                                                QObject* parent = nullptr);
    // Still running: the program is asked to close, as by close().
    ~EditedDocument() override;

    QString path() const { return m_path; }
    // The program's process while it runs, for callers that track its window.
    QProcess* process() const { return m_process; }
    // The program is still running on the document.
    bool isOpen() const;
    // Asks the program to close, as its close box does: it may ask about its own unsaved
    // changes first. Waits up to waitMs; true when it has ended.
    bool close(int waitMs = 10000);

signals:
    // The program ended: the editing is over, saved or not as its user chose.
    void quit();

private:
    EditedDocument(const QString& path, QObject* parent);

    QString m_path;
    QProcess* m_process = nullptr;
};

}  // namespace ordivo::wordproc
