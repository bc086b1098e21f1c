// The Simple MAPI session control scripts sign on with (MAPISession): there is no MAPI
// subsystem to log on to, so signing on opens a session of the program's own mail layer.
#pragma once

#include "platform/script/ScriptObject.h"
#include "platform/script/StoredProperties.h"

namespace ordivo::script {

class MapiSessionObject : public ScriptObject {
public:
    ~MapiSessionObject() override;

    QString typeName() const override { return QStringLiteral("MAPISession"); }
    // SessionID (0 when signed off), DownLoadMail, LogonUI, NewSession, UserName, Password,
    // Action (1 sign on, 2 sign off); SignOn and SignOff.
    Value get(const QString& name, const std::vector<Value>& args) override;
    void set(const QString& name, const std::vector<Value>& args, const Value& value) override;

    void signOn();
    void signOff();
    int sessionId() const { return m_sessionId; }

    // Whether id belongs to a session signed on and not yet off.
    static bool isOpen(int id);

private:
    StoredProperties storedProperties();

    int m_sessionId = 0;
    bool m_downloadMail = true;
    bool m_logonUi = true;
    bool m_newSession = false;
    QString m_userName;
    QString m_password;  // kept for the script; the mail layer uses the program's settings
};

}  // namespace ordivo::script
