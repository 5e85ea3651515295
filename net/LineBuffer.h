#pragma once
// Received bytes cut into protocol lines: every 0x87 ends a line (two in a
// row give an empty line), text after the last one waits for the next chunk.
// A line longer than MaxLineBytes is dropped, up to and including its
// terminator, so a peer can neither grow the buffer without bound nor slip
// part of an oversized line through. Lines stay bytes here; the caller
// decodes each one.
#include <QByteArray>
#include <QList>

namespace net {

class LineBuffer {
public:
    static constexpr qsizetype MaxLineBytes = 8192;

    // Appends a chunk; returns the lines it completed, in order.
    QList<QByteArray> feed(const QByteArray& chunk);
    void clear();
    // What waits for its terminator.
    const QByteArray& partial() const { return m_partial; }
    // True while the rest of an oversized line is being skipped.
    bool dropping() const { return m_dropping; }

private:
    QByteArray m_partial;
    bool m_dropping = false;
};

} // namespace net
