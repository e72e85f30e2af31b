#include "ontconfig/ont_config_wiring.h"

#include "app/main_window.h"
#include "core/ont_record.h"
#include "core/ui_texts_ont_config.h"
#include "locale/current_texts.h"
#include "locale/text_binder.h"
#include "ontconfig/ont_config_controller.h"
#include "ontconfig/ont_config_window.h"
#include "ontconfig/template_download_controller.h"
#include "provisioning/add_ont_form.h"
#include "provisioning/provisioning_wiring.h"
#include "registry/ont_info_controller.h"
#include "registry/ont_list.h"
#include "registry/ont_list_panel.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tervix::ontconfig {

OntConfigWiring::OntConfigWiring(app::MainWindow &main, const QString &appDir)
    : QObject(nullptr) // owned by the main window's member
    , m_main(main)
    , m_controller(new OntConfigController(main.provisioning().context(), this))
    , m_window(new OntConfigWindow(*m_controller, &main))
    , m_downloads(new TemplateDownloadController(this))
{
    m_controller->setDataDir(appDir);
    m_controller->setOntInfoBusy([&main] { return main.ontInfo().running(); });
    // The FTP settings and the two VLANs follow the OLT.
    connect(&main.login(), &app::OltLoginController::ontListLoadRequested, this,
            [this](const QString &dir, const QString &key) {
                m_controller->loadSettings(dir, key);
                m_window->showController();
            });
    using namespace core::text::ont_config;
    locale::bindText(main.ontListPanel().setMenuItem(registry::OntListPanel::OntConfiguration,
                                                     locale::uiText(ListMenuItem),
                                                     [this] { openFromList(m_main.ontListPanel().selectedAdvancedRow()); }),
                     ListMenuItem);
    confButton = new QPushButton;
    locale::bindText(confButton, FormButton);
    confButton->setObjectName(QStringLiteral("ontConfigButton"));
    main.addFormArea()->addWidget(confButton);
    // Only an authorised ONT loaded for editing has a configuration to replace.
    confButton->setEnabled(main.addForm().editedRow >= 0);
    connect(&main.addForm(), &provisioning::AddOntForm::editedRowChanged, confButton,
            [this](int row) { confButton->setEnabled(row >= 0); });
    connect(confButton, &QPushButton::clicked, this, &OntConfigWiring::openFromForm);
    connect(m_downloads, &TemplateDownloadController::fetched, m_controller, &OntConfigController::noteTemplateFetch);
    m_downloads->fetchAll(appDir);
}

OntConfigWiring::~OntConfigWiring() = default;

void OntConfigWiring::openFromList(int row)
{
    registry::OntList &list = m_main.ontList();
    if (!list.isValidRow(row))
        return;
    const core::OntRecord r = list.record(row);
    if (m_controller->openFor({r.ponType, r.frame, r.slot, r.port, r.ontId, r.name}))
        m_window->showController();
    m_window->show();
    m_window->raise();
}

void OntConfigWiring::openFromForm()
{
    provisioning::AddOntForm &form = m_main.addForm();
    // Only an authorised ONT loaded for editing; ignored while a cycle counts down.
    if (form.editedRow < 0 || m_controller->counting())
        return;
    const core::OntConfigTarget place{form.ponTypeText(), form.frame->text().trimmed(), form.slot->text().trimmed(),
                               form.port->text().trimmed(), form.ontId->text().trimmed(), form.name->text()};
    if (!m_controller->openFor(place))
        return;
    m_window->showController();
    m_window->show();
    m_window->raise();
}

} // namespace tervix::ontconfig
