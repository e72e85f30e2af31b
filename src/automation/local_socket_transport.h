#pragma once

#include "automation/message_transport.h"

#include <QPointer>

class QLocalServer;
class QLocalSocket;

namespace tervix::automation {

// Messages over local sockets (a Unix socket, a named pipe on Windows): the
// server of service S and topic T is "S-T" in the socket folder, one
// connection carries one message, written whole and read to its end, so
// no framing is needed. Only this machine can connect, and on Unix only the
// console's own user.
class LocalSocketTransport : public MessageTransport
{
    Q_OBJECT
public:
    // Bytes a connection may carry; more closes it and drops the message.
    static constexpr qint64 kMaxMessageBytes = 1024 * 1024;
    // Connections read at the same time; more are turned away.
    static constexpr int kMaxOpenConnections = 32;

    explicit LocalSocketTransport(QString folder, QObject *parent = nullptr);
    ~LocalSocketTransport() override;

    // Where the sockets live: the next publish and send use it.
    void setFolder(const QString &folder) { m_folder = folder; }
    const QString &folder() const { return m_folder; }
    // The folder used when none is given: "tervix-automation" in the
    // temporary folder, where the stand-in program looks by default too.
    static QString defaultFolder();

    // The socket of service/topic in folder.
    static QString addressOf(const QString &folder, const QString &service, const QString &topic);

    bool publish(const QString &service, const QString &topic) override;
    void unpublish() override;
    QString publishedAddress() const override;
    void send(const QString &service, const QString &topic, const QString &message) override;

private:
    void onNewConnection();

    QString m_folder;
    QLocalServer *m_server = nullptr;
    int m_open = 0;
};

} // namespace tervix::automation
