#pragma once

#include "core/language_file.h"

#include <QList>
#include <QObject>
#include <QNetworkReply>
#include <QPointer>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;
class QWidget;

namespace tervix::locale {

// The language of the windows: "lang.ph" of the data folder applied at
// start-up, the list of languages (the two built into the program and those
// the language server publishes), and a choice downloaded, checked, stored
// and applied. Downloads run on the event loop with a time-out; a file is
// written (atomically) and applied only once it has passed its checks, and a
// file that fails them is reported and left where it is.
class LanguageController : public QObject
{
    Q_OBJECT
public:
    static constexpr int kDefaultTimeoutMs = 15000;
    static inline const QString kFileName = QStringLiteral("lang.ph");
    static inline const QString kListName = QStringLiteral("lang.txt");

    explicit LanguageController(const QString &dataDir, QObject *parent = nullptr);
    ~LanguageController() override;

    // The folder on the language server that holds "lang.txt" and the files;
    // empty: no server, only the built-in languages are offered.
    void setServerFolder(const QUrl &folder) { m_folder = folder; }
    QUrl serverFolder() const { return m_folder; }
    void setTimeoutMs(int ms) { m_timeoutMs = ms; }
    void setDialogParent(QWidget *parent) { m_dialogParent = parent; }

    enum class StoredFile { Applied, Missing, Invalid };
    // Applies "lang.ph" when it is there and passes its checks. An unusable
    // file is reported once in a box and kept (the operator may want to look
    // at it); the built-in texts stay.
    StoredFile applyStoredFile();

    // The chooser's list: the built-in languages at once, then the server's
    // entries when its list arrives.
    void fetchList();
    const QList<core::LanguageChoice> &choices() const { return m_choices; }
    // Downloads (or takes from the program) choice `index`, checks it, writes
    // it as "lang.ph" and applies it.
    void choose(int index);
    bool busy() const { return m_reply != nullptr; }
    QString status() const { return m_status; }

    // The built-in files: Polish (the table's texts) and English.
    static QByteArray builtInFile(const QString &fileName);
    static QList<core::LanguageChoice> builtInChoices();

Q_SIGNALS:
    // The chooser's status line ("Chose Lang/Country", "error connection: ...").
    void statusChanged(const QString &status);
    void choicesChanged();
    // A chosen language was stored and applied: the chooser may close.
    void languageChosen(const QString &label);
    // A choice failed; the status line says why and nothing was changed.
    void choiceFailed(const QString &why);

private:
    void setStatus(const QString &status);
    QNetworkReply *get(const QString &name);
    QString replyFault(QNetworkReply *reply, const QByteArray &body) const;
    void listArrived(QNetworkReply *reply);
    void fileArrived(QNetworkReply *reply, const core::LanguageChoice &choice);
    // Checks, stores and applies; false (status set) when the file is refused.
    bool storeAndApply(const QByteArray &bytes, const QString &label);

    QString m_dataDir;
    QUrl m_folder;
    int m_timeoutMs = kDefaultTimeoutMs;
    QNetworkAccessManager *m_network = nullptr;
    QPointer<QNetworkReply> m_reply; // one request at a time
    QByteArray m_body;
    bool m_tooLarge = false;
    QList<core::LanguageChoice> m_choices;
    QString m_status;
    QWidget *m_dialogParent = nullptr;
};

} // namespace tervix::locale
