#pragma once

#include <QList>
#include <QString>

namespace tervix::core {

// Every text a window shows has a number: a language file ("[key]=text")
// replaces it by that number. Keys 1 to 80 are the numbers language files for
// this console have always used (32-39 and 59-62 are unused); keys from 100 up
// are the texts of the windows those files never covered, numbered by window
// in blocks of 100 (see the table in ui_texts.cpp and the README).
namespace text {
enum Key : int {
    EditGroup = 1,
    AddType = 2,
    ServiceTemplatesTitle = 3,
    ServiceTemplatesButton = 4,
    FrameLabel = 5,
    SlotLabel = 6,
    PortLabel = 7,
    ActiveLabel = 8,
    OwnNameLabel = 9,
    CancelButton = 10,
    AddButton = 11,
    ListCaptionPrefix = 12,
    SearchButton = 13,
    AddAsNew = 14,
    CopyToForm = 15,
    EditItem = 16,
    DeleteItem = 17,
    DiagnoseItem = 18,
    RebootButton = 19,
    RefreshInfoButton = 20,
    ImportButton = 21,
    IdleMinutesLabel = 22,
    RefreshUnauthorised = 23,
    NameColumn = 24,
    SearchText = 25,
    SearchGo = 26,
    SearchByName = 27,
    SearchBySerial = 28,
    SearchByType = 29,
    SearchByPlace = 30,
    SearchHint = 31,
    ImportFrame = 40,
    ImportStart = 41,
    ImportStepOnts = 42,
    ImportStepServicePorts = 43,
    ImportStepVlans = 44,
    ImportStepMulticast = 45,
    ImportApply = 46,
    AccountsRootWarning = 47,
    AccountsStep1 = 48,
    AccountsNewUser = 49,
    AccountsPassword = 50,
    AccountsRepeat = 51,
    AccountsAdd = 52,
    AccountsStep2 = 53,
    AccountsEnableSsh = 54,
    AccountsStep3 = 55,
    AccountsStep3b = 56,
    AccountsCancel = 57,
    NotConnected = 58,
    TemplateName = 63,
    TemplateActive = 64,
    TemplateRow1 = 65,
    TemplateRow2 = 66,
    TemplateRow3 = 67,
    TemplateRow4 = 68,
    TemplateAdd = 69,
    TemplateCancel = 70,
    ConnectButton = 71,
    TemplateEdit = 72,
    TemplateDelete = 73,
    DiagnoseAllButton = 74,
    ChartItem = 75,
    ChartButton = 76,
    ScanRefreshAll = 77,
    CriticalCaption = 78,
    ProposeServicePortsTip = 79,
    ProposeIdTip = 80,
    FirstFurtherKey = 100,
};
} // namespace text

// One row of a window's table of texts (see the ui_texts_*.h headers).
struct UiTextRow
{
    int key;
    const char16_t *polish;
};

struct UiText
{
    int key = 0;
    QString polish; // the design text, shown until a language file replaces it
};

// Every key with its built-in Polish text, in increasing key order.
const QList<UiText> &uiTexts();
// The built-in text of `key`; empty for a key the table does not hold.
QString defaultUiText(int key);
// The keys a language file must have to be used: those language files have
// always carried (the further keys are optional: a missing one keeps its text).
QList<int> requiredLanguageKeys();

} // namespace tervix::core
