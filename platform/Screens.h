#pragma once
// One instance per form. Forms register a factory under their name; show()
// creates on demand. unload() hides the form and marks it unloaded at once;
// it is deleted only when no pause or modal box is running, because a nested
// loop may still have one of its handlers on the stack.
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

namespace platform {

class Screens {
public:
    using Factory = std::function<QWidget*()>;

    // Registers how to make the form called name (e.g. "frmMenu").
    static void registerFactory(const QString& name, Factory factory);
    static bool isRegistered(const QString& name);

    // The loaded instance, creating it when needed; nullptr when no factory
    // is registered for the name.
    static QWidget* load(const QString& name);
    // load() and show(); nullptr when unknown.
    static QWidget* show(const QString& name);
    // A new visit of a screen: a live instance of that name is unloaded first
    // (never reused), a fresh one is made and shown, and its activate() slot
    // is queued, so it runs after the opening handler has returned and the
    // opener has unloaded itself. nullptr when unknown.
    static QWidget* open(const QString& name);
    // A screen that stays loaded between visits (the lobby keeps its
    // connection and chat while a match runs): open() shows its live
    // instance again and queues its activation instead of making a new one.
    // Unloading it first still makes a new one.
    static void setKeptAcrossVisits(const QString& name, bool kept = true);
    // Runs a form's activate() slot now, if it has one.
    static void activate(QWidget* w);
    // The live instance or nullptr; never creates.
    static QWidget* find(const QString& name);
    template <class T> static T* find(const QString& name) { return qobject_cast<T*>(find(name)); }
    template <class T> static T* load(const QString& name) { return qobject_cast<T*>(load(name)); }

    // Adopts an instance made elsewhere (tests, or forms made by hand).
    static void adopt(const QString& name, QWidget* w);

    // Hides and marks unloaded; deletion is deferred until no nested loop runs.
    // A form with a public slot Form_Unload() has it called first.
    static void unload(const QString& name);
    static void unload(QWidget* w);
    // True when w is gone or was unloaded: callers check this after a pause.
    static bool isUnloaded(const QWidget* w);

    // Deletes everything unloaded now if nothing nested runs (also called
    // automatically when the nesting depth drops to zero).
    static void collect();
    // Unloads and deletes every form (end of the program, test clean-up).
    static void clear();
};

} // namespace platform
