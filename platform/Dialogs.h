#pragma once
// Message and input boxes with the exact text, buttons, icon and title the
// screens ask for. Tests install a responder that records and answers every
// box, so nothing ever blocks on a real modal dialog there.
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QDialog;
class QInputDialog;
class QMessageBox;
class QWidget;

namespace platform {

enum class Buttons { OK, OKCancel, YesNo, YesNoCancel, RetryCancel };
enum class Icon { None, Critical, Question, Exclamation, Information };
enum class Answer { OK, Cancel, Yes, No, Retry };

struct DialogRecord {
    enum class Kind { Message, Input } kind = Kind::Message;
    QString text;     // message or prompt
    QString title;
    Buttons buttons = Buttons::OK;
    Icon icon = Icon::None;
    QString defaultText; // input boxes only
};

struct DialogReply {
    Answer answer = Answer::OK;
    QString text; // input boxes: the typed text (empty on Cancel)
};

using DialogResponder = std::function<DialogReply(const DialogRecord&)>;

// Shows a message box; returns the button pressed.
Answer MsgBox(const QString& text, Buttons buttons = Buttons::OK, Icon icon = Icon::None,
              const QString& title = QStringLiteral("Ostravel"));

// Shows an input box; returns the typed text, or an empty text on Cancel.
QString InputBox(const QString& prompt, const QString& title, const QString& defaultText = QString());

class Dialogs {
public:
    // Installs a responder (tests). Pass nullptr to go back to real dialogs.
    static void setResponder(DialogResponder responder);
    static bool hasResponder();
    // Every box shown since the last clear, in order.
    static const std::vector<DialogRecord>& log();
    static void clearLog();
    // Convenience responder: answers every box with the given answer.
    static void answerAll(Answer a);
    // Parent for real boxes; the active window when unset.
    static void setParent(QWidget* parent);

    // Dresses every real box before it shows (the game's skin, installed
    // from above); texts, buttons, icons and titles stay as asked.
    using Look = std::function<void(QDialog* box)>;
    static void setLook(Look look);
    // The real boxes as MsgBox and InputBox show them, dressed, not yet
    // shown (screenshots).
    static std::unique_ptr<QMessageBox> makeMessageBox(const DialogRecord& rec, QWidget* parent = nullptr);
    static std::unique_ptr<QInputDialog> makeInputBox(const DialogRecord& rec, QWidget* parent = nullptr);
};

} // namespace platform
