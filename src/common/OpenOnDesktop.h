// Files handed to the desktop's programs: an exported file, a page of the guide. A file that is
// missing or that no program took gets a message naming it, never silence.
#pragma once

#include <QString>
#include <QStringList>

class QUrl;

namespace ordivo::ui { class Prompter; }

namespace ordivo::common {

// Opens path with the desktop's program for its kind; false after a message when it could not.
bool openFileOnDesktop(const QString& path, ui::Prompter& prompter);

// Opens a web address with the desktop's browser; false after a message naming it when no
// program took it.
bool openAddressOnDesktop(const QUrl& address, ui::Prompter& prompter);

// Opens a page of the guide among the program's files (parts below the program folder, found
// as settings::programFile finds them); false after a message naming the page when it is missing
// or could not be opened.
bool openGuidePage(const QStringList& parts, ui::Prompter& prompter);

}  // namespace ordivo::common
