#pragma once
// The look the options screen and its key panel share: colours, the twip
// grid of the layout, plain labels and buttons.
#include <QFont>
#include <QPoint>
#include <QRect>
#include <QString>

class QWidget;
class SkinLabel;
class ctlButton;

namespace optionslook {

inline constexpr quint32 kOptionText = 0xFBA900;
inline constexpr quint32 kHeading = 0x808080;
inline constexpr quint32 kNote = 0xFF8080;
inline constexpr quint32 kGreen = 0x8CB21A;
inline constexpr quint32 kBoxBack = 0x150D0B;
inline constexpr quint32 kCustomFrame = 0x45590D;

// Design positions are in twips inside their frame.
inline QRect Twips(int left, int top, int width, int height) { return QRect(left / 15, top / 15, width / 15, height / 15); }
inline QPoint TwipsAt(int left, int top) { return QPoint(left / 15, top / 15); }

QString Css(quint32 bgr);

// The installed light face at the classic dialog size.
QFont PlainFont();

SkinLabel* Text(QWidget* parent, const char* name, const QString& caption, quint32 colour, QPoint at,
                const QFont& font = PlainFont());

ctlButton* Button(QWidget* parent, const char* name, const QString& caption, const QRect& box, double points,
                  const QString& style = QStringLiteral("Q1"));

} // namespace optionslook
