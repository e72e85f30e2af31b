#include "automation/local_socket_transport.h"

#include "core/windows1250.h"

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>

#include <memory>

namespace tervix::automation {

LocalSocketTransport::LocalSocketTransport(QString folder, QObject *parent)
    : MessageTransport(parent)
    , m_folder(std::move(folder))
{
}

LocalSocketTransport::~LocalSocketTransport()
{
    unpublish();
}

QString LocalSocketTransport::defaultFolder()
{
    return QDir::tempPath() + QStringLiteral("/tervix-automation");
}

QString LocalSocketTransport::addressOf(const QString &folder, const QString &service, const QString &topic)
{
    QString name = service + u'-' + topic;
    // A topic is built from what the operator typed as the OLT's address: it
    // names a socket inside the folder and nowhere else.
    name.replace(u'/', u'_');
    name.replace(u'\\', u'_');
    return QDir(folder).absoluteFilePath(name);
}

bool LocalSocketTransport::publish(const QString &service, const QString &topic)
{
    unpublish();
    if (!QDir(m_folder).exists()) {
        QDir().mkpath(m_folder);
        // A folder the console makes is its user's only.
        QFile::setPermissions(m_folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    const QString address = addressOf(m_folder, service, topic);
    // A socket left by a console that did not end cleanly would refuse the name.
    QLocalServer::removeServer(address);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &LocalSocketTransport::onNewConnection);
    if (!m_server->listen(address)) {
        delete m_server;
        m_server = nullptr;
        return false;
    }
    return true;
}

void LocalSocketTransport::unpublish()
{
    if (!m_server)
        return;
    const QString address = m_server->fullServerName();
    m_server->close();
    delete m_server;
    m_server = nullptr;
    QLocalServer::removeServer(address);
}

QString LocalSocketTransport::publishedAddress() const
{
    return m_server ? m_server->fullServerName() : QString();
}

void LocalSocketTransport::onNewConnection()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        if (m_open >= kMaxOpenConnections) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        ++m_open;
        auto bytes = std::make_shared<QByteArray>();
        auto overflow = std::make_shared<bool>(false);
        connect(socket, &QLocalSocket::readyRead, socket, [socket, bytes, overflow] {
            bytes->append(socket->readAll());
            if (bytes->size() > kMaxMessageBytes) {
                *overflow = true;
                bytes->clear();
                socket->abort();
            }
        });
        connect(socket, &QLocalSocket::disconnected, this, [this, socket, bytes, overflow] {
            bytes->append(socket->readAll());
            --m_open;
            socket->deleteLater();
            if (!*overflow && !bytes->isEmpty() && bytes->size() <= kMaxMessageBytes)
                Q_EMIT messageReceived(core::decodeWindows1250(*bytes));
        });
    }
}

void LocalSocketTransport::send(const QString &service, const QString &topic, const QString &message)
{
    auto *socket = new QLocalSocket(this);
    const QByteArray bytes = core::encodeWindows1250(message);
    connect(socket, &QLocalSocket::connected, socket, [socket, bytes] {
        socket->write(bytes);
        socket->disconnectFromServer();
    });
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    // An absent receiver: the message is dropped, as a reply nobody listens to is.
    connect(socket, &QLocalSocket::errorOccurred, socket, [socket](QLocalSocket::LocalSocketError) {
        if (socket->state() == QLocalSocket::UnconnectedState)
            socket->deleteLater();
    });
    socket->connectToServer(addressOf(m_folder, service, topic));
}

} // namespace tervix::automation
