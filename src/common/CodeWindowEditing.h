// The editing pattern of the small code windows that show a list beside a detail frame: while a
// row is added or changed the first two keys confirm and cancel, the other keys are hidden, the
// list is off and the boxes turn from pale yellow to pale green.
#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

class QEvent;
class QObject;
class QToolBar;
class QWidget;

namespace ordivo { class Error; }
namespace ordivo::db { class Recordset; }
namespace ordivo::ui { class Prompter; }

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

}  // namespace ordivo::common
