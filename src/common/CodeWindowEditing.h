// The editing pattern of the small code windows that show a list beside a detail frame: while a
// row is added or changed the first two keys confirm and cancel, the other keys are hidden, the
// list is off and the boxes turn from pale yellow to pale green.
#pragma once

#include "common/ComandiScheda.h"

#include "platform/db/DataSource.h"
#include "platform/db/Forward.h"
#include "platform/ui/Forward.h"

#include <QColor>
#include <QDialog>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

namespace ordivo { class Error; }
namespace ordivo::ui { class BoundGrid; class Prompter; }

namespace ordivo::common {

// A colour as the old forms wrote it, &HBBGGRR.
QColor coloreLegacy(std::int32_t colore);

inline constexpr std::int32_t kColoreConsultazione = 0xC0FFFF;  // pale yellow
inline constexpr std::int32_t kColoreModifica = 0xC0FFC0;       // pale green
inline constexpr std::int32_t kColoreDisattivo = 0xE0E0E0;      // pale grey

struct CodeWindowParts {
    QToolBar* toolbar = nullptr;  // keyed, with "Aggiungi" and "Modifica"
    QWidget* list = nullptr;
    QWidget* frame = nullptr;
    QList<QWidget*> boxes;        // coloured by the state
    QStringList otherKeys;        // hidden while editing
};

void setCodeWindowEditing(const CodeWindowParts& parts, bool editing);

// The background of each box (its text and, for a picker, its button).
void colourBoxes(const QList<QWidget*>& boxes, std::int32_t colore);

// "Attenzione !!!", two line breaks and the message, with the information icon; then the focus
// goes to box when it can take it.
void warnAttention(ui::Prompter& prompter, const QString& message, QWidget* box);

// What a code window does for its keys. "Aggiungi" and "Modifica" confirm and cancel while
// editing; every other key goes to other, and only while browsing. An error is shown.
struct CodeWindowKeys {
    std::function<void()> add, confirm, edit, cancel;
    std::function<void(const QString& key)> other;
};
void pressCodeWindowKey(const QString& key, bool editing, const CodeWindowKeys& keys);

// Stores the typed values: a new row, or the current one put in edit, written by write. On a
// failure the row is given up, message(e) is shown and false returned; what was typed stays in
// the boxes, to be changed or cancelled.
bool saveCodeRow(db::Recordset& rs, bool isNew, const std::function<void(db::Recordset&)>& write,
                 const std::function<QString(const ordivo::Error&)>& message,
                 ui::Prompter& prompter);

// The boxes' own events in a code window: a quote typed goes in as an acute accent, and a box
// taking the focus selects its whole text. True when the event was taken.
bool codeBoxEvent(QObject* watched, QEvent* event);

// What sets one code window apart from the others before it is built.
struct CodeWindowLook {
    QString name;
    QString title;
    QSize size;
    QList<TastoScheda> keys;  // "Aggiungi" and "Modifica" first; the others hide while editing
    std::function<bool(const QString& key)> isEnabled;
    QString heading;  // the label under the toolbar
    QString helpPage;
};

// A code window: its list of rows by code and description, the detail frame whose boxes
// TxtFld_0.. show the current row, and the keys' steps around them. A window builds its frame
// and says what it reads, shows, clears and deletes; confirming is its own.
class CodeWindow : public QDialog {
    Q_OBJECT
public:
    // Shows the window modally; returns when it closes.
    void Apri();

protected:
    CodeWindow(db::Database* database, QWidget* parent, const CodeWindowLook& look);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

    db::Database& db();
    // The read-only list of codes and descriptions; a row change shows the row.
    ui::BoundGrid* createList(QWidget* parent, const QString& name);
    // m_frmDett with one text box per maximum length (0 keeps the box's own).
    void createFrame(const QList<int>& maxLengths);
    // Lays out the toolbar, the heading, options above the list, the list and the frame; the
    // text boxes and extraBoxes take the editing colours.
    void layOut(QWidget* list, QLayout* options, const QList<QWidget*>& extraBoxes);

    // The list's rows, opened when the window opens (pickers are loaded there too).
    virtual db::Recordset openList() = 0;
    // After the list is shown in browsing mode, before the first row is.
    virtual void afterOpen() {}
    // The window's own boxes for editing or browsing, before the state changes.
    virtual void setBoxesEditing(bool editing) = 0;
    // The current row in the boxes; at either end of the list there is none.
    virtual void showRow(db::Recordset& rs) = 0;
    // The boxes for a new row, the code box apart.
    virtual void clearForNew() = 0;
    // A key the pattern does not handle itself.
    virtual void otherKey(const QString&) {}
    // Asks and deletes the current row; true when it went.
    virtual bool deleteRow(db::Recordset& rs) = 0;
    virtual void conferma() = 0;
    virtual void annulla();

    void ImpostaModifica(bool modifica);
    void mostraRiga();
    bool hasCurrentRow();
    // The typed values stored by write; false, with the row given up, when it failed.
    bool saveRow(const std::function<void(db::Recordset&)>& write,
                 const std::function<QString(const ordivo::Error&)>& message);

    db::DataSource m_dati;
    ui::BoundGrid* m_griglia = nullptr;
    QToolBar* m_toolbar = nullptr;
    QGroupBox* m_frmDett = nullptr;
    QList<QLineEdit*> m_txtFld;
    CodeWindowParts m_parti;
    bool m_inModifica = false;
    bool m_nuovo = false;

private:
    void comando(const QString& chiave);
    void aggiungi();
    void modifica();
    void elimina();

    db::Database* m_db = nullptr;
    QLabel* m_heading = nullptr;
    QString m_helpPage;
};

}  // namespace ordivo::common
