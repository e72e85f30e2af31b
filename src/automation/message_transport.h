#pragma once

#include <QObject>
#include <QString>

namespace tervix::automation {

// How the command server's requests arrive and its replies leave. Each
// message is one whole text addressed to a service and a topic; the
// request logic never sees more than that, so another binding (DDE on
// Windows) can stand in for the local sockets without touching it.
class MessageTransport : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~MessageTransport() override = default;

    // Starts serving requests addressed to service/topic, in place of any
    // earlier topic. False when nothing could be published.
    virtual bool publish(const QString &service, const QString &topic) = 0;
    virtual void unpublish() = 0;
    // The address requests now reach, empty when nothing is published.
    virtual QString publishedAddress() const = 0;
    // Sends one message; one that cannot be delivered is dropped.
    virtual void send(const QString &service, const QString &topic, const QString &message) = 0;

Q_SIGNALS:
    void messageReceived(const QString &text);
};

} // namespace tervix::automation
