#pragma once

#include "core/batch_answers.h"
#include "core/command_batch.h"
#include "core/ont_config_settings.h"
#include "core/ont_config_template.h"

#include <QObject>
#include <QStringList>
#include <QTimer>

#include <functional>

namespace tervix::provisioning {
class ControllerContext;
}

namespace tervix::ontconfig {

// Replaces an ONT's whole configuration: the OLT restores the ONT's factory
// settings, resets the ONT once it has come up with them, and finally loads
// the configuration generated from a template, which the console writes into
// the folder of the operator's FTP server, from which the OLT fetches it.
//
// The cycle counts down seconds on a timer: the restore at once, the reset at
// kResetAt, the load at zero. Nothing touches the OLT before the values, the
// FTP fields, the folder and the template have been checked and the
// configuration generated; every batch is judged by the OLT's answers, and a
// refusal ends the cycle with the OLT's words.
class OntConfigController : public QObject
{
    Q_OBJECT
public:
    static constexpr int kCountdownSeconds = 140;
    static constexpr int kResetAt = 73;
    // One countdown second; scaled with the console's other timings.
    static constexpr int kSecondMs = 1000;

    enum class Phase {
        Idle,          // no cycle
        Restoring,     // the restore batch is typed or judged
        WaitingReset,  // counting down to the reset
        Resetting,     // the reset batch is typed or judged
        WaitingLoad,   // counting down to the load
        Loading,       // the load batch is typed or judged
        Loaded,        // the OLT took the load; a new load may be asked for
        RestoreOnly,   // "factory reset only": its batch is typed or judged
    };

    explicit OntConfigController(provisioning::ControllerContext &context, QObject *parent = nullptr);

    // The folder of the templates and the settings files.
    void setDataDir(const QString &dir) { m_dataDir = dir; }
    QString dataDir() const { return m_dataDir; }
    // The settings of the OLT with this key, when it has a file; the fields
    // keep their values otherwise.
    void loadSettings(const QString &dataDir, const QString &oltKey);
    // Writes the settings file of the current OLT, readable by its owner only.
    bool saveSettings();
    QString settingsPath() const;

    const core::OntConfigSettings &settings() const { return m_settings; }
    void setSettings(const core::OntConfigSettings &s) { m_settings = s; }
    const core::OntConfigValues &values() const { return m_values; }
    void setValues(const core::OntConfigValues &v) { m_values = v; }
    const core::OntConfigTarget &place() const { return m_place; }

    // An entry point names the ONT. While a cycle counts down the ONT stays
    // and this returns false: the window only shows.
    bool openFor(const core::OntConfigTarget &place);
    // "Cancel/Anuluj": stops the countdown and empties the log.
    void cancel();
    // "Go change!": checks everything, then the restore. False when nothing was sent.
    bool start();
    // "Change!/Wgraj!": writes the configuration and asks the OLT to load it.
    // Runs by itself at the end of the countdown; by hand only once it has ended.
    bool load();
    // The factory restore alone, without a configuration to follow.
    bool factoryRestoreOnly();

    Phase phase() const { return m_phase; }
    bool counting() const { return m_tick.isActive(); }
    int countdown() const { return m_countdown; }
    bool busy() const { return m_phase != Phase::Idle && m_phase != Phase::Loaded; }
    const QStringList &log() const { return m_log; }
    // The file of the current ONT in the FTP folder (whether written or not).
    QString outputPath() const;
    QString templatePath(int templateNumber) const;

    // True while another run reads the session's answers about an ONT.
    void setOntInfoBusy(std::function<bool()> busy) { m_ontInfoBusy = std::move(busy); }
    // A template fetch ended: a failure is logged, so the operator knows the
    // generator works with the copy it had (or has none yet).
    void noteTemplateFetch(const QString &fileName, bool ok, const QString &why);
    // The countdown's second, for tests that scale it further.
    void setSecondMs(int ms) { m_tick.setInterval(ms); }

Q_SIGNALS:
    void logChanged();
    void stateChanged();
    void countdownChanged(int seconds);
    // The FTP folder does not exist (the window marks the field).
    void folderMissing();
    // The cycle ended: loaded (true) or stopped (false, the log says why).
    void cycleFinished(bool loaded);
    void factoryRestoreFinished(bool confirmed);

private:
    enum class Check { ForStart, ForLoad };
    // Everything that is checked before the OLT is touched; false (and the
    // operator told) when something fails. The generated document comes back
    // in *document.
    bool checkBeforeOlt(QByteArray *document);
    QString folderPath() const;
    void onTick();
    void runBatch(const core::CommandBatch &batch, Phase phase);
    void judgeLater(quint64 batch, const QString &output);
    void judge(quint64 batch, const QString &output);
    void afterRestore(const QString &refusal);
    void afterReset(const QString &refusal);
    void afterLoad(const QString &refusal);
    void stopCycle(const QString &why);
    void setPhase(Phase p);
    void addLog(const QString &line);
    void removeLastLog();
    QString stamp() const;

    provisioning::ControllerContext &m_context;
    QString m_dataDir;
    QString m_oltKey;
    core::OntConfigSettings m_settings;
    core::OntConfigValues m_values;
    core::OntConfigTarget m_place;
    std::function<bool()> m_ontInfoBusy;

    Phase m_phase = Phase::Idle;
    QTimer m_tick;
    int m_countdown = 0;
    QStringList m_log;

    quint64 m_batch = 0;
    bool m_awaiting = false;
    QStringList m_typed;
};

} // namespace tervix::ontconfig
