#include "locale/language_controller.h"

#include "core/ui_texts.h"
#include "locale/current_texts.h"
#include "ui/dialog_service.h"

#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>

// The English file is a resource of this library; a static library's
// resources are registered by hand before the first use.
static void registerLanguageResources()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(language_files);
        return true;
    }();
    Q_UNUSED(done);
}

namespace tervix::locale {

namespace {

const QString kPolishFile = QStringLiteral("lang_pl.ph");
const QString kEnglishFile = QStringLiteral("lang_en.ph");

const QString kWait = QStringLiteral("Please Whait..");
const QString kChoose = QStringLiteral("Chose Lang/Country");
const QString kConnectionError = QStringLiteral("error connection");
const QString kFileNotFound = QStringLiteral("file not found!");
const QString kFileRefused = QStringLiteral("file not valid");
const QString kNoServer = QStringLiteral("Chose Lang/Country (no language server set)");

} // namespace

LanguageController::LanguageController(const QString &dataDir, QObject *parent)
    : QObject(parent)
    , m_dataDir(dataDir)
    , m_network(new QNetworkAccessManager(this))
    , m_choices(builtInChoices())
{
    registerLanguageResources();
}

LanguageController::~LanguageController()
{
    if (m_reply)
        m_reply->abort();
}

QList<core::LanguageChoice> LanguageController::builtInChoices()
{
    return {{QStringLiteral("Polski (wbudowany)"), kPolishFile}, {QStringLiteral("English (built-in)"), kEnglishFile}};
}

QByteArray LanguageController::builtInFile(const QString &fileName)
{
    if (fileName == kPolishFile) {
        QList<std::pair<int, QString>> entries;
        for (const core::UiText &t : core::uiTexts())
            entries.append({t.key, t.polish});
        return core::languageFileText(entries).toUtf8();
    }
    if (fileName == kEnglishFile) {
        registerLanguageResources();
        QFile f(QStringLiteral(":/locale/lang_en.ph"));
        if (f.open(QIODevice::ReadOnly))
            return f.readAll();
    }
    return QByteArray();
}

LanguageController::StoredFile LanguageController::applyStoredFile()
{
    QFile f(QDir(m_dataDir).filePath(kFileName));
    if (!f.exists())
        return StoredFile::Missing;
    if (!f.open(QIODevice::ReadOnly)) {
        ui::DialogService::instance().error(m_dialogParent, QStringLiteral("Language / Jezyk"),
                                            QStringLiteral("Nie moge odczytac / Cannot read ") + f.fileName()
                                                + u'\n' + f.errorString());
        return StoredFile::Invalid;
    }
    // Read no more than a language file can be: a huge file is refused as such.
    const core::LanguageFileCheck check =
        core::checkLanguageFile(f.read(core::kMaxLanguageFileBytes + 1), core::requiredLanguageKeys());
    if (!check.ok()) {
        ui::DialogService::instance().error(
            m_dialogParent, QStringLiteral("Language / Jezyk"),
            QStringLiteral("Plik jezyka nie zostal uzyty / The language file was not used:\n") + f.fileName() + u'\n'
                + check.reason());
        return StoredFile::Invalid;
    }
    CurrentTexts::instance().apply(check.text);
    return StoredFile::Applied;
}

void LanguageController::setStatus(const QString &status)
{
    m_status = status;
    Q_EMIT statusChanged(status);
}

QNetworkReply *LanguageController::get(const QString &name)
{
    QString base = m_folder.toString();
    if (!base.endsWith(u'/'))
        base += u'/';
    QNetworkRequest request(QUrl(base + name));
    request.setTransferTimeout(m_timeoutMs);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    m_body.clear();
    m_tooLarge = false;
    QNetworkReply *reply = m_network->get(request);
    m_reply = reply;
    connect(reply, &QNetworkReply::readyRead, this, [this, reply] {
        if (m_tooLarge)
            return;
        m_body += reply->readAll();
        if (m_body.size() > core::kMaxLanguageFileBytes) {
            m_tooLarge = true;
            reply->abort();
        }
    });
    return reply;
}

QString LanguageController::replyFault(QNetworkReply *reply, const QByteArray &body) const
{
    if (m_tooLarge)
        return QStringLiteral("answer too large");
    if (reply->error() == QNetworkReply::OperationCanceledError)
        return QStringLiteral("time-out");
    if (reply->error() != QNetworkReply::NoError)
        return reply->errorString();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status != 200)
        return QStringLiteral("HTTP %1").arg(status);
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid() && length.toLongLong() != body.size())
        return QStringLiteral("answer cut short");
    return QString();
}

