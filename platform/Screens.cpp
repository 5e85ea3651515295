#include "platform/Screens.h"
#include "platform/Pause.h"

#include <QHash>
#include <QSet>
#include <QMetaObject>
#include <QTimer>
#include <vector>

namespace platform {

namespace {
struct Registry {
    QHash<QString, Screens::Factory> factories;
    QSet<QString> kept;
    QHash<QString, QPointer<QWidget>> live;
    std::vector<QPointer<QWidget>> doomed;
    bool hooked = false;
};

Registry& reg()
{
    static Registry r;
    if (!r.hooked) {
        r.hooked = true;
        SetIdleHook([] {
            // Defer to the event loop: the handler that closed the last
            // nested loop is still returning.
            QTimer::singleShot(0, [] { Screens::collect(); });
        });
    }
    return r;
}

const char* kUnloaded = "ostravelUnloaded";
} // namespace

void Screens::setKeptAcrossVisits(const QString& name, bool kept)
{
    if (kept)
        reg().kept.insert(name);
    else
        reg().kept.remove(name);
}

void Screens::registerFactory(const QString& name, Factory factory) { reg().factories[name] = std::move(factory); }
bool Screens::isRegistered(const QString& name) { return reg().factories.contains(name); }

QWidget* Screens::find(const QString& name)
{
    auto it = reg().live.find(name);
    if (it == reg().live.end() || !*it)
        return nullptr;
    if ((*it)->property(kUnloaded).toBool())
        return nullptr;
    return *it;
}

QWidget* Screens::load(const QString& name)
{
    if (QWidget* w = find(name))
        return w;
    auto f = reg().factories.find(name);
    if (f == reg().factories.end())
        return nullptr;
    QWidget* w = (*f)();
    if (w) {
        w->setObjectName(name);
        reg().live[name] = w;
    }
    return w;
}

QWidget* Screens::show(const QString& name)
{
    QWidget* w = load(name);
    if (w)
        w->show();
    return w;
}

QWidget* Screens::open(const QString& name)
{
    if (!isRegistered(name))
        return nullptr;
    if (QWidget* old = find(name); old && !reg().kept.contains(name))
        unload(old);
    QWidget* w = load(name);
    if (!w)
        return nullptr;
    w->show();
    // Delivered by the event loop, as a window system delivers activation:
    // whatever the opener does before returning (unloading itself and
    // releasing the shared display state) happens first.
    QPointer<QWidget> p(w);
    QMetaObject::invokeMethod(
        w,
        [p] {
            if (p && !isUnloaded(p))
                activate(p);
        },
        Qt::QueuedConnection);
    return w;
}

void Screens::activate(QWidget* w)
{
    if (w && w->metaObject()->indexOfMethod("activate()") >= 0)
        QMetaObject::invokeMethod(w, "activate", Qt::DirectConnection);
}

void Screens::adopt(const QString& name, QWidget* w)
{
    if (QWidget* old = find(name); old && old != w)
        unload(old);
    w->setObjectName(name);
    w->setProperty(kUnloaded, false);
    reg().live[name] = w;
}

void Screens::unload(const QString& name)
{
    if (QWidget* w = find(name))
        unload(w);
}

void Screens::unload(QWidget* w)
{
    if (!w || w->property(kUnloaded).toBool())
        return;
    w->setProperty(kUnloaded, true);
    // The form's own unload step runs now, while the form is still whole.
    if (w->metaObject()->indexOfMethod("Form_Unload()") >= 0)
        QMetaObject::invokeMethod(w, "Form_Unload", Qt::DirectConnection);
    w->hide();
    for (auto it = reg().live.begin(); it != reg().live.end(); ++it) {
        if (*it == w) {
            reg().live.erase(it);
            break;
        }
    }
    reg().doomed.emplace_back(w);
    if (NestedDepth() == 0)
        QTimer::singleShot(0, [] { Screens::collect(); });
}

bool Screens::isUnloaded(const QWidget* w) { return !w || w->property(kUnloaded).toBool(); }

void Screens::collect()
{
    if (NestedDepth() > 0)
        return;
    auto doomed = std::move(reg().doomed);
    reg().doomed.clear();
    for (auto& p : doomed)
        delete p.data();
}

void Screens::clear()
{
    // unload() takes each screen out of the live table: walk a copy, or the
    // table shifts under the walk and screens are passed over, left running.
    const QList<QPointer<QWidget>> live = reg().live.values();
    for (const auto& p : live)
        if (p)
            unload(p.data());
    reg().live.clear();
    auto doomed = std::move(reg().doomed);
    reg().doomed.clear();
    for (auto& p : doomed)
        delete p.data();
}

} // namespace platform
