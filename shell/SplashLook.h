#pragma once
// What the start screen's files share: its measures, titles and labels.
#include "ui/ControlEnv.h"

#include <QLabel>
#include <QString>

namespace splashlook {

inline constexpr int kWidth = 480; // the layout; the default button sits just beside it
inline constexpr int kTitleHeight = 200;
inline constexpr int kHeight = 440;

inline const QString kTitle = QStringLiteral("Ostravel");
inline const QString kErrorTitle = QStringLiteral("Ostravel: Error");

inline QString LabelStyle(quint32 bgr, int px, bool bold = false)
{
    const QColor c = ctlenv::Colour(bgr);
    return QStringLiteral("color: %1; font-family: Lato; font-size: %2px; %3 background: transparent;")
        .arg(c.name())
        .arg(px)
        .arg(bold ? QStringLiteral("font-weight: 600;") : QString());
}

inline QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, quint32 bgr, int px, bool bold = false)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setStyleSheet(LabelStyle(bgr, px, bold));
    return l;
}

} // namespace splashlook
