#pragma once
// The chat boxes under the card screen and the game table in network play:
// the mirror of the lobby's chat and the send box, dark in the colours of the
// interface style so they belong to the panel above them.
class QLineEdit;
class QPlainTextEdit;
class QWidget;

// zI: 0 style "Q1", 1 style "Q2".
void StyleChatBoxes(QPlainTextEdit* view, QLineEdit* entry, int zI);

// Makes both boxes on form, right under the panel above (the mirror 94 px
// high, the send box 22 px below it), shows and styles them.
void MakeChatBoxes(QWidget* form, const QWidget* above, int zI, QPlainTextEdit*& view, QLineEdit*& entry);
