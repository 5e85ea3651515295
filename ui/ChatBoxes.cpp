/*
 * Creates, places and colours the chat view and its send box. MakeChatBoxes builds the pair and
 * ends in StyleChatBoxes, which can also be called alone to recolour existing boxes.
 */
#include "ui/ChatBoxes.h"

#include <QLineEdit>
#include <QPlainTextEdit>

void StyleChatBoxes(QPlainTextEdit* view, QLineEdit* entry, int zI)
{
    // Q1: azure on deep blue-black; Q2: pale grey-green on dark bronze.
    const char* viewCss = zI == 1
        ? "QPlainTextEdit { background: #15130c; color: #b4b4a0; border: 1px solid #664d00; padding: 2px 4px; }"
        : "QPlainTextEdit { background: #07101f; color: #bfe6ff; border: 1px solid #1f5f99; padding: 2px 4px; }";
    const char* entryCss = zI == 1
        ? "QLineEdit { background: #221d10; color: #e0e4d4; border: 1px solid #664d00; padding: 0 4px; }"
          "QLineEdit:focus { border: 1px solid #a0b4b4; } QLineEdit:disabled { color: #5f5a48; }"
        : "QLineEdit { background: #0d1a30; color: #e8f4ff; border: 1px solid #1f5f99; padding: 0 4px; }"
          "QLineEdit:focus { border: 1px solid #00a9fb; } QLineEdit:disabled { color: #4a5a70; }";
    // Either box may be null and is then skipped.
    if (view) {
        view->setStyleSheet(QString::fromLatin1(viewCss));
        view->setFrameShape(QFrame::NoFrame);
    }
    if (entry) {
        entry->setStyleSheet(QString::fromLatin1(entryCss));
        entry->setMaxLength(512);
    }
}

void MakeChatBoxes(QWidget* form, const QWidget* above, int zI, QPlainTextEdit*& view, QLineEdit*& entry)
{
    view = new QPlainTextEdit(form);
    view->setReadOnly(true);
    entry = new QLineEdit(form);
    // The geometry takes the panel to start at the form's top left corner. A panel 300 wide and
    // 200 high puts the view at y 200 to 293 and the send box at y 296, both 298 wide.
    view->setGeometry(1, above->height(), above->width() - 2, 94);
    entry->setGeometry(1, above->height() + 96, above->width() - 2, 22);
    entry->setObjectName(QStringLiteral("txtSend"));
    // A child added to a form that is already visible stays hidden until it is shown.
    view->show();
    entry->show();
    StyleChatBoxes(view, entry, zI);
}
