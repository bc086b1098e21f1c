// The program's application object: an error escaping an event handler ends that action only.
#pragma once

#include <QApplication>
#include <QTranslator>

namespace ordivo::ui {

class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

private:
    QTranslator m_qtTexts;  // Qt's own dialogs and buttons in Italian
};

}  // namespace ordivo::ui
