/*
 * Scans each chunk terminator by terminator, while m_partial and m_dropping carry an unfinished or
 * oversized line over from one feed call to the next.
 */
#include "net/LineBuffer.h"

namespace net {

namespace {
constexpr char kTerminator = char(0x87);
}

QList<QByteArray> LineBuffer::feed(const QByteArray& chunk)
{
    QList<QByteArray> lines;
    qsizetype start = 0;
    for (;;) {
        const qsizetype end = chunk.indexOf(kTerminator, start);
        if (end < 0)
            break;
        if (m_dropping) {
            m_dropping = false;
        } else if (m_partial.size() + (end - start) <= MaxLineBytes) {
            // The limit is inclusive: 8000 waiting bytes plus 192 new ones make 8192 and pass, 193
            // lose the whole line.
            m_partial.append(chunk.constData() + start, end - start);
            lines.append(m_partial);
        }
        m_partial.clear();
        start = end + 1;
    }
    if (m_dropping)
        return lines;
    if (m_partial.size() + (chunk.size() - start) > MaxLineBytes) {
        m_partial.clear();
        m_dropping = true;
    } else {
        m_partial.append(chunk.constData() + start, chunk.size() - start);
    }
    return lines;
}

void LineBuffer::clear()
{
    m_partial.clear();
    m_dropping = false;
}

} // namespace net
