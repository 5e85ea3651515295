/*
 * Turns each message or input request into a record, logs it, and then either hands it to the
 * installed responder or builds and runs a real Qt box. Both paths hold a ModalScope while the
 * answer is pending, so NestedDepth() counts the box. The responder, log, parent and look are
 * shared by the whole process and set through Dialogs. The make functions only build and dress a
 * box; they neither log nor run it.
 */
#include "platform/Dialogs.h"
#include "platform/Pause.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>

namespace platform {

namespace {
DialogResponder g_responder;
std::vector<DialogRecord> g_log;
// Becomes null by itself when the widget is destroyed, so parentWidget() then falls back to the
// active window.
QPointer<QWidget> g_parent;
Dialogs::Look g_look;

QWidget* parentWidget()
{
    if (g_parent)
        return g_parent;
    return QApplication::activeWindow();
}

QMessageBox::Icon toQt(Icon i)
{
    switch (i) {
    case Icon::Critical: return QMessageBox::Critical;
    case Icon::Question: return QMessageBox::Question;
    case Icon::Exclamation: return QMessageBox::Warning;
    case Icon::Information: return QMessageBox::Information;
    case Icon::None: break;
    }
    return QMessageBox::NoIcon;
}
} // namespace

Answer MsgBox(const QString& text, Buttons buttons, Icon icon, const QString& title)
{
    DialogRecord rec{DialogRecord::Kind::Message, text, title, buttons, icon, {}};
    // Logged before it is answered, so a responder that reads the log finds its own box as the
    // last entry.
    g_log.push_back(rec);
    if (g_responder) {
        ModalScope scope;
        return g_responder(rec).answer;
    }
    const auto box = Dialogs::makeMessageBox(rec, parentWidget());
    int r;
    {
        ModalScope scope;
        r = box->exec();
    }
    switch (r) {
    case QMessageBox::Ok: return Answer::OK;
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Retry: return Answer::Retry;
    default: break;
    }
    // Closing a box by its frame counts as its "no" answer.
    if (buttons == Buttons::YesNo)
        return Answer::No;
    // An OK box has no other outcome. The remaining button sets all contain Cancel, and a pressed
    // Cancel button also ends up here, through the default case.
    if (buttons == Buttons::OK)
        return Answer::OK;
    return Answer::Cancel;
}

QString InputBox(const QString& prompt, const QString& title, const QString& defaultText)
{
    DialogRecord rec{DialogRecord::Kind::Input, prompt, title, Buttons::OKCancel, Icon::None, defaultText};
    g_log.push_back(rec);
    if (g_responder) {
        ModalScope scope;
        DialogReply r = g_responder(rec);
        // Yes counts as acceptance too: after answerAll(Answer::Yes) an input box returns its
        // default text, while No, Cancel and Retry give an empty one.
        return (r.answer == Answer::OK || r.answer == Answer::Yes) ? r.text : QString();
    }
    const auto box = Dialogs::makeInputBox(rec, parentWidget());
    bool ok = false;
    {
        // The inner braces end the nested depth as soon as the box closes; the box itself lives
        // on, because its text is read afterwards.
        ModalScope scope;
        ok = box->exec() == QDialog::Accepted;
    }
    // An accepted empty line and a cancel both come back as empty text.
    return ok ? box->textValue() : QString();
}

void Dialogs::setResponder(DialogResponder responder) { g_responder = std::move(responder); }
bool Dialogs::hasResponder() { return static_cast<bool>(g_responder); }
const std::vector<DialogRecord>& Dialogs::log() { return g_log; }
void Dialogs::clearLog() { g_log.clear(); }
void Dialogs::setParent(QWidget* parent) { g_parent = parent; }
void Dialogs::setLook(Look look) { g_look = std::move(look); }

std::unique_ptr<QMessageBox> Dialogs::makeMessageBox(const DialogRecord& rec, QWidget* parent)
{
    auto box = std::make_unique<QMessageBox>(toQt(rec.icon), rec.title, rec.text, QMessageBox::NoButton, parent);
    switch (rec.buttons) {
    case Buttons::OK: box->setStandardButtons(QMessageBox::Ok); break;
    case Buttons::OKCancel: box->setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case Buttons::YesNo: box->setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case Buttons::YesNoCancel:
        box->setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    case Buttons::RetryCancel: box->setStandardButtons(QMessageBox::Retry | QMessageBox::Cancel); break;
    }
    // Runs last, so the look finds the buttons already in place.
    if (g_look)
        g_look(box.get());
    return box;
}

std::unique_ptr<QInputDialog> Dialogs::makeInputBox(const DialogRecord& rec, QWidget* parent)
{
    auto box = std::make_unique<QInputDialog>(parent);
    box->setWindowTitle(rec.title);
    box->setLabelText(rec.text);
    box->setInputMode(QInputDialog::TextInput);
    box->setTextEchoMode(QLineEdit::Normal);
    box->setTextValue(rec.defaultText);
    if (g_look)
        g_look(box.get());
    return box;
}

void Dialogs::answerAll(Answer a)
{
    // Captures the answer by value, since the responder outlives this call.
    setResponder([a](const DialogRecord& rec) {
        DialogReply r;
        r.answer = a;
        r.text = rec.defaultText;
        return r;
    });
}

} // namespace platform
