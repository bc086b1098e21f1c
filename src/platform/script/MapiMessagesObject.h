// The Simple MAPI messages control scripts compose and send mail with (MAPIMessages), over the
// program's mail layer: with the dialog the message opens in the desktop's mail program, without
// it the message leaves through the program's SMTP settings.
#pragma once

#include "platform/script/ScriptObject.h"

#include "platform/mail/MailMessage.h"

#include <functional>
#include <optional>

namespace ordivo::script {

namespace err {
constexpr int MapiFailure = 32002;
constexpr int MapiAttachmentNotFound = 32011;
constexpr int MapiUnknownRecipient = 32014;
constexpr int MapiBadRecipientType = 32015;
constexpr int MapiInvalidSession = 32019;
}  // namespace err

class MapiMessagesObject : public ScriptObject {
public:
    // What Send does with the message; it raises ScriptError for a failure. dialog: the user
    // sees and sends the message.
    using Sender = std::function<void(const mail::MailMessage& message, bool dialog)>;
    // Without a sender: the desktop's mail program (dialog) or the program's Mailer.
    explicit MapiMessagesObject(Sender sender = {});

    QString typeName() const override { return QStringLiteral("MAPIMessages"); }
    Value get(const QString& name, const std::vector<Value>& args) override;
    void set(const QString& name, const std::vector<Value>& args, const Value& value) override;

    // The message of the compose buffer as it would be sent; raises as Send does.
    mail::MailMessage message() const;

private:
    struct Recipient {
        QString displayName;
        QString address;
        int type = 1;  // 0 originator, 1 To, 2 CC, 3 BCC
    };
    struct Attachment {
        QString pathName;
        QString name;
        int position = -1;
        int type = 0;
    };

    void compose();
    void resolveName();
    void send(bool dialog);
    void remove(int what);
    void action(int code);
    Recipient& recipient();
    Attachment& attachment();
    std::optional<Value> readProperty(const QString& key) const;
    bool writeProperty(const QString& key, const vb::Variant& v);

    Sender m_sender;
    int m_sessionId = 0;
    QString m_subject;
    QString m_noteText;
    std::vector<Recipient> m_recipients;
    std::vector<Attachment> m_attachments;
    int m_recipIndex = 0;
    int m_attachmentIndex = 0;
    bool m_addressResolveUi = false;
};

}  // namespace ordivo::script
