#include "locale/current_texts.h"

#include "core/language_file.h"
#include "core/ui_texts.h"

namespace tervix::locale {

CurrentTexts &CurrentTexts::instance()
{
    static CurrentTexts texts;
    return texts;
}

QString CurrentTexts::text(int key) const
{
    const auto it = m_texts.constFind(key);
    return it != m_texts.constEnd() ? *it : core::defaultUiText(key);
}

void CurrentTexts::apply(const QString &fileText)
{
    for (const core::UiText &t : core::uiTexts()) {
        if (const std::optional<QString> value = core::languageEntry(fileText, t.key))
            m_texts.insert(t.key, *value);
    }
    Q_EMIT changed();
}

void CurrentTexts::reset()
{
    m_texts.clear();
    Q_EMIT changed();
}

QString uiText(int key)
{
    return CurrentTexts::instance().text(key);
}

} // namespace tervix::locale
