#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class QLocalServer;
class QTcpServer;
class QTcpSocket;

namespace siblingsim {

// One message the console sent over the TCP link, cut out of the stream by
// the layout of its code.
struct LinkMessage
{
    QString code;
    QStringList fields; // after the code
    QString text;       // the message as it stood in the stream
};

// One reply the console delivered to the reply server.
struct Reply
{
    QString raw;
    QString code, topic, id, body;
    bool layoutOk = false; // code, topic, id, body separated by character 6, ended by 5 and 31
};

// Plays the subscriber-management program: listens on the link's TCP port
// for the console, greets it and asks it for waiting ONTs, templates and
// adds; hosts the reply server on the local socket "Bilvora_Server-dde_srv_kvx1"
// and sends command-server requests to the console's "tervix-<topic>".
class SiblingSim : public QObject
{
    Q_OBJECT
public:
    explicit SiblingSim(QString socketFolder, QObject *parent = nullptr);
    ~SiblingSim() override;

    bool listen(quint16 port = 0);
    quint16 port() const;
    bool linked() const;
    // Drops the console's connection.
    void dropLink();

    // Writes text to the console as one write (several messages joined, or a
    // part of one, as a test wants it).
    void write(const QString &text);
    void greet(const QString &token) { write(QStringLiteral("w1&^") + token + QStringLiteral("&^")); }

    // Sends one request to the console's command server of topic.
    void request(const QString &topic, const QString &code, const QString &id, const QString &target);
    // Sends any text as a request.
    void requestRaw(const QString &topic, const QString &text);
    bool serveReplies();

    const QList<LinkMessage> &received() const { return m_received; }
    QList<LinkMessage> receivedWithCode(const QString &code) const;
    const QList<Reply> &replies() const { return m_replies; }
    void clear();

    static QString socketAddress(const QString &folder, const QString &service, const QString &topic);

Q_SIGNALS:
    void linkConnected();
    void linkMessage(const siblingsim::LinkMessage &message);
    void replyReceived(const siblingsim::Reply &reply);

private:
    void onNewConnection();
    void onReadyRead();
    void cut();

    QString m_folder;
    QTcpServer *m_server = nullptr;
    QPointer<QTcpSocket> m_link;
    QLocalServer *m_replyServer = nullptr;
    QString m_pending;
    QList<LinkMessage> m_received;
    QList<Reply> m_replies;
};

} // namespace siblingsim
