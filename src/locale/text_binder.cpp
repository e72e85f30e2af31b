#include "locale/text_binder.h"

#include "locale/current_texts.h"
#include "ui/plain_label.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>

#include <vector>

namespace tervix::locale {

namespace {

struct Binding
{
    QPointer<QObject> target;
    int key = 0;
    TextRole role = TextRole::Text;
    int index = -1;
    std::function<void()> apply; // set for onTextsChanged
};

void setText(QObject *o, const QString &t)
{
    if (auto *l = qobject_cast<QLabel *>(o)) {
        l->setTextFormat(Qt::PlainText);
        l->setText(t);
    } else if (auto *b = qobject_cast<QAbstractButton *>(o)) {
        b->setText(t);
    } else if (auto *g = qobject_cast<QGroupBox *>(o)) {
        g->setTitle(t);
    } else if (auto *a = qobject_cast<QAction *>(o)) {
        a->setText(t);
    } else if (auto *e = qobject_cast<QLineEdit *>(o)) {
        e->setText(t);
    } else {
        o->setProperty("text", t);
    }
}

void setColumn(QObject *o, int index, const QString &t)
{
    if (auto *tree = qobject_cast<QTreeWidget *>(o)) {
        if (QTreeWidgetItem *h = tree->headerItem())
            h->setText(index, t);
    } else if (auto *table = qobject_cast<QTableWidget *>(o)) {
        if (QTableWidgetItem *h = table->horizontalHeaderItem(index))
            h->setText(t);
        else
            table->setHorizontalHeaderItem(index, new QTableWidgetItem(t));
    } else if (auto *model = qobject_cast<QAbstractItemModel *>(o)) {
        model->setHeaderData(index, Qt::Horizontal, t);
    }
}

void put(const Binding &b)
{
    QObject *o = b.target;
    if (!o)
        return;
    if (b.apply) {
        b.apply();
        return;
    }
    const QString t = uiText(b.key);
    switch (b.role) {
    case TextRole::Text:
        setText(o, t);
        break;
    case TextRole::WindowTitle:
        if (auto *w = qobject_cast<QWidget *>(o))
            w->setWindowTitle(t);
        break;
    case TextRole::ToolTip:
        if (auto *w = qobject_cast<QWidget *>(o))
            w->setToolTip(t);
        else if (auto *a = qobject_cast<QAction *>(o))
            a->setToolTip(t);
        break;
    case TextRole::Placeholder:
        if (auto *e = qobject_cast<QLineEdit *>(o))
            e->setPlaceholderText(t);
        break;
    case TextRole::Item:
        if (auto *c = qobject_cast<QComboBox *>(o); c && b.index >= 0 && b.index < c->count())
            c->setItemText(b.index, t);
        break;
    case TextRole::Column:
        setColumn(o, b.index, t);
        break;
    case TextRole::Tab:
        if (auto *tabs = qobject_cast<QTabWidget *>(o); tabs && b.index >= 0 && b.index < tabs->count())
            tabs->setTabText(b.index, t);
        break;
    }
}

// Every binding of the program, re-applied in the order made, so a composed
// text that reads a bound one sees it already changed.
class Binder
{
public:
    static Binder &instance()
    {
        static Binder binder;
        return binder;
    }

    void add(Binding b)
    {
        put(b);
        // Windows come and go (every test builds a console): forget the dead
        // now and then rather than only when the language changes.
        if (++m_added % 256 == 0)
            std::erase_if(m_bindings, [](const Binding &x) { return x.target.isNull(); });
        m_bindings.push_back(std::move(b));
    }

private:
    Binder()
    {
        QObject::connect(&CurrentTexts::instance(), &CurrentTexts::changed, &CurrentTexts::instance(),
                         [this] { reapply(); });
    }

    void reapply()
    {
        std::erase_if(m_bindings, [](const Binding &b) { return b.target.isNull(); });
        for (const Binding &b : m_bindings)
            put(b);
    }

    std::vector<Binding> m_bindings;
    unsigned m_added = 0;
};

} // namespace

void bindText(QObject *target, int key, TextRole role, int index)
{
    if (!target)
        return;
    Binder::instance().add({target, key, role, index, {}});
}

QLabel *boundLabel(int key, QWidget *parent)
{
    QLabel *label = ui::plainLabel(parent);
    bindText(label, key);
    return label;
}

void followLanguageInHeaders(QAbstractItemModel *model)
{
    onTextsChanged(model, [model] {
        if (const int columns = model->columnCount(); columns > 0)
            Q_EMIT model->headerDataChanged(Qt::Horizontal, 0, columns - 1);
    });
}

void onTextsChanged(QObject *owner, std::function<void()> apply)
{
    if (!owner || !apply)
        return;
    Binder::instance().add({owner, 0, TextRole::Text, -1, std::move(apply)});
}

} // namespace tervix::locale
