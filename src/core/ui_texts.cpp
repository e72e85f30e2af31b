#include "core/ui_texts.h"

#include "core/ui_texts_accounts.h"
#include "core/ui_texts_import.h"
#include "core/ui_texts_language.h"
#include "core/ui_texts_main_window.h"
#include "core/ui_texts_olt_config.h"
#include "core/ui_texts_olt_view.h"
#include "core/ui_texts_ont_config.h"
#include "core/ui_texts_ont_info.h"
#include "core/ui_texts_ont_list.h"
#include "core/ui_texts_provisioning.h"
#include "core/ui_texts_signal.h"
#include "core/ui_texts_templates.h"
#include "core/ui_texts_tools.h"

#include <algorithm>
#include <span>

namespace tervix::core {

namespace {

// Keys 1-80: the texts language files have always carried. Keys from 100 up
// are in the window's own table, one block of 100 per window (100 main window,
// 200 add form and unauthorised tab, 300 ONT list, 400 ONT information, 500
// import, 600 templates, 700 accounts, 800 signal windows, 900 OLT picture and
// all-ONT view, 1000 and 1100 OLT configuration, 1200 ONT configuration, 1300
// search, trace log and typed commands, 1400 the language chooser).
constexpr UiTextRow kRows[] = {
    {1, u"Edycja  / dodawanie ONT !"},
    {2, u"TYP DODAWANIA"},
    {3, u"Twoje profile uslugowe"},
    {4, u"+ profil uslg."},
    {5, u"Buda"},
    {6, u"karta"},
    {7, u"Port"},
    {8, u"Aktywny"},
    {9, u"WlasnaNazwa"},
    {10, u"Anuluj"},
    {11, u"[+] Dodaj"},
    {12, u"Autoryzowane koncowki:"},
    {13, u"Uruchom wyszukiwarke"},
    {14, u"Dodaj jako nowe"},
    {15, u"Tylko kopjuj do edycji"},
    {16, u"Edytuj"},
    {17, u"Usun"},
    {18, u"Diagnozuj / Info / Reboot"},
    {19, u"Reboot koncowki"},
    {20, u"Odswiez"},
    {21, u"[IMPORT DANYCH] Pobierz automatycznie info o onu!"},
    {22, u"min bezczynnosci sprawdz nieautoryzowane"},
    {23, u"Odswiez nieautoryzowane!"},
    {24, u"Nazwa"},
    {25, u"Szukany ciag"},
    {26, u"Szukaj"},
    {27, u"po Nazwie"},
    {28, u"po SN/MAC"},
    {29, u"po typie e/g.pon"},
    {30, u"0001 (buda slot port id)"},
    {31, u"Kliknij wybrana koncowke a zaznaczy sie ona na liscie!"},
    {40, u"Buda"},
    {41, u"Pobierz wszystkie koncowki z OLT!"},
    {42, u"- Zbieram informacje o koncowkach"},
    {43, u"- Zbieram informacje o servis portach/gemportach dla koncowek"},
    {44, u"- Zbieram informacje o VLAN (tag/untag transparent/transform)"},
    {45, u"- Zbieram informacje o BTV / Multicast / IGMP"},
    {46, u"Dodaj i uaktualnij koncowki na mojej liscie dodanych!"},
    {47, u"-- Nie jest zalecane korzystanie z root! --"},
    {48, u"1. Utworz nowego uzytkownika i wlacz dla niego ssh"},
    {49, u"Nowy uzytkownik"},
    {50, u"haslo"},
    {51, u"powtorz haslo"},
    {52, u"DODAJ"},
    {53, u"2. Jesli posiadasz uzytkow. bez ssh podaj jego nazwe by wlaczyc ssh"},
    {54, u"<- ---- wlacz ssh dla tego usera"},
    {55, u"3. Lub jesli posaidasz juz uzytkownika ssh innego niz root kliknij anuluj"},
    {56, u"i zaloguj sie na niego!"},
    {57, u"ANULUJ"},
    {58, u"Aby wykonac operacje najpierw sie polacz!"},
    {63, u"Nazwa profilu"},
    {64, u"Aktywny"},
    {65, u"Wlacz"},
    {66, u"Wlacz"},
    {67, u"Wlacz"},
    {68, u"Wlacz"},
    {69, u"dodaj"},
    {70, u"anuluj"},
    {71, u"Polacz"},
    {72, u"Edytuj"},
    {73, u"Usun"},
    {74, u"Diagnostyka ont / Diagnose all"},
    {75, u"Wykres / Chart Signal"},
    {76, u"Wykres / Chart Signal"},
    {77, u"Odswiez/Refresh all"},
    {78, u"Krytyczny sygnal | Critical Signal! vv"},
    {79, u"Wykryj kolejne Servis Porty!"},
    {80, u"Wykryj kolejne idONT!"},
};

} // namespace

const QList<UiText> &uiTexts()
{
    static const QList<UiText> table = [] {
        QList<UiText> t;
        const std::span<const UiTextRow> blocks[] = {
            kRows,
            mainWindowTextRows(),
            provisioningTextRows(),
            ontListTextRows(),
            ontInfoTextRows(),
            importWindowTextRows(),
            templatesTextRows(),
            accountsTextRows(),
            signalTextRows(),
            oltViewTextRows(),
            oltConfigTextRows(),
            ontConfigTextRows(),
            toolsTextRows(),
            languageTextRows(),
        };
        for (std::span<const UiTextRow> rows : blocks) {
            for (const UiTextRow &r : rows)
                t.append({r.key, QString::fromUtf16(r.polish)});
        }
        std::sort(t.begin(), t.end(), [](const UiText &a, const UiText &b) { return a.key < b.key; });
        return t;
    }();
    return table;
}

QString defaultUiText(int key)
{
    const QList<UiText> &t = uiTexts();
    const auto it = std::lower_bound(t.begin(), t.end(), key, [](const UiText &u, int k) { return u.key < k; });
    return it != t.end() && it->key == key ? it->polish : QString();
}

QList<int> requiredLanguageKeys()
{
    QList<int> keys;
    for (const UiText &u : uiTexts()) {
        if (u.key < text::FirstFurtherKey)
            keys << u.key;
    }
    return keys;
}

} // namespace tervix::core
