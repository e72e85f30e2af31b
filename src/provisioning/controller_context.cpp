#include "provisioning/controller_context.h"

#include "core/ui_texts.h"
#include "locale/current_texts.h"
#include "session/olt_session.h"
#include "session/step_engine.h"
#include "session/trace_log.h"
#include "ui/dialog_service.h"

namespace tervix::provisioning {

ControllerContext::ControllerContext(session::OltSession &session, session::StepEngine &engine,
                                     registry::OntList &list, session::TraceLog *trace)
    : m_session(session)
    , m_engine(engine)
    , m_list(list)
    , m_trace(trace)
{
}

bool ControllerContext::isReady() const
{
    return m_hooks.sessionReady && m_hooks.sessionReady();
}

void ControllerContext::setSessionReady(bool ready) const
{
    if (m_hooks.setSessionReady)
        m_hooks.setSessionReady(ready);
}

void ControllerContext::keepAlive() const
{
    if (m_hooks.keepAlive)
        m_hooks.keepAlive();
}

void ControllerContext::refreshCaption() const
{
    if (m_hooks.refreshCaption)
        m_hooks.refreshCaption();
}

void ControllerContext::trace(const QString &tag) const
{
    if (m_trace)
        m_trace->add(tag);
}

void ControllerContext::error(const QString &caption, const QString &text) const
{
    ui::DialogService::instance().error(m_dialogParent, caption, text);
}

void ControllerContext::information(const QString &caption, const QString &text) const
{
    ui::DialogService::instance().message(m_dialogParent, caption, text, ui::DialogService::Icon::Information);
}

bool ControllerContext::askYes(const QString &caption, const QString &text) const
{
    return ui::DialogService::instance().question(m_dialogParent, caption, text) == ui::DialogService::Answer::Yes;
}

void ControllerContext::notConnectedError() const
{
    error(QStringLiteral("Blad polaczenia!"), locale::uiText(core::text::NotConnected));
}

void ControllerContext::sendForJudging(QObject *owner, const core::CommandBatch &batch, int step,
                                       std::function<bool()> stillCurrent, std::function<void()> dropped,
                                       std::function<void()> arming) const
{
    const quint64 droppedBefore = m_session.droppedLines();
    m_session.send(batch);
    m_session.pacer().enqueueAction([this, owner, step, droppedBefore, stillCurrent = std::move(stillCurrent),
                                     dropped = std::move(dropped), arming = std::move(arming)] {
        if (!stillCurrent())
            return;
        if (m_session.droppedLines() != droppedBefore) {
            QMetaObject::invokeMethod(owner, dropped, Qt::QueuedConnection);
            return;
        }
        if (arming)
            arming();
        m_engine.arm(step);
    });
}

} // namespace tervix::provisioning