void LanguageController::fetchList()
{
    if (busy())
        return;
    m_choices = builtInChoices();
    Q_EMIT choicesChanged();
    if (m_folder.isEmpty()) {
        setStatus(kNoServer);
        return;
    }
    setStatus(kWait);
    QNetworkReply *reply = get(kListName);
    connect(reply, &QNetworkReply::finished, this, [this, reply] { listArrived(reply); });
}

void LanguageController::listArrived(QNetworkReply *reply)
{
    reply->deleteLater();
    m_reply = nullptr;
    if (!m_tooLarge)
        m_body += reply->readAll();
    const QByteArray body = m_body;
    m_body.clear();
    const QString fault = replyFault(reply, body);
    if (!fault.isEmpty()) {
        setStatus(kConnectionError + QStringLiteral(": ") + fault);
        return;
    }
    for (const core::LanguageChoice &c : core::parseLanguageList(QString::fromUtf8(body)))
        m_choices << c;
    Q_EMIT choicesChanged();
    setStatus(kChoose);
}

void LanguageController::choose(int index)
{
    if (index < 0 || index >= m_choices.size())
        return;
    const core::LanguageChoice choice = m_choices[index];
    if (index < builtInChoices().size()) {
        // A built-in language needs no server: whatever was still on its way
        // is dropped unread.
        if (m_reply) {
            m_reply->disconnect(this);
            m_reply->abort();
            m_reply->deleteLater();
            m_reply = nullptr;
        }
        if (storeAndApply(builtInFile(choice.fileName), choice.label))
            Q_EMIT languageChosen(choice.label);
        return;
    }
    if (busy())
        return;
    setStatus(kWait);
    QNetworkReply *reply = get(choice.fileName);
    connect(reply, &QNetworkReply::finished, this, [this, reply, choice] { fileArrived(reply, choice); });
}

void LanguageController::fileArrived(QNetworkReply *reply, const core::LanguageChoice &choice)
{
    reply->deleteLater();
    m_reply = nullptr;
    if (!m_tooLarge)
        m_body += reply->readAll();
    const QByteArray body = m_body;
    m_body.clear();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QString fault = replyFault(reply, body);
    if (!fault.isEmpty()) {
        const QString why = (status == 404 ? kFileNotFound : kConnectionError) + QStringLiteral(": ") + fault;
        setStatus(why);
        Q_EMIT choiceFailed(why);
        return;
    }
    if (storeAndApply(body, choice.label))
        Q_EMIT languageChosen(choice.label);
}

bool LanguageController::storeAndApply(const QByteArray &bytes, const QString &label)
{
    const core::LanguageFileCheck check = core::checkLanguageFile(bytes, core::requiredLanguageKeys());
    QString why;
    if (!check.ok()) {
        why = kFileRefused + QStringLiteral(": ") + check.reason();
    } else {
        QSaveFile f(QDir(m_dataDir).filePath(kFileName));
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
            why = QStringLiteral("cannot write lang.ph: ") + f.errorString();
    }
    if (!why.isEmpty()) {
        setStatus(why);
        Q_EMIT choiceFailed(why);
        return false;
    }
    CurrentTexts::instance().apply(check.text);
    setStatus(label);
    return true;
}

} // namespace tervix::locale
