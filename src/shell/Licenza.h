// The agreement window of a very first start.
#pragma once

#include <QDialog>

namespace ordivo::shell {

class Licenza : public QDialog {
    Q_OBJECT
public:
    Licenza();

    // Shows licenza.rtf of the program folder modally; true unless "Non Accetto" was pressed
    // (the close box counts as acceptance).
    static bool Accetta();

private:
    bool m_refused = false;
};

}  // namespace ordivo::shell
