#pragma once
// The chat boxes under the card screen and the game table in network play:
// the mirror of the lobby's chat and the send box, dark in the colours of the
// interface style so they belong to the panel above them.
class QLineEdit;
class QPlainTextEdit;

// zI: 0 style "Q1", 1 style "Q2".
void StyleChatBoxes(QPlainTextEdit* view, QLineEdit* entry, int zI);
